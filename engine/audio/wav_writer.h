#pragma once
// Writes the mix to a WAV file as it is rendered: 16-bit PCM, mono, kSampleRate. The header's
// sizes are filled in by finish() (or the destructor), so a run of any length streams to disk.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace toydeck::audio {

class WavWriter {
 public:
  // Null, with `error` naming the file, if it cannot be created.
  static std::unique_ptr<WavWriter> create(const std::filesystem::path& file, std::string& error);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  void write(std::span<const float> samples);
  // Completes the header and closes the file; false, with `error` naming the file, if any write
  // failed. Writing after finish() does nothing.
  bool finish(std::string& error);

  std::int64_t samples_written() const { return samples_written_; }

 private:
  WavWriter(std::FILE* file, std::filesystem::path path);

  std::FILE* file_;
  std::filesystem::path path_;
  std::int64_t samples_written_ = 0;
  bool failed_ = false;
};

}  // namespace toydeck::audio
