// SPDX-License-Identifier: MIT
#include "tools/clipgen/speech.h"

#include <algorithm>

namespace toydeck::clipgen {

namespace {

bool voice_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '+' || c == '_';
}

constexpr std::size_t max_text_length = 120;  // a line, not a speech: clips stay short

}  // namespace

Voice read_voice(const YamlFile& file, const Node& map) {
  if (!map.is_map()) file.fail(map, "a voice must be a mapping {voice, pitch, speed}");
  file.only_keys(map, {"voice", "pitch", "speed", "festival", "shift"});
  Voice voice;
  const Node& name = file.at(map, "voice");
  voice.name = file.text(name, "voice");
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
  if (const Node* shift = map.find("shift")) {
    if (voice.festival.empty()) file.fail(*shift, "shift shapes a festival voice; name one");
    voice.shift = read_sox_chain(file, *shift);
  }
  return voice;
}

std::string spoken_text_fault(std::string_view text) {
  if (text.empty() || text.size() > max_text_length) {
    return "a spoken text must be 1 to " + std::to_string(max_text_length) + " characters";
  }
  const bool control = std::any_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  if (control) return "a spoken text must not hold tabs, line breaks or control characters";
  return {};
}

}  // namespace toydeck::clipgen
