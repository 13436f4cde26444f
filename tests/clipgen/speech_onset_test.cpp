// SPDX-License-Identifier: MIT
// Where a spoken clip is made to start: at its speech, judged against its own peak, so a quiet
// clip and a loud one start alike and the engine's noise floor before the speech is cut.
#include <gtest/gtest.h>

#include <vector>

#include "tools/clipgen/speech_onset.h"

namespace toydeck::clipgen {
namespace {

// `lead` samples of a faint hum (-60 dB), then speech at `level` for 100 samples.
std::vector<float> clip(std::size_t lead, float level) {
  std::vector<float> samples(lead + 100, 0.0f);
  for (std::size_t i = 0; i < lead; ++i) samples[i] = (i % 2 ? 1e-3f : -1e-3f) * level;
  for (std::size_t i = lead; i < samples.size(); ++i) samples[i] = (i % 2 ? level : -level);
  return samples;
}

TEST(SpeechOnset, StartsALeadInBeforeTheSpeechWhateverItsLevel) {
  struct Case {
    std::vector<float> samples;
    std::size_t lead_in, start;
  } cases[] = {
      {clip(1000, 0.5f), 240, 760},    // the hum is cut, the lead-in kept
      {clip(1000, 0.005f), 240, 760},  // a quiet clip the same: the threshold follows the peak
      {clip(100, 0.5f), 240, 0},       // speech sooner than the lead-in: the clip stays whole
      {clip(0, 0.5f), 0, 0},
      {std::vector<float>(500, 0.0f), 240, 0},  // silence has no speech to start at
      {{}, 240, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(speech_onset(c.samples, -40, c.lead_in), c.start) << c.samples.size() << " samples";
  }
}

TEST(SpeechOnset, KeepsASoftStartWithinTheThreshold) {
  std::vector<float> samples = clip(1000, 0.5f);
  samples[600] = 0.5f * 0.02f;  // a soft first consonant at -34 dB: speech already
  EXPECT_EQ(speech_onset(samples, -40, 240), 360u);
}

}  // namespace
}  // namespace toydeck::clipgen
