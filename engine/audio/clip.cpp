// SPDX-License-Identifier: MIT
#include "engine/audio/clip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/audio/audio_format.h"
#include "engine/audio/sample_conversion.h"
#include "engine/audio/wav_reader.h"
#include "engine/regular_file.h"

#include <vorbis/vorbisfile.h>

namespace toydeck::audio {
namespace {

// Turns the bytes of a WAV or Ogg Vorbis file into a mono 16-bit clip at the mixer's rate, or only
// checks that they can be used. The public functions meet in decode, which picks a reader by the
// first four bytes; those given a path read the file in load first. Each reader tests shape,
// length and decoded size before it keeps any sample, then either reports the size or passes the
// samples on for conversion. A refusal travels back as text in the result, with a null clip.
ClipDecoding failure(std::string why) {
  return {nullptr, std::move(why)};
}

// The array has five elements because a four-letter literal ends in a null; only the four letters
// are compared. The size test keeps a shorter input from being read past its end.
bool starts_with(std::span<const std::byte> bytes, const char (&magic)[5]) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

// Why a clip of this shape is refused, before anything is converted; empty when it is not.
std::string refused_shape(int channels, int rate) {
  if (channels < 1 || channels > kMostClipChannels)
    return "it has " + std::to_string(channels) + " channels; a clip has 1 to " +
           std::to_string(kMostClipChannels);
  if (rate < kLowestClipRate || rate > kHighestClipRate)
    return "its sample rate of " + std::to_string(rate) + " Hz is out of range (" +
           std::to_string(kLowestClipRate) + " to " + std::to_string(kHighestClipRate) + " Hz)";
  return {};
}

// The most frames a clip at `rate` may have.
std::int64_t longest_clip_frames(int rate) {
  return std::int64_t{kLongestClipSeconds} * rate;
}

// Works in whole seconds, so 28,848,000 frames at 48,000 Hz are 601 s, "10 min 1 s". The rate must
// not be zero; callers have passed refused_shape first.
std::string too_long(std::int64_t frames, int rate) {
  return "it lasts " + std::to_string(frames / rate / 60) + " min " +
         std::to_string(frames / rate % 60) + " s; a clip lasts at most " +
         std::to_string(kLongestClipSeconds / 60) + " minutes";
}

// A negative count is held at 0 before the cast, which would otherwise make it enormous. One
// second of stereo at 48,000 Hz is 48,000 x 2 x 4 = 384,000 bytes.
std::uint64_t decoded_size(std::int64_t frames, int channels) {
  return static_cast<std::uint64_t>(std::max<std::int64_t>(frames, 0)) *
         static_cast<std::uint64_t>(channels) * sizeof(float);
}

// Refused for its decoded size, before any sample is decoded (or as soon as the count passes it,
// when the header claimed less).
ClipDecoding over_budget(std::uint64_t decoded, std::int64_t frames, int channels, int rate,
                         std::uint64_t most, bool counted) {
  // When `counted` is set, the size covers only the frames decoded up to the refusal, hence "more
  // than".
  std::string why =
      "it decodes to " + std::string(counted ? "more than " : "") + decoded_size_text(decoded) +
      " (" + std::to_string(channels) + (channels == 1 ? " channel at " : " channels at ") +
      std::to_string(rate) + " Hz for " + std::to_string(frames / rate / 60) + " min " +
      std::to_string(frames / rate % 60) + " s); the budget is " + decoded_size_text(most);
  ClipDecoding out = failure(std::move(why));
  out.decoded_bytes = decoded;
  out.over_budget = true;
  return out;
}

ClipDecoding cannot_convert() {
  return failure("cannot convert its samples: the resampler failed");
}

// 16-bit mono at the mixer's rate, as every made clip is: the samples are the clip as they stand.
ClipDecoding copy_samples(const WavContent& content) {
  // Needs signed 16-bit mono content: the loop takes exactly two bytes for each frame.
  auto clip = std::make_shared<Clip>();
  clip->samples.resize(static_cast<std::size_t>(content.frames()));
  const std::byte* at = content.data.data();
  for (std::int16_t& sample : clip->samples) {
    // Joined low byte first by hand, so the host's byte order and the data's alignment do not
    // matter. Bytes 00 80 make 0x8000, which is -32768.
    sample = static_cast<std::int16_t>(std::uint16_t(at[0]) | std::uint16_t(at[1]) << 8);
    at += 2;
  }
  return {std::move(clip), {}};
}

// What decoding does with the samples: converts them into a clip, or only reads them through
// (checking a file: what can be read can be converted, at any rate a clip may have).
enum class Samples { Convert, ReadOnly };

// A success with nothing made: the file can be used, and decodes to `decoded` bytes.
ClipDecoding usable(std::uint64_t decoded) {
  // The clip stays null here too, so success is told by the empty error, not by the clip.
  ClipDecoding out{nullptr, {}};
  out.decoded_bytes = decoded;
  return out;
}

ClipDecoding decode_wav(std::span<const std::byte> bytes, Samples samples,
                        std::uint64_t most_decoded) {
  const WavReading reading = read_wav(bytes);
  if (!reading.error.empty()) return failure("not a readable WAV file (" + reading.error + ")");
  const WavContent& content = reading.content;
  if (std::string why = refused_shape(content.channels, content.rate); !why.empty())
    return failure(why);
  const std::int64_t frames = content.frames();
  if (frames == 0) return failure("it holds no samples");
  if (frames > longest_clip_frames(content.rate)) return failure(too_long(frames, content.rate));
  const std::uint64_t decoded = decoded_size(frames, content.channels);
  if (decoded > most_decoded)
    return over_budget(decoded, frames, content.channels, content.rate, most_decoded, false);
  // The checks so far needed only the parsed file, so a check ends here without converting a
  // sample.
  if (samples == Samples::ReadOnly) return usable(decoded);
  ClipDecoding out;
  // All three conditions are needed: copy_samples neither mixes channels, resamples nor changes
  // the encoding.
  if (content.encoding == SampleEncoding::Signed16 && content.channels == 1 &&
      content.rate == kSampleRate) {
    out = copy_samples(content);
  } else {
    ClipMaker maker(content.rate, frames);
    if (!maker.add(content)) return cannot_convert();
    out.clip = maker.finish();
  }
  // Set after the branches, because assigning copy_samples' result replaces the whole of `out`.
  out.decoded_bytes = decoded;
  return out;
}

// libvorbisfile reads the stream through these, from memory.
struct MemoryStream {
  // A view only: the bytes must outlive the stream. `at` stays between 0 and their size, which the
  // subtraction in read_from relies on.
  std::span<const std::byte> bytes;
  std::size_t at = 0;
};

// Follows fread: it counts whole items, not bytes. With 10 bytes left, a request for 5 items of 4
// bytes copies 8 bytes and returns 2.
std::size_t read_from(void* into, std::size_t size, std::size_t count, void* source) {
  auto& s = *static_cast<MemoryStream*>(source);
  const std::size_t n = size == 0 ? 0 : std::min(count, (s.bytes.size() - s.at) / size);
  std::memcpy(into, s.bytes.data() + s.at, n * size);
  s.at += n * size;
  return n;
}

int seek_in(void* source, ogg_int64_t offset, int whence) {
  auto& s = *static_cast<MemoryStream*>(source);
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s.at)
                                                : static_cast<ogg_int64_t>(s.bytes.size());
  // The offset is compared with the room on either side of the base, so the sum below cannot
  // overflow. At 40 of 100 bytes, a relative seek may go from -40 to 60; landing exactly on the
  // end is allowed.
  if (offset < -base || offset > static_cast<ogg_int64_t>(s.bytes.size()) - base) return -1;
  s.at = static_cast<std::size_t>(base + offset);
  return 0;
}

long position_of(void* source) {
  return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

ClipDecoding decode_vorbis(std::span<const std::byte> bytes, Samples samples,
                           std::uint64_t most_decoded) {
  MemoryStream stream{bytes};
  OggVorbis_File file;
  // There is no close callback, since the bytes belong to the caller.
  const ov_callbacks callbacks{read_from, seek_in, nullptr, position_of};
  if (const int error = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks); error < 0)
    return failure("not a readable Ogg Vorbis file (error " + std::to_string(error) + ")");
  // Made only after a successful open, as libvorbisfile cleans up after a failed one itself. Every
  // return from here on clears the decoder, while `file` and `stream` still exist.
  const std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> open(&file, &ov_clear);
  const vorbis_info* info = ov_info(&file, -1);
  if (!info) return failure("not a readable Ogg Vorbis file");
  const int channels = info->channels;
  // The library's rate is a long; clamping keeps an outsized value from wrapping into the accepted
  // range, so refused_shape turns it down.
  const int rate = static_cast<int>(std::clamp<long>(info->rate, 0, INT_MAX));
  if (std::string why = refused_shape(channels, rate); !why.empty()) return failure(why);
  // The stream's own length is only a claim, but one too large is refused before decoding; the
  // decoded frames are counted as they come, against both limits.
  const std::int64_t most_frames = longest_clip_frames(rate);
  // A total that is zero or an error code is passed over; the count in the loop then does the
  // limiting.
  if (const ogg_int64_t claimed = ov_pcm_total(&file, -1); claimed > 0) {
    if (claimed > most_frames) return failure(too_long(claimed, rate));
    if (const std::uint64_t decoded = decoded_size(claimed, channels); decoded > most_decoded)
      return over_budget(decoded, claimed, channels, rate, most_decoded, false);
  }
  std::vector<float> interleaved;
  std::int64_t frames_so_far = 0;
  for (;;) {
    float** pcm = nullptr;
    int link = 0;
    // Gives up to 4096 frames, one array per channel. The arrays belong to the library and hold
    // only until the next read.
    const long frames = ov_read_float(&file, &pcm, 4096, &link);
    if (frames == OV_HOLE) continue;  // a gap in the pages; the samples after it still count
    if (frames < 0) return failure("a damaged Ogg Vorbis stream");
    if (frames == 0) break;
    // Ogg files can chain several streams. They all go into one buffer and one conversion, so each
    // must match the first in channels and rate.
    const vorbis_info* now = ov_info(&file, link);
    if (!now || now->channels != channels || now->rate != info->rate)
      return failure("its Ogg Vorbis stream changes its channels or rate part-way");
    frames_so_far += frames;
    // Both limits are tested before the block is stored, so the buffer never grows past them.
    if (frames_so_far > most_frames) return failure(too_long(frames_so_far, rate));
    if (const std::uint64_t decoded = decoded_size(frames_so_far, channels); decoded > most_decoded)
      return over_budget(decoded, frames_so_far, channels, rate, most_decoded, true);
    // A check still decodes each block, which is how damage late in the stream is found.
    if (samples == Samples::ReadOnly) continue;
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) interleaved.push_back(pcm[c][i]);
  }
  if (frames_so_far == 0) return failure("it holds no samples");
  // Taken from the frames counted, not from the length the stream claimed.
  const std::uint64_t decoded = decoded_size(frames_so_far, channels);
  if (samples == Samples::ReadOnly) return usable(decoded);
  const std::vector<float> mono = mono_float(interleaved, channels);
  ClipMaker maker(rate, static_cast<std::int64_t>(mono.size()));
  if (!maker.add(mono)) return cannot_convert();
  ClipDecoding out{maker.finish(), {}};
  out.decoded_bytes = decoded;
  return out;
}

}  // namespace

