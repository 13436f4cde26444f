// SPDX-License-Identifier: MIT
#pragma once
// Writes the mix to a WAV file as it is rendered: 16-bit PCM, mono, kSampleRate. The header's
// sizes are filled in by finish() (or the destructor), so a run of any length streams to disk.
// A WAV file holds at most 4 GiB: a longer mix ends there, with a header that is right, and
// finish() says what was left out.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace toydeck::audio {

// The most sample bytes a WAV file's 32-bit sizes can count, in whole samples.
inline constexpr std::int64_t kMostWavDataBytes = (0xFFFF'FFFFll - 36) / 2 * 2;

class WavWriter {
 public:
  // Null, with `error` naming the file, if it cannot be created. `most_data_bytes` is for tests.
  static std::unique_ptr<WavWriter> create(const std::filesystem::path& file, std::string& error,
                                           std::int64_t most_data_bytes = kMostWavDataBytes);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  void write(std::span<const float> samples);
  // Completes the header and closes the file; false, with `error` naming the file, if any write
  // failed or the mix did not fit. Writing after finish() does nothing.
  bool finish(std::string& error);

  std::int64_t samples_written() const { return samples_written_; }

 private:
  WavWriter(std::FILE* file, std::filesystem::path path, std::int64_t most_samples);

  std::FILE* file_;
  std::filesystem::path path_;
  std::int64_t most_samples_;
  std::int64_t samples_written_ = 0;
  std::int64_t samples_left_out_ = 0;
  bool failed_ = false;
  int reason_ = 0;  // errno of the first failure
  void fail_if(bool failed);
};

}  // namespace toydeck::audio
