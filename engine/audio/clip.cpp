// SPDX-License-Identifier: MIT
#include "engine/audio/clip.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/audio/audio_format.h"

#include <vorbis/vorbisfile.h>

namespace toydeck::audio {
namespace {

ClipDecoding failure(std::string why) {
  return {nullptr, std::move(why)};
}

bool starts_with(std::span<const std::byte> bytes, const char (&magic)[5]) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

using Stream = std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)>;

// Everything `stream` makes of `bytes`, or nothing if SDL fails.
std::optional<std::vector<float>> run(Stream stream, const void* data, std::size_t bytes) {
  if (!stream || SDL_AudioStreamPut(stream.get(), data, static_cast<int>(bytes)) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0) {
    return std::nullopt;
  }
  std::vector<float> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) /
                         sizeof(float));
  const int got =
      SDL_AudioStreamGet(stream.get(), out.data(), static_cast<int>(out.size() * sizeof(float)));
  if (got < 0) return std::nullopt;
  out.resize(static_cast<std::size_t>(got) / sizeof(float));
  return out;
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

std::string too_long(std::int64_t frames, int rate) {
  return "it lasts " + std::to_string(frames / rate / 60) + " min " +
         std::to_string(frames / rate % 60) + " s; a clip lasts at most " +
         std::to_string(kLongestClipSeconds / 60) + " minutes";
}

// Any SDL sample format, channel count and rate to mono float at kSampleRate. SDL averages the
// channels when it folds them down, so a full-scale stereo clip stays full scale.
ClipDecoding convert(SDL_AudioFormat format, int channels, int rate, const void* data,
                     std::size_t bytes) {
  const auto cannot = [] {
    return failure(std::string("cannot convert its samples: ") + SDL_GetError());
  };
  if (std::string why = refused_shape(channels, rate); !why.empty()) return failure(why);
  const auto frames_given = static_cast<std::int64_t>(
      bytes / (static_cast<std::size_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8)));
  if (frames_given == 0) return failure("it holds no samples");
  if (frames_given > longest_clip_frames(rate)) return failure(too_long(frames_given, rate));
  std::optional<std::vector<float>> mono = run(
      Stream(SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, 1, rate),
             &SDL_FreeAudioStream),
      data, bytes);
  if (!mono) return cannot();
  if (mono->empty()) return failure("it holds no samples");
  if (rate == kSampleRate) return {std::make_shared<const Clip>(Clip::from_float(*mono)), {}};
  // SDL's resampler keeps back the last few hundred input frames even when flushed: feed it
  // silence past the end and cut the result to the clip's true length.
  constexpr std::size_t kTailPadding = 2048;
  const auto frames = static_cast<std::int64_t>(mono->size());
  mono->resize(mono->size() + kTailPadding, 0.0f);
  std::optional<std::vector<float>> resampled =
      run(Stream(SDL_NewAudioStream(AUDIO_F32SYS, 1, rate, AUDIO_F32SYS, 1, kSampleRate),
                 &SDL_FreeAudioStream),
          mono->data(), mono->size() * sizeof(float));
  if (!resampled) return cannot();
  resampled->resize(static_cast<std::size_t>((frames * kSampleRate + rate / 2) / rate), 0.0f);
  return {std::make_shared<const Clip>(Clip::from_float(*resampled)), {}};
}

std::uint32_t get_u32(const std::byte* at) {
  return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
         std::uint32_t(at[3]) << 24;
}
void put_u32(std::byte* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = std::byte(value >> (8 * i));
}

// SDL allocates what a chunk's header claims before it reads what is there: a 300-byte file whose
// data chunk claims 4 GB makes it take 4 GB. A copy with every claim cut to what the file holds,
// when any claims more; none when all are true.
std::optional<std::vector<std::byte>> with_true_chunk_sizes(std::span<const std::byte> bytes) {
  constexpr std::size_t kRiffHeader = 12, kChunkHeader = 8;
  if (bytes.size() < kRiffHeader) return std::nullopt;
  std::optional<std::vector<std::byte>> fixed;
  const auto fix = [&](std::size_t at, std::uint32_t value) {
    if (!fixed) fixed.emplace(bytes.begin(), bytes.end());
    put_u32(fixed->data() + at, value);
  };
  if (get_u32(bytes.data() + 4) > bytes.size() - 8) fix(4, std::uint32_t(bytes.size() - 8));
  for (std::size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
    const std::size_t room = bytes.size() - at - kChunkHeader;
    std::size_t length = get_u32(bytes.data() + at + 4);
    if (length > room) fix(at + 4, std::uint32_t(length = room));
    at += kChunkHeader + length + (length & 1);
  }
  return fixed;
}