Clip Clip::from_float(std::span<const float> samples) {
  Clip clip;
  clip.samples.resize(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The top is one step short because 32768 does not fit in 16 bits: 1.0 becomes 32767, -1.0
    // becomes -32768 and 0.5 becomes 16384.
    const float scaled = std::clamp(samples[i] * kFullScale, -kFullScale, kFullScale - 1);
    // Rounded half away from zero: a truncation, which compiles to one instruction.
    clip.samples[i] = static_cast<std::int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
  }
  return clip;
}

// Dividing by 32768 is exact in a float, so from_float gives the same samples back.
std::vector<float> Clip::as_float() const {
  std::vector<float> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) out[i] = at(i);
  return out;
}

namespace {

ClipDecoding decode(std::span<const std::byte> bytes, Samples samples, std::uint64_t most_decoded) {
  if (starts_with(bytes, "RIFF")) return decode_wav(bytes, samples, most_decoded);
  // Ogg can carry other codecs; such a file gets this far and is refused when libvorbisfile opens
  // it.
  if (starts_with(bytes, "OggS")) return decode_vorbis(bytes, samples, most_decoded);
  return failure("neither a WAV nor an Ogg Vorbis file");
}

ClipDecoding load(const std::filesystem::path& file, Samples samples, std::uint64_t most_decoded) {
  FileBytes read = read_regular_file(file, kLargestClipFile);
  if (!read.error.empty()) return failure(std::move(read.error));
  return decode(read.bytes, samples, most_decoded);
}

}  // namespace

