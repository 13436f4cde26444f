// SPDX-License-Identifier: MIT
#pragma once
// The entry keys of the gun's reference lists, as constant tables: they name the entries in
// null-reference errors ("cards[V40]", "voices[V01_DJ]") and outlive every component that uses
// them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "gun/gun_roster.h"

namespace toydeck::gun {

// The card codes in code order: the keys of `VeylanCard::cards`.
inline constexpr std::array<std::string_view, 94> card_keys = [] {
  std::array<std::string_view, 94> keys{};
  for (std::size_t row = 0; row < keys.size(); ++row) keys[row] = gun_roster[row].code;
  return keys;
}();

// The card codes in reset order (V73 before V72): the keys of the reader and control lists.
inline constexpr std::array<std::string_view, 94> reset_keys = [] {
  std::array<std::string_view, 94> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = gun_roster[reset_order[i]].code;
  return keys;
}();

namespace key_detail {

inline constexpr std::size_t max_voice_name = 16;

// The voice sources' object names ("V01_Sound", "V01_DJ", "Tavrin_DJ"), spelled out at compile
// time so that the views below point at storage that lives as long as the program.
inline constexpr auto voice_name_chars = [] {
  std::array<std::array<char, max_voice_name>, voice_sources.size()> chars{};
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string_view key = voice_sources[i].key;
    const std::string_view suffix = object_suffix(voice_sources[i]);
    if (key.size() + suffix.size() > max_voice_name) throw std::logic_error("voice name too long");
    std::copy(key.begin(), key.end(), chars[i].begin());
    std::copy(suffix.begin(), suffix.end(), chars[i].begin() + key.size());
  }
  return chars;
}();

}  // namespace key_detail

// The voice sources' object names in `VeylanCard::voices` order: the list's keys and the names
// the scene binds by convention.
inline constexpr std::array<std::string_view, voice_sources.size()> voice_keys = [] {
  std::array<std::string_view, voice_sources.size()> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::size_t length = voice_sources[i].key.size() + object_suffix(voice_sources[i]).size();
    keys[i] = {key_detail::voice_name_chars[i].data(), length};
  }
  return keys;
}();

}  // namespace toydeck::gun
