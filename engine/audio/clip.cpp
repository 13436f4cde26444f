#include "engine/audio/clip.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/audio/audio_format.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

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
  auto clip = std::make_shared<Clip>();
  if (rate == kSampleRate) {
    clip->samples = std::move(*mono);
    return {std::move(clip), {}};
  }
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
  clip->samples = std::move(*resampled);
  return {std::move(clip), {}};
}

ClipDecoding decode_wav(std::span<const std::byte> bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(source, /*freesrc=*/1, &format, &data, &length) == nullptr) {
    return failure(std::string("not a readable WAV file (") + SDL_GetError() + ")");
  }
  ClipDecoding decoded = convert(format.format, format.channels, format.freq, data, length);
  SDL_FreeWAV(data);
  return decoded;
}

ClipDecoding decode_vorbis(std::span<const std::byte> bytes) {
  int error = 0;
  std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> vorbis(
      stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<int>(bytes.size()), &error, nullptr),
      &stb_vorbis_close);
  if (!vorbis)
    return failure("not a readable Ogg Vorbis file (error " + std::to_string(error) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  const int rate = static_cast<int>(std::min<unsigned>(info.sample_rate, INT_MAX));
  if (std::string why = refused_shape(info.channels, rate); !why.empty()) return failure(why);
  // The stream's own length is only a claim: the decoded frames are counted as they come.
  const std::int64_t most_frames = longest_clip_frames(rate);
  std::vector<float> interleaved;
  std::vector<float> chunk(4096 * static_cast<std::size_t>(info.channels));
  for (std::int64_t frames_so_far = 0;;) {
    const int frames = stb_vorbis_get_samples_float_interleaved(
        vorbis.get(), info.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    frames_so_far += frames;
    if (frames_so_far > most_frames) return failure(too_long(frames_so_far, rate));
    interleaved.insert(interleaved.end(), chunk.begin(), chunk.begin() + frames * info.channels);
  }
  if (stb_vorbis_get_error(vorbis.get()) != VORBIS__no_error &&
      stb_vorbis_get_error(vorbis.get()) != VORBIS_need_more_data) {
    return failure("a damaged Ogg Vorbis stream");
  }
  if (interleaved.empty()) return failure("it holds no samples");
  return convert(AUDIO_F32SYS, info.channels, rate, interleaved.data(), interleaved.size() * sizeof(float));
}

}  // namespace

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
