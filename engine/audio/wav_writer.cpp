// SPDX-License-Identifier: MIT
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_format.h"

namespace toydeck::audio {
namespace {

// Writes float samples to a mono 16-bit WAV file whose length is not known until the end. create()
// puts down a header for zero samples, write() appends converted samples up to a limit, and
// finish() goes back to fill in the real sizes. Failures on the way are only remembered, in
// failed_ and reason_, and finish() reports them. The writer owns the file handle, and a null
// file_ marks it as finished.
constexpr int kHeaderBytes = 44;
constexpr int kBytesPerSample = 2;

void put_u32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void put_u16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::array<std::uint8_t, kHeaderBytes> header(std::uint32_t data_bytes) {
  std::array<std::uint8_t, kHeaderBytes> h{};
  std::memcpy(&h[0], "RIFF", 4);
  // This size leaves out the 8 bytes up to and including itself: 1000 samples are 2000 data bytes,
  // which gives 2036 here.
  put_u32(&h[4], kHeaderBytes - 8 + data_bytes);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  put_u32(&h[16], 16);  // size of the format chunk
  put_u16(&h[20], 1);   // PCM
  put_u16(&h[22], 1);   // mono
  put_u32(&h[24], kSampleRate);
  put_u32(&h[28], kSampleRate * kBytesPerSample);
  put_u16(&h[32], kBytesPerSample);
  put_u16(&h[34], 8 * kBytesPerSample);
  std::memcpy(&h[36], "data", 4);
  put_u32(&h[40], data_bytes);
  return h;
}

// Drops the fraction of a second: 3725.9 s reads "1 h 2 min 5 s".
std::string duration(std::int64_t samples) {
  const std::int64_t s = samples / kSampleRate;
  return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min " +
         std::to_string(s % 60) + " s";
}

}  // namespace

std::unique_ptr<WavWriter> WavWriter::create(const std::filesystem::path& file, std::string& error,
                                             std::int64_t most_data_bytes) {
  std::FILE* handle = std::fopen(file.c_str(), "wb");
  // Holds the header's place, so that the samples start at byte 44 and finish() can overwrite it
  // without moving them.
  const auto empty = header(0);
  if (handle == nullptr || std::fwrite(empty.data(), 1, empty.size(), handle) != empty.size()) {
    if (handle != nullptr) std::fclose(handle);
    error = "cannot write the WAV file " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<WavWriter>(
      new WavWriter(handle, file, std::min(most_data_bytes, kMostWavDataBytes) / kBytesPerSample));
}

WavWriter::WavWriter(std::FILE* file, std::filesystem::path path, std::int64_t most_samples)
    : file_(file), path_(std::move(path)), most_samples_(most_samples) {}

// Completes the file if finish() was not called, but any error is lost, so a caller that wants to
// know calls finish() itself.
WavWriter::~WavWriter() {
  std::string ignored;
  finish(ignored);
}

void WavWriter::write(std::span<const float> samples) {
  if (file_ == nullptr) return;
  const auto room = static_cast<std::size_t>(most_samples_ - samples_written_);
  if (samples.size() > room) {
    // Counted, not just dropped, so that finish() can tell how long the whole sound was.
    samples_left_out_ += static_cast<std::int64_t>(samples.size() - room);
    samples = samples.first(room);
  }
  std::array<std::uint8_t, 2048> bytes;
  while (!samples.empty()) {
    // The buffer takes 1024 samples at a time.
    const std::size_t count = std::min(samples.size(), bytes.size() / kBytesPerSample);
    for (std::size_t i = 0; i < count; ++i) {
      const float clamped = std::clamp(samples[i], -1.0f, 1.0f);
      // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
      const auto pcm = static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
      put_u16(&bytes[i * kBytesPerSample], static_cast<std::uint16_t>(pcm));
    }
    fail_if(std::fwrite(bytes.data(), kBytesPerSample, count, file_) != count);
    samples_written_ += static_cast<std::int64_t>(count);
    samples = samples.subspan(count);
  }
}

void WavWriter::fail_if(bool failed) {
  // Keeps the errno of the first failure, as later ones may merely follow from it.
  if (failed && !failed_) reason_ = errno;
  failed_ |= failed;
}

bool WavWriter::finish(std::string& error) {
  // A second call does nothing and returns true, so the outcome has to be taken from the first.
  if (file_ == nullptr) return true;
  const auto h = header(static_cast<std::uint32_t>(samples_written_ * kBytesPerSample));
  fail_if(std::fseek(file_, 0, SEEK_SET) != 0);
  fail_if(std::fwrite(h.data(), 1, h.size(), file_) != h.size());
  // Closing writes out what is still buffered, so it can fail even when each earlier write
  // succeeded.
  fail_if(std::fclose(file_) != 0);
  file_ = nullptr;
  // A failed write takes precedence over a sound that was cut short; the return value is false for
  // both.
  if (failed_) {
    error = "writing the WAV file " + path_.string() +
            " failed: " + (reason_ ? std::strerror(reason_) : "the write failed");
  } else if (samples_left_out_ > 0) {
    error = "the sound lasts " + duration(samples_written_ + samples_left_out_) +
            ", longer than a WAV file holds: " + path_.string() + " has its first " +
            duration(samples_written_);
  }
  return !failed_ && samples_left_out_ == 0;
}

}  // namespace toydeck::audio
