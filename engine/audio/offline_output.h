// SPDX-License-Identifier: MIT
#pragma once
// The sound of a headless run, rendered in lock-step with game time: end_frame(now) mixes the
// samples up to sample_at(now), and a play at game time `at` starts at sample_at(at) exactly,
// whatever the frame rate. The samples go to a sink: a WavWriter, or memory in tests.
//
// A scene's clips are decoded in the background (ClipDecoder), not all when the scene is built:
// a clip pack at another rate costs its resampling only for the clips that play, and entering a
// scene does not wait for the rest. A play whose clip is not ready decodes it on the spot, so it
// still sounds from its own sample; a clip that cannot be had is reported when it is decoded.
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "engine/audio/clip_decoder.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"
#include "engine/sound_output.h"

namespace toydeck::audio {

class OfflineOutput final : public SoundOutput {
 public:
  using Sink = std::function<void(std::span<const float> samples)>;

  // Clips are read from the first of `clip_folders` that holds them (clip_folders.h).
  OfflineOutput(std::vector<std::filesystem::path> clip_folders, ClipReport report, Sink sink,
                std::vector<ClipPack> packs = {});

  VoiceId add_voice(const SoundSourceSettings& settings) override;
  // Renders up to `at` first: the scene's sound is heard until the moment it ends.
  void clear_voices(Micros at) override;
  void play(VoiceId voice, Micros at) override;
  void end_frame(Micros now) override;
  Micros length(VoiceId voice) const override { return mixer_.clip_length(voice); }
  void forget_clip(std::string_view clip) override { clips_.forget(clip); }

  void set_master_volume(float volume) { mixer_.set_master_volume(volume); }
  // Off, the mix is written as summed, even past full scale (for tests that rebuild it).
  void set_limiter(bool on) { mixer_.set_limiter(on); }
  std::int64_t samples_rendered() const { return rendered_; }

 private:
  // Sends the queued commands and renders the samples before `until`.
  void render_until(std::int64_t until);
  // Gives the decoded clips to the voices waiting for them.
  void attach_decoded();

  struct WaitingVoice {
    VoiceId voice;
    SoundSourceSettings settings;
  };
  ClipReport report_;
  ClipLibrary clips_;
  Mixer mixer_;
  std::vector<WaitingVoice> waiting_;  // voices whose clips are being decoded
  ClipDecoder decoder_;                // after clips_ and mixer_: stops before they go
  Sink sink_;
  std::vector<float> block_;
  std::int64_t rendered_ = 0;
};

// A sink that appends every sample to `buffer`.
OfflineOutput::Sink append_to(std::vector<float>& buffer);

}  // namespace toydeck::audio
