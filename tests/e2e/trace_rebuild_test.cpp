// SPDX-License-Identifier: MIT
// A run's sound is what its trace says was played. The mix is rebuilt from the trace alone (each
// `play` from its own sample, with the clip, volume and loop its source's `voice` event gives; a
// play of a source cuts its sound, and so does its scene ending) and the made clip files, and
// compared with the WAV the run wrote with the limiter off: sample for sample, within one step of
// rounding, except in the few milliseconds after each cut, where the cut sound fades out. There,
// no step between two samples is larger than the steps inside the clips heard: a cut never clicks.
// With a clip pack at another rate, whose clips are resampled only when they are wanted, the run
// is still what its trace says, each clip as the program decodes it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/clip.h"
#include "tests/support/wav_file.h"

namespace {

namespace fs = std::filesystem;

// The 16-bit samples of a WAV file (a run's, a made clip), as they are stored; none if unreadable.
std::optional<std::vector<std::int16_t>> read_wav_samples(const fs::path& file) {
  const std::optional<toydeck::test_support::WavFile> wav = toydeck::test_support::read_wav(file);
  if (!wav || wav->bits != 16 || wav->channels != 1) return std::nullopt;
  std::vector<std::int16_t> samples(wav->samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(wav->samples[i] * 32768.0f));
  return samples;
}

constexpr std::int64_t kFadeWindow = 240;  // 5 ms: a cut sound fades out within it

std::int64_t sample_at(double seconds) {
  const auto micros = std::llround(seconds * 1e6);
  return micros <= 0 ? 0 : (micros * 48 + 500) / 1000;
}

// The made clips, each read once; or, where a pack holds a clip, the pack's, decoded as the
// program decodes it.
class Clips {
 public:
  explicit Clips(fs::path pack = {}) : pack_(std::move(pack)) {}
  const std::vector<std::int16_t>& operator[](const std::string& clip) {
    auto [it, fresh] = clips_.try_emplace(clip);
    if (fresh) {
      if (!pack_.empty() && fs::exists(pack_ / clip)) {
        const toydeck::audio::ClipDecoding decoded = toydeck::audio::load_clip_file(pack_ / clip);
        if (decoded.clip) it->second = decoded.clip->samples;
      } else {
        it->second = read_wav_samples(fs::path(TOYDECK_CLIP_FOLDER) / clip)
                         .value_or(std::vector<std::int16_t>{});
      }
      if (it->second.empty()) ADD_FAILURE() << "cannot read the clip " << clip;
    }
    return it->second;
  }

