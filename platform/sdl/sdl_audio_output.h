// SPDX-License-Identifier: MIT
#pragma once
// Real sound: the mixer runs in the SDL audio device's callback (48 kHz mono float, 256-frame
// buffer where the device allows). Plays queued during a frame reach the callback together at
// end_frame, so they sound at most one frame plus one device buffer after they were made.
//
// A clip not decoded yet is decoded on a thread of its own (audio/clip_decoder.h) while its
// voice waits silent; its first play waits for it, so it still sounds in its frame.
//
// While nothing sounds (Mixer::at_rest) the device's thread is held on SDL's device lock, so
// the process does not wake for it: SDL_PauseAudioDevice alone keeps that thread waking to
// write silence. The frame that plays lets it go before its end, so the play sounds as soon as
// it did with the device running; what the device last wrote was silence, so the stop and the
// start do not click.
//
// Without an audio device (no sound server, a headless machine) the output says why in
// device_message() and stays silent; every call still works.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/clip_decoder.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"
#include "engine/sound_output.h"

namespace toydeck::platform {

class SdlAudioOutput final : public SoundOutput {
 public:
  static constexpr int kWantedBufferFrames = 256;

  // Clips are read from the first of `clip_folders` that holds them (audio/clip_folders.h).
  SdlAudioOutput(std::vector<std::filesystem::path> clip_folders, audio::ClipReport report,
                 std::vector<audio::ClipPack> packs = {});
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // One line for the app to print: the device's rate and buffer, or why there is no sound.
  const std::string& device_message() const { return message_; }
  bool has_device() const { return device_ != 0; }
  int buffer_frames() const { return buffer_frames_; }
  // True while the device's thread is held because nothing sounds.
  bool parked() const { return parked_; }

  VoiceId add_voice(const SoundSourceSettings& settings) override;
  void clear_voices(Micros at) override;
  void play(VoiceId voice, Micros at) override;
  void end_frame(Micros now) override;
  Micros length(VoiceId voice) const override {
    return has_device() ? mixer_->clip_length(voice) : 0;
  }

  void forget_clip(std::string_view clip) override { clips_.forget(clip); }
  void set_master_volume(float volume) {
    if (has_device()) mixer_->set_master_volume(volume);
  }

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);
  void open_device();

  audio::ClipReport report_;
  void attach_decoded();
  void park(bool wanted);

  struct WaitingVoice {
    VoiceId voice;
    SoundSourceSettings settings;
  };
  audio::ClipLibrary clips_;
  std::vector<WaitingVoice> waiting_;    // voices whose clips are being decoded
  audio::ClipDecoder decoder_;           // after clips_: stops before the library goes
  std::unique_ptr<audio::Mixer> mixer_;  // outlives the device: closed first
  bool sdl_audio_started_ = false;
  SDL_AudioDeviceID device_ = 0;
  int buffer_frames_ = 0;
  bool parked_ = false;  // the device lock is held
  std::string message_;
  VoiceId silent_voices_ = 0;  // ids handed out while there is no device
};

}  // namespace toydeck::platform
