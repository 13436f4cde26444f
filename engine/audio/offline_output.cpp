// SPDX-License-Identifier: MIT
#include "engine/audio/offline_output.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/audio_format.h"

namespace toydeck::audio {
namespace {
constexpr std::size_t kBlockSamples = 1024;
}

OfflineOutput::OfflineOutput(std::vector<std::filesystem::path> clip_folders, ClipReport report,
                             Sink sink, std::vector<ClipPack> packs)
    : report_(report),
      clips_(std::move(clip_folders), std::move(report), std::move(packs)),
      sink_(std::move(sink)),
      block_(kBlockSamples) {}

VoiceId OfflineOutput::add_voice(const SoundSourceSettings& settings) {
  auto clip = settings.clip.empty() ? nullptr : clips_.load(settings.clip);
  const VoiceId id = mixer_.add_voice(std::move(clip), settings.volume, settings.loop);
  if (id == mixer_.voice_capacity() && report_) {
    report_("more than " + std::to_string(id) + " sound sources in one scene: the rest are silent");
  }
  return id;
}

void OfflineOutput::clear_voices(Micros at) {
  render_until(sample_at(at));
  mixer_.clear_voices();
}

void OfflineOutput::play(VoiceId voice, Micros at) {
  mixer_.play(voice, sample_at(at));
}

void OfflineOutput::end_frame(Micros now) {
  render_until(sample_at(now));
  if (mixer_.release_retired()) clips_.drop_unused();
}

void OfflineOutput::render_until(std::int64_t until) {
  // Every command must be in the mixer before the first sample is rendered, even when a frame
  // sent more than the queue holds, or a play would sound late.
  do {
    mixer_.flush();
    mixer_.render({});
  } while (mixer_.backlog() > 0);

  while (rendered_ < until) {
    const auto count = static_cast<std::size_t>(
        std::min<std::int64_t>(until - rendered_, static_cast<std::int64_t>(block_.size())));
    const std::span<float> block(block_.data(), count);
    mixer_.render(block);
    if (sink_) sink_(block);
    rendered_ += static_cast<std::int64_t>(count);
  }
}

OfflineOutput::Sink append_to(std::vector<float>& buffer) {
  return [&buffer](std::span<const float> samples) {
    buffer.insert(buffer.end(), samples.begin(), samples.end());
  };
}

}  // namespace toydeck::audio
