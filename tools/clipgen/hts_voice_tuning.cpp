// SPDX-License-Identifier: MIT
#include "tools/clipgen/hts_voice_tuning.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

namespace toydeck::clipgen {

namespace {

// Retunes a voice model held in memory: the text header is parsed for counts and byte ranges, the
// binary data behind it is edited in place, and the two are joined again. read_hts_tuning turns
// manifest words into the settings that tuned_hts_voice applies. The offsets from pdf_offsets
// serve first for reading and then for writing, so the data must keep its length and layout. The
// pitch centre is taken from the untouched means before any is overwritten. Problems found in the
// model are thrown through fail.
[[noreturn]] void fail(const std::string& why) {
  throw std::invalid_argument("not an HTS voice this can tune: " + why);
}

// "KEY:VALUE" lines of the header, by key.
std::map<std::string, std::string, std::less<>> header_fields(std::string_view header) {
  std::map<std::string, std::string, std::less<>> fields;
  while (!header.empty()) {
    const std::size_t end = header.find('\n');
    const std::string_view line = header.substr(0, end);
    // Splits at the first colon only, so "OPTION[MCP]:ALPHA=0.5" is filed under "OPTION[MCP]".
    // Section lines such as "[GLOBAL]" have no colon and are skipped; of a repeated key the first
    // value stays.
    if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      fields.emplace(line.substr(0, colon), line.substr(colon + 1));
    }
    header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
  }
  return fields;
}

const std::string& field(const std::map<std::string, std::string, std::less<>>& fields,
                         std::string_view key) {
  const auto found = fields.find(key);
  if (found == fields.end()) fail("the header has no " + std::string(key));
  return found->second;
}

std::size_t whole(const std::string& text, std::string_view what) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: an empty string, a sign, a trailing space or a number too large
  // for size_t all fail.
  if (error != std::errc{} || end != text.data() + text.size()) {
    fail(std::string(what) + " is \"" + text + "\", not a number");
  }
  return value;
}

// The data bytes [first, last] of a "FIRST-LAST" position, checked to lie inside `data`.
std::pair<std::size_t, std::size_t> span_of(const std::string& position, std::size_t data_size,
                                            std::string_view what) {
  const std::size_t dash = position.find('-');
  if (dash == std::string::npos) fail(std::string(what) + " is no FIRST-LAST position");
  const std::size_t first = whole(position.substr(0, dash), what);
  const std::size_t last = whole(position.substr(dash + 1), what);
  if (last < first || last >= data_size) fail(std::string(what) + " lies outside the data");
  // Returns start and length, not start and end: "100-199" gives {100, 100}.
  return {first, last + 1 - first};
}

// The model's little-endian 32-bit words, read and written in place.
std::int32_t read_int(const std::string& data, std::size_t at) {
  std::uint32_t word = 0;
  // Goes from the highest byte down, whatever the host's byte order: 01 02 00 00 reads as 513.
  // Without the unsigned cast, a byte of 0x80 or more could sign-extend and spoil the word.
  for (int i = 3; i >= 0; --i) word = (word << 8) | static_cast<unsigned char>(data[at + i]);
  return static_cast<std::int32_t>(word);
}
float read_float(const std::string& data, std::size_t at) {
  const std::uint32_t word = static_cast<std::uint32_t>(read_int(data, at));
  float value;
  std::memcpy(&value, &word, sizeof value);
  return value;
}
void write_float(std::string& data, std::size_t at, float value) {
  std::uint32_t word;
  std::memcpy(&word, &value, sizeof word);
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<char>((word >> (8 * i)) & 0xff);
}

// The pdfs of a block: `trees` counts, then that many pdfs of `floats` floats each, as one list
// of byte offsets (the first float of each pdf).
std::vector<std::size_t> pdf_offsets(const std::string& data,
                                     std::pair<std::size_t, std::size_t> block, std::size_t trees,
                                     std::size_t floats, std::string_view what) {
  const auto [first, size] = block;
  if (size < 4 * trees) fail(std::string(what) + " is too short");
  std::size_t count = 0;
  for (std::size_t t = 0; t < trees; ++t) {
    const std::int32_t n = read_int(data, first + 4 * t);
    if (n < 0) fail(std::string(what) + " has a negative count");
    count += static_cast<std::size_t>(n);
  }
  // The counts must account for the block exactly. With two trees counting 1 and 2 pdfs of 3
  // floats, the size must be 8 + 36 = 44 bytes, and the pdfs start 8, 20 and 32 bytes into the
  // block.
  if (4 * trees + 4 * floats * count != size) {
    fail(std::string(what) + " is not " + std::to_string(count) + " pdfs of " +
         std::to_string(floats) + " values");
  }
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < count; ++i) offsets.push_back(first + 4 * trees + 4 * floats * i);
  return offsets;
}

double number_word(std::string_view word, std::string_view value) {
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars accepts "inf" and "nan", hence the finite check. It takes no leading plus, so
  // "pitch=+3" is refused, and so is an empty value.
  if (error != std::errc{} || end != value.data() + value.size() || !std::isfinite(number)) {
    throw std::invalid_argument("tuning word \"" + std::string(word) + "\": not a number");
  }
  return number;
}

}  // namespace