 private:
  fs::path pack_;
  std::map<std::string, std::vector<std::int16_t>> clips_;
};

struct Sounding {
  const std::vector<std::int16_t>* samples;
  double gain;  // of full scale
  bool loop;
  std::int64_t start;
  bool sounds_at(std::int64_t at) const {
    return at > start && (loop || at - start < static_cast<std::int64_t>(samples->size()));
  }
};

// Where a sound was cut while it sounded, and the largest step the sounds heard then may make
// on their own: the sum of each one's largest step inside its clip.
struct Cut {
  std::int64_t at;
  double largest_step = 0;
};

struct Rebuilt {
  std::vector<double> mix;
  std::vector<Cut> cuts;
};

double largest_step(const std::vector<std::int16_t>& samples) {
  int most = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    most = std::max(most, std::abs(samples[i] - samples[i - 1]));
  return most;
}

Rebuilt rebuild(const std::vector<nlohmann::json>& trace, std::size_t length, Clips& clips) {
  Rebuilt out{std::vector<double>(length, 0.0), {}};
  struct Heard {  // one play, from its start to where it ended or was cut
    std::int64_t from, until;
    double step;
  };
  std::vector<Heard> heard;
  std::map<std::string, nlohmann::json> voices;  // obj -> its voice event
  std::map<std::string, Sounding> sounding;
  const auto end = [&](const Sounding& s, std::int64_t at) {
    const auto size = static_cast<std::int64_t>(s.samples->size());
    const std::int64_t until =
        std::min({at, static_cast<std::int64_t>(length), s.loop ? at : s.start + size});
    for (std::int64_t i = s.start; i < until; ++i)
      out.mix[static_cast<std::size_t>(i)] += (*s.samples)[(i - s.start) % size] * s.gain;
    heard.push_back({s.start, until, largest_step(*s.samples) * s.gain});
  };
  for (const nlohmann::json& event : trace) {
    const std::string ev = event.at("ev");
    const std::int64_t at = sample_at(event.at("t").get<double>());
    if (ev == "scene") {
      if (std::any_of(sounding.begin(), sounding.end(),
                      [at](const auto& s) { return s.second.sounds_at(at); }))
        out.cuts.push_back({at});
      for (const auto& [obj, s] : sounding) end(s, at);
      sounding.clear();
      voices.clear();
    } else if (ev == "voice") {
      voices[event.at("obj")] = event;
    } else if (ev == "play" && event.contains("length")) {
      const std::string obj = event.at("obj");
      const auto voice = voices.find(obj);
      if (voice == voices.end()) {
        ADD_FAILURE() << "a play of " << obj << " with no voice event before it";
        continue;
      }
      if (auto old = sounding.find(obj); old != sounding.end()) {
        if (old->second.sounds_at(at)) out.cuts.push_back({at});
        end(old->second, at);
        sounding.erase(old);
      }
      sounding.emplace(obj, Sounding{&clips[voice->second.at("clip")],
                                     voice->second.at("volume").get<double>() / 32768.0,
                                     voice->second.at("loop").get<bool>(), at});
    }
  }
  for (const auto& [obj, s] : sounding) end(s, static_cast<std::int64_t>(length));
  for (Cut& cut : out.cuts) {
    for (const Heard& h : heard)
      if (h.from < cut.at + kFadeWindow && h.until >= cut.at - 1) cut.largest_step += h.step;
  }
  return out;
}

std::int16_t as_written(double sample) {
  return static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0, 1.0) * 32767.0));
}

struct RunHeard {
  std::vector<nlohmann::json> trace;
  std::vector<std::int16_t> wav;
};

// `toydeck run SCRIPT` with the limiter off (and a clip pack, if one is given): its trace and
// its sound.
RunHeard run_unlimited(const std::string& script, const fs::path& pack = {}) {
  const fs::path scratch =
      fs::temp_directory_path() / ("toydeck-rebuild-" + std::to_string(::getpid()) + "-" + script);
  fs::create_directories(scratch);
  const fs::path trace = scratch / "run.jsonl", wav = scratch / "run.wav", log = scratch / "log";
  const std::string command = "TOYDECK_LIMITER=off " + std::string(TOYDECK_EXE) + " run " +
                              (fs::path(E2E_SOUND_DIR) / script).string() +
                              (pack.empty() ? "" : " --clips " + pack.string()) +
                              " --scene Belt --trace " + trace.string() + " --wav " + wav.string() +
                              " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  RunHeard run;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ifstream in(log);
    ADD_FAILURE() << command << " failed:\n" << in.rdbuf();
  } else {
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
      run.trace.push_back(nlohmann::json::parse(line));
    run.wav = read_wav_samples(wav).value_or(std::vector<std::int16_t>{});
  }
  fs::remove_all(scratch);
  return run;
}

bool in_a_fade(const std::vector<Cut>& cuts, std::int64_t i) {
  return std::any_of(cuts.begin(), cuts.end(),
                     [i](const Cut& c) { return i >= c.at && i < c.at + kFadeWindow; });
}

// A script's run, with the mix its trace makes.
struct Heard {
  RunHeard run;
  Rebuilt rebuilt;
};

