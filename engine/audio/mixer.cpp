// SPDX-License-Identifier: MIT
#include "engine/audio/mixer.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_format.h"

namespace toydeck::audio {

// Mixes voices into one sample stream on the audio thread, steered by commands from the frame
// thread. Frame-side calls append to outbox_, flush() moves what fits into the queue, and render()
// applies it before mixing. Clips travel as raw pointers, so their owners stay in voice_clips_,
// then retired_, until render() is done with them. Both threads count the same commands in the
// same order, and release_retired() and at_rest() work by comparing those counts.
Mixer::Mixer(int voice_capacity)
    : commands_(std::make_unique<CommandQueue>()),
      voices_(static_cast<std::size_t>(std::max(voice_capacity, 0))),
      limiter_(kSampleRate) {
  outbox_.reserve(CommandQueue::capacity());
}

VoiceId Mixer::add_voice(std::shared_ptr<const Clip> clip, float volume, bool loop) {
  const VoiceId id = voice_count();
  if (id < voice_capacity() && clip) {
    queue({.kind = MixerCommand::Kind::SetVoice,
           .loop = loop,
           .voice = id,
           .volume = std::max(volume, 0.0f),
           .clip = clip.get()});
  }
  // The id is used up even past the capacity: with room for 2, the third voice gets id 2 and a
  // null clip, which play() ignores.
  voice_clips_.push_back(id < voice_capacity() ? std::move(clip) : nullptr);
  return id;
}

void Mixer::set_clip(VoiceId voice, std::shared_ptr<const Clip> clip, float volume, bool loop) {
  if (voice < 0 || voice >= std::min(voice_count(), voice_capacity()) || !clip) return;
  auto& held = voice_clips_[static_cast<std::size_t>(voice)];
  // A clip already set stays: replacing it here could free samples that render() is still reading.
  if (held) return;
  queue({.kind = MixerCommand::Kind::SetVoice,
         .loop = loop,
         .voice = voice,
         .volume = std::max(volume, 0.0f),
         .clip = clip.get()});
  held = std::move(clip);
}

void Mixer::play(VoiceId voice, std::int64_t start_sample) {
  if (voice < 0 || voice >= voice_count() || !voice_clips_[static_cast<std::size_t>(voice)]) return;
  queue({.kind = MixerCommand::Kind::Play, .voice = voice, .start_sample = start_sample});
}

Micros Mixer::clip_length(VoiceId voice) const {
  if (voice < 0 || voice >= voice_count() || !voice_clips_[voice]) return 0;
  return voice_clips_[voice]->length();
}

void Mixer::clear_voices() {
  queue({.kind = MixerCommand::Kind::ClearVoices});
  // Queued first, so the count includes the clear itself: if it is command 11, the clips stay
  // until render() reports 11 taken.
  retired_.push_back({commands_queued_, std::move(voice_clips_)});
  voice_clips_.clear();
}

void Mixer::set_master_volume(float volume) {
  queue({.kind = MixerCommand::Kind::SetMasterVolume, .volume = std::max(volume, 0.0f)});
}

void Mixer::queue(const MixerCommand& command) {
  outbox_.push_back(command);
  ++commands_queued_;
}

void Mixer::flush() {
  const std::size_t sent = commands_->push_batch(outbox_);
  outbox_.erase(outbox_.begin(), outbox_.begin() + static_cast<std::ptrdiff_t>(sent));
}

bool Mixer::release_retired() {
  // Pairs with the release stores in render(), so its reads of the samples are over before the
  // clips are freed.
  const std::uint64_t taken = commands_taken_.load(std::memory_order_acquire);
  // Entries are in rising command order, so the search can stop at the first one still needed.
  const auto still_read = std::find_if(retired_.begin(), retired_.end(), [taken](const Retired& r) {
    return r.after_command > taken;
  });
  const bool any = still_read != retired_.begin();
  retired_.erase(retired_.begin(), still_read);
  return any;
}

void Mixer::render(std::span<float> out) {
  MixerCommand command;
  while (commands_->try_pop(command)) {
    apply(command);
    ++commands_applied_;
  }
  // Published before mixing too, so that an empty `out` also reports the commands it took.
  commands_taken_.store(commands_done(), std::memory_order_release);

  std::fill(out.begin(), out.end(), 0.0f);
  std::fill(ahead_.begin(), ahead_.end(), 0.0f);
  const std::int64_t after = rendered_ + static_cast<std::int64_t>(out.size());
  // A cleared voice is no longer in use but may still have tails to mix, so the loop covers both
  // ranges.
  const VoiceId in_use = std::max(voices_in_use_, tails_in_use_);
  VoiceId tails_after = 0;
  bool cleared_tails = false;
  bool sounding = false;
  for (VoiceId v = 0; v < in_use; ++v) {
    Voice& voice = voices_[static_cast<std::size_t>(v)];
    mix_voice(voice, out, rendered_);
    const bool fading = voice.fading();
    if (voice.playing || voice.waiting > 0 || fading) {
      sounding = true;
      Voice next = voice;  // a copy: the look-ahead leaves the voice where it is
      mix_voice(next, ahead_, after);
    }
    if (fading) {
      tails_after = v + 1;
      // A tail from before the latest clear reads a retired clip and holds back its release. A
      // restart's tail in the current scene does not: voice_clips_ still owns that clip.
      for (const Tail& tail : voice.tails)
        cleared_tails = cleared_tails || (tail.left > 0 && tail.scene < clears_applied_);
    }
  }
  tails_in_use_ = tails_after;
  cleared_tails_fading_ = cleared_tails;
  for (float& sample : out) sample *= master_volume_;
  for (float& sample : ahead_) sample *= master_volume_;
  if (limiter_on_) limiter_.process(out, ahead_);
  rendered_ = after;
  const bool quiet = !sounding && (!limiter_on_ || limiter_.still());
  // The added 1 keeps 0 free to mean "not quiet", even when no command was ever applied.
  quiet_after_.store(quiet ? commands_applied_ + 1 : 0, std::memory_order_release);
  // Published again because a fade that ended in this block may let cleared clips go.
  commands_taken_.store(commands_done(), std::memory_order_release);
}

bool Mixer::at_rest() const {
  // commands_queued_ rises as soon as a command is queued, so this turns false even before
  // flush().
  return quiet_after_.load(std::memory_order_acquire) == commands_queued_ + 1;
}

std::uint64_t Mixer::commands_done() const {
  return cleared_tails_fading_ ? commands_before_first_fading_clear_ : commands_applied_;
}

void Mixer::apply(const MixerCommand& command) {
  switch (command.kind) {
    case MixerCommand::Kind::SetVoice: {
      Voice& voice = voices_[static_cast<std::size_t>(command.voice)];
      const auto tails = voice.tails;  // what the slot's last voice still fades out
      voice = {.samples = command.clip->samples.data(),
               .length = static_cast<std::int64_t>(command.clip->samples.size()),
               .gain = command.volume / Clip::kFullScale,
               .loop = command.loop,
               .scene = clears_applied_,
               .tails = tails};
      voices_in_use_ = std::max(voices_in_use_, command.voice + 1);
      break;
    }
    case MixerCommand::Kind::Play: {
      Voice& voice = voices_[static_cast<std::size_t>(command.voice)];
      // An empty voice must never play: looping over zero samples, mix_playing() would not end.
      if (voice.length == 0) break;
      // A play replaces those waiting at or after its sample; the earlier ones still sound.
      int waiting = voice.waiting;
      // With 100, 300 and 500 waiting, a play at 300 drops 500 and the old 300, leaving 100 and
      // 300.
      while (waiting > 0 &&
             voice.starts[static_cast<std::size_t>(waiting - 1)] >= command.start_sample)
        --waiting;
      // When all places are taken by earlier starts, the new play overwrites the latest of them.
      waiting = std::min(waiting, kMostWaitingStarts - 1);
      voice.starts[static_cast<std::size_t>(waiting)] = command.start_sample;
      voice.waiting = waiting + 1;
      break;
    }
    case MixerCommand::Kind::ClearVoices: {
      bool fading = false;
      for (VoiceId v = 0; v < std::max(voices_in_use_, tails_in_use_); ++v) {
        Voice& voice = voices_[static_cast<std::size_t>(v)];
        cut(voice);
        const auto tails = voice.tails;
        voice = Voice{.tails = tails};
        if (voice.fading()) {
          fading = true;
          tails_in_use_ = std::max(tails_in_use_, v + 1);
        }
      }
      // Only the first clear still fading sets the count; a later one would raise it and release
      // the first one's clips early. The clear being applied is not yet in commands_applied_, so
      // as command 11 it leaves 10.
      if (fading && !cleared_tails_fading_) {
        commands_before_first_fading_clear_ = commands_applied_;
        cleared_tails_fading_ = true;
      }
      ++clears_applied_;
      voices_in_use_ = 0;
      break;
    }
    case MixerCommand::Kind::SetMasterVolume:
      master_volume_ = command.volume;
      break;
  }
}

void Mixer::cut(Voice& voice) {
  if (!voice.playing || voice.position == 0) return;  // nothing heard yet: nothing to fade
  // A free tail, or else the one nearest its end.
  Tail& tail = *std::min_element(voice.tails.begin(), voice.tails.end(),
                                 [](const Tail& a, const Tail& b) { return a.left < b.left; });
  tail = {.samples = voice.samples,
          .length = voice.length,
          .gain = voice.gain,
          .loop = voice.loop,
          .position = voice.position,
          .left = kCutFadeSamples,
          .scene = voice.scene};
  voice.playing = false;
}

// Mixes one block, starting (or restarting) the voice at each waiting start that falls inside
// the block; until then whatever it was playing goes on.
void Mixer::mix_voice(Voice& voice, std::span<float> out, std::int64_t at) {
  while (voice.waiting > 0) {
    const std::int64_t start = voice.starts[0];
    // A passed start means offset 0 without subtracting, which for kPlayNow could overflow. With
    // `at` 1000, a 480-sample block and a start at 1100, the old sound gets 100 samples and the
    // new one 380.
    const std::int64_t offset = start <= at ? 0 : start - at;
    if (offset >= static_cast<std::int64_t>(out.size())) break;
    const std::span<float> before = out.first(static_cast<std::size_t>(offset));
    mix_tails(voice, before);
    mix_playing(voice, before);
    out = out.subspan(static_cast<std::size_t>(offset));
    at += offset;
    // Cut only after the samples before the start are mixed, so the fade goes on from where the
    // sound had got to.
    cut(voice);
    voice.playing = true;
    voice.position = 0;
    std::copy(voice.starts.begin() + 1, voice.starts.begin() + voice.waiting, voice.starts.begin());
    --voice.waiting;
  }
  mix_tails(voice, out);
  mix_playing(voice, out);
}

void Mixer::mix_playing(Voice& voice, std::span<float> out) {
  // Each pass runs to the clip's end or the block's: a looping 300-sample clip at position 250
  // fills 100 samples as 50, then 50 from its beginning.
  while (voice.playing && !out.empty()) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(
        voice.length - voice.position, static_cast<std::int64_t>(out.size())));
    const std::int16_t* from = voice.samples + voice.position;
    for (std::size_t i = 0; i < count; ++i) out[i] += static_cast<float>(from[i]) * voice.gain;
    voice.position += static_cast<std::int64_t>(count);
    out = out.subspan(count);
    if (voice.position == voice.length) {
      voice.position = 0;
      voice.playing = voice.loop;
    }
  }
}

void Mixer::mix_tails(Voice& voice, std::span<float> out) {
  constexpr float kStep = 1.0f / kCutFadeSamples;
  for (Tail& tail : voice.tails) {
    for (std::size_t i = 0; tail.left > 0 && i < out.size(); ++i) {
      // Checked before reading, as the position may stand at the clip's end: a loop wraps, while a
      // one-shot ends its fade early.
      if (tail.position == tail.length) {
        if (!tail.loop) {
          tail.left = 0;
          break;
        }
        tail.position = 0;
      }
      // Lowered before use, so a full fade runs from 191/192 down to exactly 0.
      --tail.left;
      out[i] += static_cast<float>(tail.samples[tail.position++]) * tail.gain *
                (static_cast<float>(tail.left) * kStep);
    }
  }
}

}  // namespace toydeck::audio