ClipDecoding decode_clip(std::span<const std::byte> bytes, std::uint64_t most_decoded) {
  return decode(bytes, Samples::Convert, most_decoded);
}

ClipDecoding load_clip_file(const std::filesystem::path& file, std::uint64_t most_decoded) {
  return load(file, Samples::Convert, most_decoded);
}

ClipDecoding check_clip_file(const std::filesystem::path& file, std::uint64_t most_decoded) {
  return load(file, Samples::ReadOnly, most_decoded);
}

std::string clip_file_problem(const std::filesystem::path& file) {
  return check_clip_file(file).error;
}

std::string clip_problem(std::span<const std::byte> bytes) {
  return decode(bytes, Samples::ReadOnly, kMostDecodedClip).error;
}

// Starts with a comma because it continues the over-budget sentence, which ends with the budget's
// size.
std::string pack_budget_left(std::uint64_t pack_budget) {
  return ", what is left of the " + decoded_size_text(pack_budget) +
         " the pack's clips may decode to together";
}

std::string decoded_size_text(std::uint64_t bytes) {
  constexpr const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
  int unit = 0;
  double value = static_cast<double>(bytes);
  while (value >= 1024 && unit < 4) value /= 1024, ++unit;
  // Below 1024 the count is printed from the integer, exactly.
  if (unit == 0) return std::to_string(bytes) + " bytes";
  char text[32];
  // Cut, not rounded, to two decimals: a budget one byte short never reads as the size itself.
  value = std::floor(value * 100) / 100;
  // A whole value drops its decimals: 268,435,456 bytes read "256 MiB", while one byte less is cut
  // to "255.99 MiB".
  const bool whole = value == std::floor(value);
  std::snprintf(text, sizeof text, whole ? "%.0f %s" : "%.2f %s", value, units[unit]);
  return text;
}

}  // namespace toydeck::audio
