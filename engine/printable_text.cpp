// SPDX-License-Identifier: MIT
#include "engine/printable_text.h"

#include <algorithm>

namespace toydeck {

namespace {

// The length of the UTF-8 sequence that starts at `s[0]`, or 0 when it is not one (overlong
// forms, surrogates and code points past U+10FFFF included).
std::size_t utf8_length(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t n = 0;
  unsigned min = 0;
  // Lead bytes 0xC0, 0xC1 and those above 0xF4 can start no valid sequence, nor can a continuation
  // byte.
  if (lead >= 0xC2 && lead <= 0xDF)
    n = 2, min = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF)
    n = 3, min = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4)
    n = 4, min = 0x10000;
  else
    return 0;
  if (s.size() < n) return 0;
  // Drops the length marker of the lead byte: for n = 3 the mask is 0x0F, leaving four bits.
  unsigned code = lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  // The lead byte alone does not rule out overlong forms: E0 80 80 decodes to 0, below the 0x800 a
  // three-byte form needs.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string printable(std::string_view text, std::size_t most) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(std::min(text.size(), most) + 8);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80 ? 1 : utf8_length(text.substr(i));
    const bool shown_as_is = n > 1 || (n == 1 && c >= 0x20 && c != 0x7F);
    const std::size_t width = shown_as_is ? n : 4;
    // Tested before appending, so neither a character nor an escape is cut in half. The ellipsis
    // itself comes on top of `most`.
    if (out.size() + width > most) {
      out += "\u2026";
      break;
    }
    if (shown_as_is) {
      out.append(text.substr(i, n));
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
      // Only the bad byte is consumed: C3 28 becomes \xC3 followed by "(".
      n = 1;
    }
    i += n;
  }
  return out;
}

}  // namespace toydeck
