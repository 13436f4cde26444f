// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the clip decoder as a WAV or an Ogg Vorbis file. Headers may claim any
// rate, channel count or size: the decoder refuses what it cannot hold with a message and never
// crashes, leaks or takes more than the fuzzer's memory limit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace toydeck::audio;
  const auto bytes = std::as_bytes(std::span(data, size));
  ClipDecoding decoded = decode_clip(bytes);
  // A check, which reads the samples without converting them, refuses exactly what loading does.
  if (clip_problem(bytes) != decoded.error) __builtin_trap();
  // The magic is tried as both kinds, so that mutations of one reach the other's parser too.
  if (size >= 4) {
    std::vector<std::byte> other(bytes.begin(), bytes.end());
    const bool is_wav = other[0] == std::byte{'R'};
    for (int i = 0; i < 4; ++i) other[i] = std::byte(is_wav ? "OggS"[i] : "RIFF"[i]);
    decoded = decode_clip(other);
  }
  if (decoded.clip && decoded.clip->samples.size() > std::size_t{kLongestClipSeconds} * 48'000 + 1)
    __builtin_trap();  // longer than a clip may be
  return 0;
}