// 16-bit mono at the mixer's rate, as every made clip is: the samples are the clip as they stand.
bool is_mixer_format(const SDL_AudioSpec& format) {
  return format.format == AUDIO_S16SYS && format.channels == 1 && format.freq == kSampleRate;
}

ClipDecoding copy_samples(const Uint8* data, Uint32 bytes) {
  const std::size_t count = bytes / sizeof(std::int16_t);
  if (count == 0) return failure("it holds no samples");
  if (count > static_cast<std::size_t>(longest_clip_frames(kSampleRate)))
    return failure(too_long(static_cast<std::int64_t>(count), kSampleRate));
  auto clip = std::make_shared<Clip>();
  const auto* first = reinterpret_cast<const std::int16_t*>(data);  // SDL's buffer is aligned
  clip->samples.assign(first, first + count);
  return {std::move(clip), {}};
}

ClipDecoding decode_wav(std::span<const std::byte> bytes) {
  const std::optional<std::vector<std::byte>> fixed = with_true_chunk_sizes(bytes);
  if (fixed) bytes = *fixed;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(source, /*freesrc=*/1, &format, &data, &length) == nullptr) {
    return failure(std::string("not a readable WAV file (") + SDL_GetError() + ")");
  }
  ClipDecoding decoded = is_mixer_format(format)
                             ? copy_samples(data, length)
                             : convert(format.format, format.channels, format.freq, data, length);
  SDL_FreeWAV(data);
  return decoded;
}

// libvorbisfile reads the stream through these, from memory.
struct MemoryStream {
  std::span<const std::byte> bytes;
  std::size_t at = 0;
};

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
  if (offset < -base || offset > static_cast<ogg_int64_t>(s.bytes.size()) - base) return -1;
  s.at = static_cast<std::size_t>(base + offset);
  return 0;
}

long position_of(void* source) {
  return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

ClipDecoding decode_vorbis(std::span<const std::byte> bytes) {
  MemoryStream stream{bytes};
  OggVorbis_File file;
  const ov_callbacks callbacks{read_from, seek_in, nullptr, position_of};
  if (const int error = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks); error < 0)
    return failure("not a readable Ogg Vorbis file (error " + std::to_string(error) + ")");
  const std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> open(&file, &ov_clear);
  const vorbis_info* info = ov_info(&file, -1);
  if (!info) return failure("not a readable Ogg Vorbis file");
  const int channels = info->channels;
  const int rate = static_cast<int>(std::clamp<long>(info->rate, 0, INT_MAX));
  if (std::string why = refused_shape(channels, rate); !why.empty()) return failure(why);
  // The stream's own length is only a claim: the decoded frames are counted as they come.
  const std::int64_t most_frames = longest_clip_frames(rate);
  std::vector<float> interleaved;
  for (std::int64_t frames_so_far = 0;;) {
    float** pcm = nullptr;
    int link = 0;
    const long frames = ov_read_float(&file, &pcm, 4096, &link);
    if (frames == OV_HOLE) continue;  // a gap in the pages; the samples after it still count
    if (frames < 0) return failure("a damaged Ogg Vorbis stream");
    if (frames == 0) break;
    const vorbis_info* now = ov_info(&file, link);
    if (!now || now->channels != channels || now->rate != info->rate)
      return failure("its Ogg Vorbis stream changes its channels or rate part-way");
    frames_so_far += frames;
    if (frames_so_far > most_frames) return failure(too_long(frames_so_far, rate));
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) interleaved.push_back(pcm[c][i]);
  }
  if (interleaved.empty()) return failure("it holds no samples");
  return convert(AUDIO_F32SYS, channels, rate, interleaved.data(),
                 interleaved.size() * sizeof(float));
}

}  // namespace

Clip Clip::from_float(std::span<const float> samples) {
  Clip clip;
  clip.samples.reserve(samples.size());
  for (float sample : samples) {
    const float scaled =
        std::clamp(std::nearbyint(sample * kFullScale), -kFullScale, kFullScale - 1);
    clip.samples.push_back(static_cast<std::int16_t>(scaled));
  }
  return clip;
}

std::vector<float> Clip::as_float() const {
  std::vector<float> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) out[i] = at(i);
  return out;
}

ClipDecoding decode_clip(std::span<const std::byte> bytes) {
  if (starts_with(bytes, "RIFF")) return decode_wav(bytes);
  if (starts_with(bytes, "OggS")) return decode_vorbis(bytes);
  return failure("neither a WAV nor an Ogg Vorbis file");
}

ClipDecoding load_clip_file(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return failure(std::filesystem::exists(file, error) ? "not a file" : "no such file");
  }
  // Within what SDL's memory reader can address, too.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > kLargestClipFile) return failure("larger than 256 MiB");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::byte> bytes(error ? 0 : size);
  if (error ||
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return failure("cannot be read");
  }
  return decode_clip(bytes);
}

}  // namespace toydeck::audio
