// SPDX-License-Identifier: MIT
#include "tools/clipgen/speech.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace toydeck::clipgen {

namespace {

// Reads a voice from its recipe mapping, checks texts that are to be spoken, and writes a voice's
// tuning as words. Reading starts with the required espeak-ng fields and goes on to the Festival
// ones, because `tuning` and `shift` are accepted only once a Festival voice is named. Values out
// of range fail at their own node, so a voice that is returned has passed its checks. Optional
// keys left out keep the defaults of Voice.
bool voice_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '+' || c == '_';
}

constexpr std::size_t max_text_length = 120;  // a line, not a speech: clips stay short

// A decimal number in [low, high]; fails at `node` otherwise.
double decimal(const YamlFile& file, const Node& node, std::string_view what, double low,
               double high) {
  const std::string& text = file.text(node, what);
  double value = 0;
  // from_chars takes no leading space or plus sign and ignores the locale. It stops at the first
  // character that does not fit, so "1.2x" parses as 1.2 and is refused because `end` is not the
  // end of the text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The range test is written as a negation so that "nan", which from_chars accepts, fails too:
  // every comparison with NaN is false.
  if (error != std::errc{} || end != text.data() + text.size() ||
      !(value >= low && value <= high)) {
    char range[64];
    std::snprintf(range, sizeof range, " must be a number from %g to %g", low, high);
    file.fail(node, std::string(what) + range);
  }
  return value;
}

void read_tuning(const YamlFile& file, const Node& map, Voice& voice) {
  if (!map.is_map()) file.fail(map, "tuning must be a mapping {pitch, range, rate, alpha}");
  file.only_keys(map, {"pitch", "range", "rate", "alpha"});
  if (const Node* pitch = map.find("pitch"))
    voice.tuning.semitones = decimal(file, *pitch, "tuning pitch", -12, 12);
  if (const Node* range = map.find("range"))
    voice.tuning.range = decimal(file, *range, "tuning range", 0.25, 3);
  // The rate is a key of `tuning` in the file but is stored on the voice itself, not in the
  // HtsTuning.
  if (const Node* rate = map.find("rate")) voice.rate = decimal(file, *rate, "tuning rate", 0.5, 2);
  if (const Node* alpha = map.find("alpha"))
    voice.tuning.alpha = decimal(file, *alpha, "tuning alpha", 0.3, 0.6);
}

// %g drops trailing zeros and keeps six significant digits, so 1.20 is written "1.2" and -7.0 is
// written "-7".
std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

Voice read_voice(const YamlFile& file, const Node& map) {
  if (!map.is_map()) file.fail(map, "a voice must be a mapping {voice, pitch, speed}");
  file.only_keys(map, {"voice", "pitch", "speed", "festival", "tuning", "shift"});
  Voice voice;
  const Node& name = file.at(map, "voice");
  voice.name = file.text(name, "voice");
  // The emptiness test comes first because front() on an empty string is undefined.
  if (voice.name.empty() || voice.name.front() == '-' ||
      !std::all_of(voice.name.begin(), voice.name.end(), voice_character)) {
    file.fail(name, "voice \"" + voice.name +
                        "\" must be letters, digits and - + _, not starting with -");
  }
  voice.pitch = file.number(file.at(map, "pitch"), "pitch", 0, 99);
  voice.speed = file.number(file.at(map, "speed"), "speed", 80, 450);
  if (const Node* festival = map.find("festival")) {
    voice.festival = file.text(*festival, "festival");
    const bool word = std::all_of(voice.festival.begin(), voice.festival.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (voice.festival.empty() || !word) {
      file.fail(*festival,
                "festival voice \"" + voice.festival + "\" must be letters, digits and _");
    }
  }
  if (const Node* tuning = map.find("tuning")) {
    // Festival settings on a voice without a Festival name are refused rather than silently left
    // without effect.
    if (voice.festival.empty()) file.fail(*tuning, "tuning tunes a festival voice; name one");
    read_tuning(file, *tuning, voice);
  }
  if (const Node* shift = map.find("shift")) {
    if (voice.festival.empty()) file.fail(*shift, "shift shapes a festival voice; name one");
    voice.shift = read_sox_chain(file, *shift);
  }
  return voice;
}

// Pitch, range and rate are written even at their defaults; alpha appears only when it was set.
std::string tuning_words(const Voice& voice) {
  std::string words = "pitch=" + number_text(voice.tuning.semitones) +
                      " range=" + number_text(voice.tuning.range) +
                      " rate=" + number_text(voice.rate);
  if (voice.tuning.alpha) words += " alpha=" + number_text(*voice.tuning.alpha);
  return words;
}

// Used for fixed texts as they are read and for line templates once they are filled. The length is
// counted in bytes, so a UTF-8 letter such as "é" counts as 2 of the 120.
std::string spoken_text_fault(std::string_view text) {
  if (text.empty() || text.size() > max_text_length) {
    return "a spoken text must be 1 to " + std::to_string(max_text_length) + " characters";
  }
  const bool control = std::any_of(text.begin(), text.end(), [](char c) {
    // char may be signed, and UTF-8 bytes from 0x80 up would then be negative and pass for control
    // characters; the cast prevents that.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  if (control) return "a spoken text must not hold tabs, line breaks or control characters";
  return {};
}

}  // namespace toydeck::clipgen
