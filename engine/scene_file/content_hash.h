// SPDX-License-Identifier: MIT
#pragma once
// A fast 64-bit hash of bytes, eight at a time: how the plan cache tells that an input changed
// and that a cache file was damaged. It is not cryptographic and need not be: it detects change
// and damage, and whoever could forge a cache file in the person's own cache folder could as
// well edit the scene files beside it.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace toydeck::scene_file {

class ContentHash {
 public:
  // Bytes and their length, so that ("ab", "c") and ("a", "bc") hash apart.
  void add(std::string_view bytes) {
    add(std::uint64_t{bytes.size()});
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      mix(word);
    }
    if (n > 0) {
      std::uint64_t tail = 0;
      std::memcpy(&tail, p, n);
      mix(tail);
    }
  }
  void add(std::uint64_t number) { mix(number); }

  std::uint64_t value()
      const {  // the final avalanche, so that every input bit moves every output bit
    std::uint64_t h = state_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
  }

 private:
  void mix(std::uint64_t word) {
    word *= 0x87c37b91114253d5ull;
    word = (word << 31) | (word >> 33);
    state_ ^= word * 0x4cf5ad432745937full;
    state_ = ((state_ << 27) | (state_ >> 37)) * 5 + 0x52dce729;
  }

  std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

inline std::uint64_t content_hash(std::string_view bytes) {
  ContentHash h;
  h.add(bytes);
  return h.value();
}

}  // namespace toydeck::scene_file