HtsTuning read_hts_tuning(std::string_view words) {
  HtsTuning tuning;
  while (!words.empty()) {
    const std::size_t end = words.find(' ');
    const std::string_view word = words.substr(0, end);
    words.remove_prefix(end == std::string_view::npos ? words.size() : end + 1);
    if (word.empty()) continue;
    const std::size_t equals = word.find('=');
    const std::string_view key = word.substr(0, equals);
    // Parsed before the key is looked at, so even the ignored rate must carry a number. A word
    // without "=" gets an empty value and throws here.
    const double value =
        number_word(word, equals == std::string_view::npos ? "" : word.substr(equals + 1));
    if (key == "pitch" && std::abs(value) <= 24) {
      tuning.semitones = value;
    } else if (key == "range" && value > 0 && value <= 4) {
      tuning.range = value;
    } else if (key == "alpha" && value > 0 && value < 1) {
      tuning.alpha = value;
    } else if (key != "rate") {
      // Reached by unknown keys and also by known ones out of range: "pitch=30" fails the first
      // test and falls through to here.
      throw std::invalid_argument("tuning word \"" + std::string(word) +
                                  "\": expected pitch=-24..24, range=0..4, rate=N or alpha=0..1");
    }
  }
  return tuning;
}

std::string tuned_hts_voice(std::string_view model, const HtsTuning& tuning) {
  constexpr std::string_view data_mark = "[DATA]\n";
  const std::size_t mark = model.find(data_mark);
  if (!model.starts_with("[GLOBAL]") || mark == std::string_view::npos) {
    fail("no [GLOBAL] header and [DATA] section");
  }
  const auto fields = header_fields(model.substr(0, mark));
  if (field(fields, "HTS_VOICE_VERSION") != "1.0") fail("only version 1.0 is known");
  if (field(fields, "IS_MSD[LF0]") != "1" || field(fields, "VECTOR_LENGTH[LF0]") != "1") {
    fail("its LF0 stream is not one log F0 value with voicing");
  }
  const std::size_t states = whole(field(fields, "NUM_STATES"), "NUM_STATES");
  const std::size_t windows = whole(field(fields, "NUM_WINDOWS[LF0]"), "NUM_WINDOWS[LF0]");

  // The header, with the all-pass constant replaced if asked.
  std::string header(model.substr(0, mark));
  // Only header text changes here. The header's positions count from the first byte after the data
  // mark, so a longer or shorter value does not move them.
  if (tuning.alpha) {
    constexpr std::string_view alpha_key = "ALPHA=";
    const std::size_t option = header.find("OPTION[MCP]:");
    const std::size_t at = option == std::string::npos ? option : header.find(alpha_key, option);
    // A newline between the option and the match means that ALPHA= belongs to a later line, not to
    // the MCP option.
    if (at == std::string::npos || header.find('\n', option) < at) fail("no MCP ALPHA option");
    const std::size_t value_at = at + alpha_key.size();
    const std::size_t value_end = header.find_first_of(",\n", value_at);
    char value[32];
    std::snprintf(value, sizeof value, "%.4f", *tuning.alpha);
    header.replace(value_at, value_end - value_at, value);
  }

  std::string data(model.substr(mark + data_mark.size()));
  // With 3 windows a pdf has 7 floats: means at 0 to 2, variances at 3 to 5, voiced weight at 6.
  const std::size_t stream_floats = 2 * windows + 1;  // means, variances, voiced weight
  const std::vector<std::size_t> stream =
      pdf_offsets(data, span_of(field(fields, "STREAM_PDF[LF0]"), data.size(), "STREAM_PDF[LF0]"),
                  states, stream_floats, "STREAM_PDF[LF0]");
  const std::vector<std::size_t> variance = pdf_offsets(
      data, span_of(field(fields, "GV_PDF[LF0]"), data.size(), "GV_PDF[LF0]"), 1, 2, "GV_PDF[LF0]");

  // The voice's mean log F0: over the pdfs of voiced states.
  double sum = 0;
  std::size_t voiced = 0;
  for (const std::size_t pdf : stream) {
    // Only pdfs with a voiced weight above one half count towards the mean, each of them once.
    if (read_float(data, pdf + 4 * (stream_floats - 1)) > 0.5f) {
      sum += read_float(data, pdf);
      ++voiced;
    }
  }
  if (voiced == 0) fail("its LF0 stream has no voiced state");
  const double centre = sum / static_cast<double>(voiced);
  // Pitch is stored as a natural logarithm, so a shift is an addition: 12 semitones add ln 2,
  // about 0.693, which doubles the frequency.
  const double shift = tuning.semitones * std::log(2.0) / 12.0;
  const double range = tuning.range;

  for (const std::size_t pdf : stream) {
    const double mean = read_float(data, pdf);
    // With centre 5.0, range 2 and no shift, a mean of 5.2 becomes 5.4.
    write_float(data, pdf, static_cast<float>(centre + range * (mean - centre) + shift));
    // Starts at 1 because window 0 is the static mean set above. Deltas describe change over time,
    // so a constant shift drops out and only the range applies.
    for (std::size_t w = 1; w < windows; ++w) {  // deltas
      write_float(data, pdf + 4 * w, static_cast<float>(range * read_float(data, pdf + 4 * w)));
    }
    for (std::size_t w = 0; w < windows; ++w) {
      const std::size_t at = pdf + 4 * (windows + w);
      write_float(data, at, static_cast<float>(range * range * read_float(data, at)));
    }
  }
  for (const std::size_t pdf : variance) {
    // Each of these pdfs holds a mean and a variance of the utterance's variance. That quantity
    // scales with range squared, so its own variance scales with the fourth power: range 2 gives
    // factors of 4 and 16.
    write_float(data, pdf, static_cast<float>(range * range * read_float(data, pdf)));
    write_float(data, pdf + 4, static_cast<float>(std::pow(range, 4) * read_float(data, pdf + 4)));
  }
  return header + std::string(data_mark) + data;
}

}  // namespace toydeck::clipgen
