// SPDX-License-Identifier: MIT
// The clips the build made (its clip folder and manifest), as a listener meets them: each starts
// and ends at silence, a spoken clip's speech starts at once and carries no slow drift, a loop
// steps across its seam no more than a sample step of its own, no clip comes near full scale,
// the title calls, lines and effects are equally loud, and a line of two sentences pauses
// between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/wav_file.h"
#include "tools/clipgen/loudness.h"

namespace toydeck::clipgen {
namespace {

using test_support::read_wav;
using test_support::WavFile;

const std::filesystem::path clip_folder = TOYDECK_CLIP_FOLDER;

// 2 % of full scale (-34 dBFS): under it, a first or last sample makes no click. A loop ends one
// sample step short of its start, about that much for a 330 Hz tone.
constexpr float edge_threshold = 0.02f;
// A loop steps across its seam by no more than that.
constexpr float seam_threshold = edge_threshold;
constexpr double loudness_spread_lu = 1.5;  // each clip within this of the median
// A spoken clip is heard at once: within 10 ms its speech comes within 40 dB of its peak (the
// speech engines lead with tens of milliseconds of near-silence, a call then sounds late).
constexpr double onset_below_peak_db = -40;
constexpr std::size_t onset_within = 480;  // 10 ms at 48 kHz
// What a spoken clip carries below 20 Hz (the engine's slow drift) stays under this.
constexpr double drift_ceiling_dbfs = -40;

struct MadeClip {
  std::string path, kind;  // kind as in the manifest: festival, espeak-ng, sox, loop
  std::string text;        // what a Festival line says
  WavFile wav;
};

// The tab-separated fields of a manifest line.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  for (std::size_t at = 0;;) {
    const std::size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab - at));
    if (tab == std::string::npos) return fields;
    at = tab + 1;
  }
}

// Every clip of the manifest, read; empty (and a skip) when the build made no clips.
std::vector<MadeClip> made_clips() {
  std::ifstream manifest(clip_folder / "manifest.tsv");
  std::vector<MadeClip> clips;
  for (std::string line; std::getline(manifest, line);) {
    const std::vector<std::string> field = fields_of(line);
    const std::string& path = field[0];
    const std::string kind = field.size() > 1 ? field[1] : "";
    const std::string text = kind == "festival" && field.size() > 3 ? field[3] : "";
    auto wav = read_wav(clip_folder / path);
    EXPECT_TRUE(wav) << path << " is missing or no WAV";
    if (wav) clips.push_back({path, kind, text, std::move(*wav)});
  }
  return clips;
}

std::string family_of(const MadeClip& clip) {
  if (clip.kind == "sox" || clip.kind == "loop") return "effects";
  if (clip.path.ends_with("Call.wav")) return "calls";
  if (clip.path.ends_with("_DJ.wav")) return "finale lines";
  return "card lines";
}

bool spoken(const MadeClip& clip) {
  return clip.kind == "festival" || clip.kind == "espeak-ng";
}

// The largest excursion of `samples` below about 20 Hz: four one-pole low-passes at 15 Hz in a
// row (at 100 Hz and above, speech is 65 dB down).
double drift_dbfs(const std::vector<float>& samples) {
  const double pole = std::exp(-2 * 3.14159265358979 * 15.0 / 48000.0);
  double stage[4] = {0, 0, 0, 0}, largest = 0;
  for (const float s : samples) {
    double x = s;
    for (double& y : stage) x = y = (1 - pole) * x + pole * y;
    largest = std::max(largest, std::abs(x));
  }
  return 20 * std::log10(std::max(largest, 1e-9));
}

class MadeClips : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(clip_folder / "manifest.tsv")) {
      GTEST_SKIP() << "this build makes no clips";
    }
    clips = made_clips();
    ASSERT_FALSE(clips.empty());
  }
  std::vector<MadeClip> clips;
};

TEST_F(MadeClips, AreInTheClipFormatAndLeaveHeadroom) {
  for (const MadeClip& clip : clips) {
    EXPECT_EQ(clip.wav.sample_rate, 48000) << clip.path;
    EXPECT_EQ(clip.wav.channels, 1) << clip.path;
    EXPECT_EQ(clip.wav.bits, 16) << clip.path;
    EXPECT_LT(clip.wav.seconds, 4.0) << clip.path << " is long for a clip";
    EXPECT_LE(20 * std::log10(clip.wav.peak), -0.9) << clip.path;
    EXPECT_GT(20 * std::log10(clip.wav.peak), -20.0) << clip.path << " is nearly silent";
  }
}

