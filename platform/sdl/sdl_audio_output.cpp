// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_audio_output.h"

#include <dlfcn.h>

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "engine/audio/audio_format.h"

namespace toydeck::platform {
namespace {

// ALSA writes its own complaints to stderr while SDL looks for a device (on a machine without a
// sound card, a dozen lines of "ALSA lib confmisc.c:…"); the app says in its own words, once,
// that there is no sound. ALSA is loaded by SDL at run time, so its error handler is reached
// the same way, and nothing changes where there is no ALSA at all.
extern "C" void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}
void keep_alsa_quiet() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (alsa == nullptr) return;
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&ignore_alsa_error);
  // Left loaded: SDL opens the same library and keeps using the handler.
}

std::string milliseconds(int frames) {
  const int tenths = (frames * 10'000 + audio::kSampleRate / 2) / audio::kSampleRate;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " ms";
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(std::vector<std::filesystem::path> clip_folders,
                               audio::ClipReport report, std::vector<audio::ClipPack> packs)
    : report_(report),
      clips_(std::move(clip_folders), std::move(report), std::move(packs)),
      decoder_([this](const std::string& clip) { return clips_.read(clip); }),
      mixer_(std::make_unique<audio::Mixer>()) {
  open_device();
}

void SdlAudioOutput::open_device() {
  keep_alsa_quiet();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    message_ = std::string("audio: no sound (SDL audio cannot start: ") + SDL_GetError() + ")";
    return;
  }
  sdl_audio_started_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = audio::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kWantedBufferFrames;
  wanted.callback = &SdlAudioOutput::fill;
  wanted.userdata = this;
  SDL_AudioSpec granted{};
  // Only the buffer size may differ from what was asked: SDL converts rate, format and
  // channels for us, so the callback always gets 48 kHz mono float.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    message_ =
        std::string("audio: no sound (no audio device can be opened: ") + SDL_GetError() + ")";
    return;
  }
  buffer_frames_ = granted.samples;
  const std::string driver = SDL_GetCurrentAudioDriver();
  message_ = "audio: " + driver + " device at 48000 Hz, " + std::to_string(buffer_frames_) +
             "-frame buffer (" + milliseconds(buffer_frames_) + ")";
  if (buffer_frames_ != kWantedBufferFrames) {
    message_ += "; asked for " + std::to_string(kWantedBufferFrames) +
                " frames, using what the device granted";
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  park(false);                                      // closing waits for the device's thread
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
  if (sdl_audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudioOutput::fill(void* self, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  static_cast<SdlAudioOutput*>(self)->mixer_->render(
      std::span<float>(out, static_cast<std::size_t>(bytes) / sizeof(float)));
}

VoiceId SdlAudioOutput::add_voice(const SoundSourceSettings& settings) {
  if (!has_device()) return silent_voices_++;
  const auto known = settings.clip.empty() ? std::optional{std::shared_ptr<const audio::Clip>()}
                                           : clips_.cached(settings.clip);
  const VoiceId id = mixer_->add_voice(known ? *known : nullptr, settings.volume, settings.loop);
  if (id == mixer_->voice_capacity() && report_) {
    report_("more than " + std::to_string(id) + " sound sources in one scene: the rest are silent");
  }
  if (!known && id < mixer_->voice_capacity()) {
    waiting_.push_back({id, settings});
    decoder_.request(settings.clip);
  }
  return id;
}

void SdlAudioOutput::attach_decoded() {
  for (auto& [clip, reading] : decoder_.take_done()) {
    if (report_)
      for (const std::string& line : reading.reports) report_(line);
    clips_.store(clip, reading.clip);
    std::erase_if(waiting_, [&](const WaitingVoice& w) {
      if (w.settings.clip != clip) return false;
      mixer_->set_clip(w.voice, reading.clip, w.settings.volume, w.settings.loop);
      return true;
    });
  }
}

void SdlAudioOutput::clear_voices(Micros) {
  silent_voices_ = 0;
  waiting_.clear();
  decoder_.cancel_queued();
  if (has_device()) mixer_->clear_voices();
}

void SdlAudioOutput::play(VoiceId voice, Micros) {
  if (!has_device()) return;
  const auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                    [&](const WaitingVoice& w) { return w.voice == voice; });
  if (waiting != waiting_.end()) {
    decoder_.wait(waiting->settings.clip);
    attach_decoded();
  }
  mixer_->play(voice, audio::kPlayNow);
}

void SdlAudioOutput::end_frame(Micros) {
  if (!has_device()) return;
  if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    // Unplugged: the callback no longer runs, so nothing would ever empty the queue.
    park(false);
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    silent_voices_ = mixer_->voice_count();
    message_ = "audio: no sound (the audio device was lost)";
    if (report_) report_(message_);
    return;
  }
  attach_decoded();
  mixer_->flush();
  if (mixer_->release_retired()) clips_.drop_unused();
  park(mixer_->at_rest());
}

void SdlAudioOutput::park(bool wanted) {
  if (wanted == parked_ || device_ == 0) return;
  if (wanted)
    SDL_LockAudioDevice(device_);  // waits for a callback in progress, then holds the next
  else
    SDL_UnlockAudioDevice(device_);
  parked_ = wanted;
}

}  // namespace toydeck::platform
