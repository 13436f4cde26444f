// SPDX-License-Identifier: MIT
#include "engine/audio/offline_output.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_format.h"

namespace toydeck::audio {
namespace {
// Turns a game run's sound commands into blocks of samples and passes them to the sink. A voice
// whose clip is not cached is added to the mixer without one and listed in waiting_ while the
// decoder reads it. attach_decoded() later caches the clip and hands it to the voice, and play()
// forces that step when the voice is needed sooner. Rendering goes through render_until(), which
// moves rendered_ forward and never back.
constexpr std::size_t kBlockSamples = 1024;
}

OfflineOutput::OfflineOutput(std::vector<std::filesystem::path> clip_folders, ClipReport report,
                             Sink sink, std::vector<ClipPack> packs)
    : report_(report),
      clips_(std::move(clip_folders), std::move(report), std::move(packs)),
      decoder_([this](const std::string& clip) { return clips_.read(clip); }),
      sink_(std::move(sink)),
      block_(kBlockSamples) {}

VoiceId OfflineOutput::add_voice(const SoundSourceSettings& settings) {
  // An empty optional means the clip has yet to be read. A null pointer inside a full one counts
  // as an answer, so a source without a clip name is never sent to the decoder.
  const auto known = settings.clip.empty() ? std::optional{std::shared_ptr<const Clip>()}
                                           : clips_.cached(settings.clip);
  const VoiceId id = mixer_.add_voice(known ? *known : nullptr, settings.volume, settings.loop);
  if (id == mixer_.voice_capacity() && report_) {
    report_("more than " + std::to_string(id) + " sound sources in one scene: the rest are silent");
  }
  if (!known && id < mixer_.voice_capacity()) {
    waiting_.push_back({id, settings});
    decoder_.request(settings.clip);
  }
  return id;
}

void OfflineOutput::attach_decoded() {
  for (ClipDecoder::Done& done : decoder_.take_done()) {
    const std::string& clip = done.first;  // named, not bound: a lambda below captures them
    const ClipLibrary::Reading& reading = done.second;
    if (report_)
      for (const std::string& line : reading.reports) report_(line);
    // Stored even when no voice waits for it any more, as can happen after clear_voices().
    clips_.store(clip, reading.clip);
    // Several voices may wait for one clip: each gets it with its own volume and loop setting.
    std::erase_if(waiting_, [&](const WaitingVoice& w) {
      if (w.settings.clip != clip) return false;
      mixer_.set_clip(w.voice, reading.clip, w.settings.volume, w.settings.loop);
      return true;
    });
  }
}

void OfflineOutput::clear_voices(Micros at) {
  render_until(sample_at(at));
  // Entries left here would let a clip that finishes later be set on a voice id of the scene that
  // ended.
  waiting_.clear();
  decoder_.cancel_queued();
  mixer_.clear_voices();
}

void OfflineOutput::play(VoiceId voice, Micros at) {
  const auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                    [&](const WaitingVoice& w) { return w.voice == voice; });
  if (waiting != waiting_.end()) {  // needed now: decoded now, before the play is queued
    decoder_.wait(waiting->settings.clip);
    // This erases the entry `waiting` points to, so the iterator must not be used afterwards.
    attach_decoded();
  }
  mixer_.play(voice, sample_at(at));
}

void OfflineOutput::end_frame(Micros now) {
  attach_decoded();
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

  // With 2500 samples due, the blocks are 1024, 1024 and 452. A time already rendered adds none.
  while (rendered_ < until) {
    const auto count = static_cast<std::size_t>(
        std::min<std::int64_t>(until - rendered_, static_cast<std::int64_t>(block_.size())));
    const std::span<float> block(block_.data(), count);
    mixer_.render(block);
    if (sink_) sink_(block);
    rendered_ += static_cast<std::int64_t>(count);
  }
}

// The sink holds a reference, so `buffer` must outlive it.
OfflineOutput::Sink append_to(std::vector<float>& buffer) {
  return [&buffer](std::span<const float> samples) {
    buffer.insert(buffer.end(), samples.begin(), samples.end());
  };
}

}  // namespace toydeck::audio
