// SPDX-License-Identifier: MIT
#include "tests/support/ogg_claim.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace toydeck::test_support {

namespace {

// The Ogg page checksum: CRC-32, polynomial 0x04C11DB7, no reflection, no final xor.
std::uint32_t ogg_crc(const unsigned char* data, std::size_t size) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Bits are taken highest first, so each byte enters at the top of the register.
    crc ^= std::uint32_t(data[i]) << 24;
    // The top bit is tested before it is shifted out. A lone byte 0x01 reaches 0x80000000 after
    // seven shifts, and the eighth leaves 0x04C11DB7.
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

}  // namespace

bool write_ogg_claiming(const std::filesystem::path& file, int channels, int rate,
                        std::int64_t frames) {
  const std::string command = "sox -n -r " + std::to_string(rate) + " -c " +
                              std::to_string(channels) + " '" + file.string() +
                              "' synth 0.1 sine 440 vol 0.5 2>/dev/null";
  if (std::system(command.c_str()) != 0) return false;
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The last page: the last "OggS" whose page runs to the end of the file.
  std::size_t last = std::string::npos;
  for (std::size_t at = 0; at + 27 <= bytes.size();) {
    if (std::memcmp(&bytes[at], "OggS", 4) != 0) return false;
    // A page is a 27-byte header, a table of segment sizes whose count is in byte 26, and the
    // segments. Two segments of 255 and 10 bytes make 27 + 2 + 265 = 294.
    std::size_t length = 27 + bytes[at + 26];
    // The table must lie within the file before its sizes are summed.
    if (at + length > bytes.size()) return false;
    for (int s = 0; s < bytes[at + 26]; ++s) length += bytes[at + 27 + s];
    last = at;
    at += length;
  }
  if (last == std::string::npos) return false;
  // Little-endian: 48000, or 0xBB80, is stored as 80 BB and six zero bytes.
  for (int i = 0; i < 8; ++i) bytes[last + 6 + i] = static_cast<unsigned char>(frames >> (8 * i));
  // The checksum is computed with its own field zeroed and after the new position is in place.
  std::memset(&bytes[last + 22], 0, 4);
  const std::uint32_t crc = ogg_crc(&bytes[last], bytes.size() - last);
  for (int i = 0; i < 4; ++i) bytes[last + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return true;
}

}  // namespace toydeck::test_support