class RunSound : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TOYDECK_CLIP_FOLDER) / "belt" / "HeroCall.wav"))
      GTEST_SKIP() << "this build makes no clips";
  }
  Heard heard() {
    Heard h{run_unlimited(std::string(GetParam()) + ".txt"), {}};
    Clips clips;
    h.rebuilt = rebuild(h.run.trace, h.run.wav.size(), clips);
    return h;
  }
};

void expect_what_the_trace_played(const Heard& h) {
  ASSERT_FALSE(h.run.wav.empty());
  int wrong = 0;
  for (std::size_t i = 0; i < h.run.wav.size(); ++i) {
    if (in_a_fade(h.rebuilt.cuts, static_cast<std::int64_t>(i))) continue;
    const int want = as_written(h.rebuilt.mix[i]);
    if (std::abs(h.run.wav[i] - want) > 1 && ++wrong <= 5) {
      ADD_FAILURE() << "sample " << i << " (" << i / 48'000.0 << " s): the WAV has " << h.run.wav[i]
                    << ", the trace makes it " << want;
    }
  }
  EXPECT_EQ(wrong, 0) << "samples that are not what the trace played";
}

TEST_P(RunSound, IsWhatItsTracePlayedSampleForSample) {
  expect_what_the_trace_played(heard());
}

TEST_P(RunSound, NeverStepsFurtherWhereASoundIsCutThanInsideItsClips) {
  const Heard h = heard();
  ASSERT_FALSE(h.run.wav.empty());
  const auto size = static_cast<std::int64_t>(h.run.wav.size());
  for (const Cut& cut : h.rebuilt.cuts) {
    int step = 0;
    for (std::int64_t i = std::max<std::int64_t>(cut.at, 1);
         i < std::min(cut.at + kFadeWindow, size); ++i) {
      step = std::max(step, std::abs(h.run.wav[i] - h.run.wav[i - 1]));
    }
    EXPECT_LE(step, cut.largest_step * 32767 + 1) << "a click where a sound is cut at sample "
                                                  << cut.at << " (" << cut.at / 48'000.0 << " s)";
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, RunSound,
                         ::testing::Values("restart_next_frame", "restart_same_frame",
                                           "close_deck_twice", "scene_change_mid_line", "gun_busy",
                                           "ten_cards"));

// A pack at 44.1 kHz of every clip a script plays (sox makes it from the made clips): ten cards
// want twenty clips in one frame, each resampled on the spot while the decoder works through the
// scene's others, and every play still sounds from its own sample.
class RunSoundFromAPack : public RunSound {};

TEST_P(RunSoundFromAPack, IsWhatItsTracePlayedSampleForSample) {
  const std::string script = std::string(GetParam()) + ".txt";
  const RunHeard made = run_unlimited(script);
  const fs::path pack =
      fs::temp_directory_path() / ("toydeck-rebuild-pack-" + std::to_string(::getpid()));
  std::size_t clips = 0;
  for (const nlohmann::json& event : made.trace) {
    if (event.at("ev") != "voice") continue;
    const std::string clip = event.at("clip");
    if (fs::exists(pack / clip)) continue;
    fs::create_directories((pack / clip).parent_path());
    const std::string sox = "sox '" + (fs::path(TOYDECK_CLIP_FOLDER) / clip).string() +
                            "' -r 44100 '" + (pack / clip).string() + "' 2>/dev/null";
    if (std::system(sox.c_str()) != 0) GTEST_SKIP() << "sox cannot resample here";
    ++clips;
  }
  ASSERT_GT(clips, 0u);
  Heard h{run_unlimited(script, pack), {}};
  Clips decoded(pack);
  h.rebuilt = rebuild(h.run.trace, h.run.wav.size(), decoded);
  expect_what_the_trace_played(h);
  fs::remove_all(pack);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RunSoundFromAPack,
                         ::testing::Values("ten_cards", "restart_next_frame", "gun_busy"));

}  // namespace
