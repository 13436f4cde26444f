// SPDX-License-Identifier: MIT
#pragma once
// The real-time mixer: one voice per sound source, summed, scaled by a master volume and held
// under the ceiling by a peak limiter, in the format of audio_format.h. The limiter looks ahead
// without delaying anything: after each block the mixer also mixes what its voices will play in
// the next 2 ms (on copies of the voices), and the limiter turns down before a peak.
//
// Two threads use it. The frame thread adds voices, plays them and clears them; those calls only
// queue commands, and flush() hands the frame's commands to the audio thread in one batch.
// The audio thread calls render(), which takes the commands and mixes, with no locks, no
// allocation and no I/O. Voices read clip samples through plain pointers, so the frame thread
// keeps every clip a voice may still read alive: a cleared scene's clips are let go only once
// render() has taken the clear (release_retired()), and never on the audio thread.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/peak_limiter.h"
#include "engine/audio/spsc_queue.h"
#include "engine/sound_output.h"

namespace toydeck::audio {

// A start sample that has always passed: the voice starts at the next rendered sample.
inline constexpr std::int64_t kPlayNow = std::numeric_limits<std::int64_t>::min();

// What a voice that is cut while it sounds (a restart, or its scene ending) keeps playing as it
// fades out, so that the cut does not click: 4 ms, a straight ramp down to silence.
inline constexpr int kCutFadeSamples = 192;

struct MixerCommand {
  enum class Kind : std::uint8_t { SetVoice, Play, ClearVoices, SetMasterVolume };
  Kind kind = Kind::Play;
  bool loop = false;
  VoiceId voice = 0;
  float volume = 1.0f;
  const Clip* clip = nullptr;
  std::int64_t start_sample = 0;
};

class Mixer {
 public:
  static constexpr int kDefaultVoiceCapacity = 1024;
  using CommandQueue = SpscQueue<MixerCommand, 4096>;

  explicit Mixer(int voice_capacity = kDefaultVoiceCapacity);

  // ---- Frame thread ----

  // The next voice id, counting from 0 after each clear. A null clip makes a silent voice, and
  // so does every voice past the capacity.
  VoiceId add_voice(std::shared_ptr<const Clip> clip, float volume, bool loop);
  // Gives a voice added without a clip (its clip was not decoded yet) its clip.
  void set_clip(VoiceId voice, std::shared_ptr<const Clip> clip, float volume, bool loop);
  // Starts the voice's clip from its beginning at `start_sample` of the rendered stream, or at the
  // next rendered sample if that has passed (kPlayNow). Every play sounds from its own sample:
  // one waiting to start is kept until it has sounded, and a later play restarts the voice there
  // (the sound it cuts fades out over kCutFadeSamples). Only a play at or before the sample of
  // one still waiting replaces it, so two plays at one sample are heard once.
  void play(VoiceId voice, std::int64_t start_sample);
  // Every voice stops and is forgotten; ids start again from 0. What sounds fades out over
  // kCutFadeSamples, and its clips are kept until it has.
  void clear_voices();
  void set_master_volume(float volume);

  // Sends the queued commands; those that do not fit in a full queue wait for the next flush.
  void flush();
  std::size_t backlog() const { return outbox_.size(); }
  // Lets go of the clips of cleared voices that render() no longer reads. True if any went.
  bool release_retired();
  // True when render() has taken every command queued and its last block left nothing
  // sounding, waiting or fading, with the limiter still: from here on it renders only
  // silence and its state does not change, so the device may stop calling it until the next
  // command (SdlAudioOutput holds its device then).
  bool at_rest() const;

  int voice_capacity() const { return static_cast<int>(voices_.size()); }
  VoiceId voice_count() const { return static_cast<VoiceId>(voice_clips_.size()); }
  // How long the voice's clip lasts; 0 for a silent voice.
  Micros clip_length(VoiceId voice) const;

  // ---- Audio thread ----

  // Takes the commands sent so far, then fills `out` with the next samples of the stream.
  // An empty `out` only takes the commands.
  void render(std::span<float> out);
  // Off, the mix goes out as it is summed (for tests that rebuild it from the trace).
  void set_limiter(bool on) { limiter_on_ = on; }

 private:
  // A sound cut off while it played, fading out.
  struct Tail {
    const std::int16_t* samples = nullptr;
    std::int64_t length = 0;
    float gain = 0.0f;
    bool loop = false;
    std::int64_t position = 0;
    int left = 0;             // samples of the fade still to play; 0 = silent
    std::uint64_t scene = 0;  // how many clears came before its clip was set
  };
  // Plays not yet sounded, by start sample, earliest first. A frame makes one per voice at most
  // (plays at one sample are one), so a few cover any number of frames sent at once.
  static constexpr int kMostWaitingStarts = 8;
  // Restarts come a frame apart (48 samples at the most frames a second): four fades cover them.
  static constexpr int kTailsPerVoice = 4;
  struct Voice {
    const std::int16_t* samples = nullptr;
    std::int64_t length = 0;
    float gain = 1.0f;  // the volume over the clip's full scale: one multiply per sample
    bool loop = false;
    bool playing = false;
    std::int64_t position = 0;
    std::uint64_t scene = 0;
    int waiting = 0;
    std::array<std::int64_t, kMostWaitingStarts> starts{};
    std::array<Tail, kTailsPerVoice> tails{};
    bool fading() const {
      return std::any_of(tails.begin(), tails.end(), [](const Tail& t) { return t.left > 0; });
    }
  };
  struct Retired {
    std::uint64_t after_command;  // gone once render() has taken this many commands
    std::vector<std::shared_ptr<const Clip>> clips;
  };

  void queue(const MixerCommand& command);
  void apply(const MixerCommand& command);
  // Mixes `voice` into `out`, whose first sample is sample `at` of the stream.
  static void mix_voice(Voice& voice, std::span<float> out, std::int64_t at);
  static void mix_playing(Voice& voice, std::span<float> out);
  static void mix_tails(Voice& voice, std::span<float> out);
  // The voice's sound, if it sounds, goes on as a fading tail.
  static void cut(Voice& voice);
  // How many commands render() is done with: those before a clear whose cut sounds still fade
  // are not, so that their clips stay.
  std::uint64_t commands_done() const;

  // Frame thread.
  std::vector<std::shared_ptr<const Clip>> voice_clips_;
  std::vector<MixerCommand> outbox_;
  std::uint64_t commands_queued_ = 0;
  std::vector<Retired> retired_;

  // Shared.
  std::unique_ptr<CommandQueue> commands_;
  std::atomic<std::uint64_t> commands_taken_{0};
  // 1 + the commands applied when a block left the mixer silent and at rest; 0 when it did not.
  std::atomic<std::uint64_t> quiet_after_{0};

  // Audio thread (sized on the frame thread at construction, never resized).
  std::vector<Voice> voices_;
  VoiceId voices_in_use_ = 0;
  VoiceId tails_in_use_ = 0;  // voices at and past this one have no tail fading
  std::uint64_t clears_applied_ = 0;
  std::uint64_t commands_before_first_fading_clear_ = 0;
  bool cleared_tails_fading_ = false;
  bool limiter_on_ = true;
  std::uint64_t commands_applied_ = 0;
  std::int64_t rendered_ = 0;
  float master_volume_ = 1.0f;
  PeakLimiter limiter_;
  std::array<float, PeakLimiter::kLookAhead> ahead_{};  // what follows the block, for the limiter
};

}  // namespace toydeck::audio
