// SPDX-License-Identifier: MIT
#include "ui/picture_size.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace toydeck::platform {

namespace {

// Reads the most significant byte first, so the bytes 01 02 give 258.
long big_endian(const unsigned char* p, int bytes) {
  long v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}
// Walks the bytes from last to first, so the bytes 01 02 give 513.
long little_endian(const unsigned char* p, int bytes) {
  long v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// JPEG: the first start-of-frame marker after the markers before it, within the file's start.
std::optional<PictureSize> jpeg_size(const std::vector<unsigned char>& b) {
  // The first two bytes are the FF D8 that declared_size has already matched.
  std::size_t at = 2;
  // A frame's width ends at byte at + 8, so this bound keeps each read below inside the buffer.
  while (at + 9 < b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const unsigned char marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // C4, C8 and CC lie in the same range of codes but do not start a frame, so they are stepped
    // over like other segments.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // After the marker come two bytes of length and one of sample precision, then the height
    // before the width.
    if (frame) return PictureSize{big_endian(&b[at + 7], 2), big_endian(&b[at + 5], 2)};
    // A segment's length counts its own two bytes but not the marker's: a length of 16 moves on by
    // 18.
    at += 2 + static_cast<std::size_t>(big_endian(&b[at + 2], 2));
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> declared_size(const std::filesystem::path& file) {
  constexpr std::size_t kHeaderBytes = 64 * 1024;  // a JPEG's frame marker comes after its tables
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b(kHeaderBytes);
  in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  // A short or unopened file leaves fewer bytes than asked for, perhaps none. Cutting the buffer
  // to what was read lets the size checks below reject it.
  b.resize(static_cast<std::size_t>(in.gcount()));
  const auto starts = [&](const char* magic, std::size_t n) {
    return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n", 8) && b.size() >= 24)
    return PictureSize{big_endian(&b[16], 4), big_endian(&b[20], 4)};
  if (starts("\xFF\xD8", 2)) return jpeg_size(b);
  if ((starts("GIF87a", 6) || starts("GIF89a", 6)) && b.size() >= 10)
    return PictureSize{little_endian(&b[6], 2), little_endian(&b[8], 2)};
  // Both dimensions are 32-bit fields, at bytes 18 and 22, so 26 bytes are needed. A stored height
  // of -600 is reported as 600.
  if (starts("BM", 2) && b.size() >= 26) {
    const auto height = static_cast<std::int32_t>(little_endian(&b[22], 4));  // negative: top-down
    return PictureSize{static_cast<std::int32_t>(little_endian(&b[18], 4)),
                       height < 0 ? -long{height} : long{height}};
  }
  return std::nullopt;
}

}  // namespace toydeck::platform