TEST_F(MadeClips, StartAndEndAtSilenceAndLoopWithoutAStep) {
  for (const MadeClip& clip : clips) {
    const std::vector<float>& s = clip.wav.samples;
    ASSERT_GE(s.size(), 2u) << clip.path;
    EXPECT_LE(std::abs(s.front()), edge_threshold) << clip.path << " starts with a click";
    EXPECT_LE(std::abs(s.back()), edge_threshold) << clip.path << " ends with a click";
    if (clip.kind == "loop") {
      EXPECT_LE(std::abs(s.front() - s.back()), seam_threshold) << clip.path << ": seam";
    }
  }
}

TEST_F(MadeClips, SpeechStartsAtOnceWithoutDrift) {
  for (const MadeClip& clip : clips) {
    if (!spoken(clip)) continue;
    const std::vector<float>& s = clip.wav.samples;
    const float audible =
        static_cast<float>(clip.wav.peak * std::pow(10, onset_below_peak_db / 20));
    const auto first =
        std::find_if(s.begin(), s.end(), [&](float x) { return std::abs(x) >= audible; });
    EXPECT_LE(first - s.begin(), static_cast<std::ptrdiff_t>(onset_within))
        << clip.path << " is silent for " << (first - s.begin()) / 48.0 << " ms before its speech";
    EXPECT_LE(drift_dbfs(s), drift_ceiling_dbfs) << clip.path << " drifts below 20 Hz";
  }
}

// "Vega Vortex! Maximum blast!" is two sentences, and a speaker pauses between them; spoken as
// one utterance the two ran together, and a listener (the recogniser) heard a word in the join.
// Somewhere between its first and last loud moment such a line is quiet, 40 dB under its peak,
// for 150 ms or more (as one utterance, 22 of the 47 such lines paused less, down to not at all;
// a sentence an utterance, 180 ms at the least).
TEST_F(MadeClips, ALineOfTwoSentencesPausesBetweenThem) {
  constexpr std::size_t window = 480;  // 10 ms
  int lines = 0;
  for (const MadeClip& clip : clips) {
    const std::size_t end = clip.text.find_first_of(".!?");
    if (end == std::string::npos || clip.text.find_first_not_of(" .!?", end) == std::string::npos)
      continue;
    ++lines;
    std::vector<double> level;  // each window's RMS against the peak, in dB
    const std::vector<float>& s = clip.wav.samples;
    for (std::size_t at = 0; at + window <= s.size(); at += window) {
      double sum = 0;
      for (std::size_t i = at; i < at + window; ++i) sum += double{s[i]} * s[i];
      level.push_back(20 * std::log10(std::sqrt(sum / window) / clip.wav.peak + 1e-9));
    }
    const auto loud = [](double db) { return db > -20; };
    const auto first = std::find_if(level.begin(), level.end(), loud);
    const auto last = std::find_if(level.rbegin(), level.rend(), loud).base();
    std::size_t longest = 0, quiet = 0;
    for (auto it = first; it < last; ++it)
      longest = std::max(longest, quiet = *it < -40 ? quiet + 1 : 0);
    EXPECT_GE(longest * 10, 150u) << clip.path << " (\"" << clip.text << "\") pauses at most "
                                  << longest * 10 << " ms";
  }
  if (lines == 0) GTEST_SKIP() << "no Festival line of two sentences in this build";
}

TEST_F(MadeClips, CallsLinesAndEffectsAreEquallyLoud) {
  std::vector<std::pair<double, std::string>> loudness;  // LUFS, path
  for (const MadeClip& clip : clips) {
    const std::optional<double> lufs = integrated_loudness(clip.wav.samples, 48000);
    if (clip.wav.seconds >= 0.4) {
      ASSERT_TRUE(lufs) << clip.path;
    }
    if (lufs) loudness.emplace_back(*lufs, family_of(clip) + " " + clip.path);
  }
  ASSERT_GT(loudness.size(), 300u);  // all but the UI click are long enough to measure
  std::sort(loudness.begin(), loudness.end());
  const double median = loudness[loudness.size() / 2].first;
  EXPECT_GE(loudness.front().first, median - loudness_spread_lu) << loudness.front().second;
  EXPECT_LE(loudness.back().first, median + loudness_spread_lu) << loudness.back().second;
}

}  // namespace
}  // namespace toydeck::clipgen
