// SPDX-License-Identifier: MIT
// Retuning an HTS voice model: the pitch moves and spreads in the log F0 stream only, the vocal
// tract's all-pass constant is replaced in the header, everything else stays byte for byte; a
// file that is not such a model, or a bad tuning word, is refused with the reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/clipgen/hts_voice_tuning.h"

namespace toydeck::clipgen {
namespace {

std::string words(const std::vector<float>& floats, const std::vector<int>& ints = {}) {
  std::string bytes;
  for (const int i : ints) bytes.append(reinterpret_cast<const char*>(&i), 4);
  for (const float f : floats) bytes.append(reinterpret_cast<const char*>(&f), 4);
  return bytes;
}

// A two-state model: a spectrum block (8 bytes, left alone), then two log F0 pdfs (a voiced one
// at log 200 Hz with deltas, an unvoiced one) and one global-variance pdf.
struct Model {
  std::string spectrum = words({1.5f, -2.5f});
  std::string lf0 = words({std::log(200.0f), 0.1f, 0.2f, 0.01f, 0.02f, 0.03f, 1.0f,
                           std::log(100.0f), 0.0f, 0.0f, 0.04f, 0.05f, 0.06f, 0.0f},
                          {1, 1});
  std::string variance = words({0.008f, 1e-5f}, {1});
  std::string alpha_option = "OPTION[MCP]:ALPHA=0.45\n";

  std::string text() const {
    const std::size_t lf0_at = spectrum.size(), variance_at = lf0_at + lf0.size();
    return "[GLOBAL]\nHTS_VOICE_VERSION:1.0\nNUM_STATES:2\n[STREAM]\nVECTOR_LENGTH[LF0]:1\n"
           "IS_MSD[LF0]:1\nNUM_WINDOWS[LF0]:3\n" +
           alpha_option + "[POSITION]\nSTREAM_PDF[LF0]:" + std::to_string(lf0_at) + "-" +
           std::to_string(variance_at - 1) + "\nGV_PDF[LF0]:" + std::to_string(variance_at) + "-" +
           std::to_string(variance_at + variance.size() - 1) + "\n[DATA]\n" + spectrum + lf0 +
           variance;
  }
};

// The float at byte `at` of the data.
float data_float(const std::string& model, std::size_t at) {
  float value;
  std::memcpy(&value, model.data() + model.find("[DATA]\n") + 7 + at, 4);
  return value;
}

TEST(HtsVoiceTuning, MovesAndSpreadsThePitchAndSetsTheTract) {
  const Model model;
  const std::string tuned =
      tuned_hts_voice(model.text(), {.semitones = 12, .range = 2, .alpha = 0.5});
  const std::size_t voiced = 8 + 8, unvoiced = voiced + 28, variance = unvoiced + 28 + 4;
  // The voiced state's mean is the voices's centre: an octave up, the deltas twice as large.
  EXPECT_NEAR(std::exp(data_float(tuned, voiced)), 400.0, 1e-2);
  EXPECT_FLOAT_EQ(data_float(tuned, voiced + 4), 0.2f);
  EXPECT_FLOAT_EQ(data_float(tuned, voiced + 8), 0.4f);
  EXPECT_FLOAT_EQ(data_float(tuned, voiced + 12), 0.04f);  // variances by range squared
  EXPECT_FLOAT_EQ(data_float(tuned, voiced + 24), 1.0f);   // voicing kept
  // The other state, an octave below the centre, is now two octaves below it, then one up.
  EXPECT_NEAR(std::exp(data_float(tuned, unvoiced)), 100.0, 1e-2);
  EXPECT_FLOAT_EQ(data_float(tuned, variance), 0.032f);
  EXPECT_FLOAT_EQ(data_float(tuned, variance + 4), 16e-5f);
  EXPECT_EQ(tuned.substr(tuned.find("[DATA]\n") + 7, 8), model.spectrum);
  EXPECT_NE(tuned.find("OPTION[MCP]:ALPHA=0.5000\n"), std::string::npos);

  // Untuned, the model comes back as it was.
  EXPECT_EQ(tuned_hts_voice(model.text(), {}), model.text());
}

TEST(HtsVoiceTuning, RefusesWhatItCannotTune) {
  Model short_block, no_alpha, wrong_count;
  short_block.variance.resize(6);
  no_alpha.alpha_option = "OPTION[MCP]:GAMMA=0\n";
  wrong_count.lf0.replace(0, 4, words({}, {2}));
  const struct {
    std::string model;
    HtsTuning tuning;
    std::string reason;
  } cases[] = {
      {"", {}, "no [GLOBAL] header"},
      {"[GLOBAL]\nHTS_VOICE_VERSION:1.0\n[DATA]\n", {}, "the header has no IS_MSD[LF0]"},
      {short_block.text(), {}, "GV_PDF[LF0] is not"},
      {wrong_count.text(), {}, "STREAM_PDF[LF0] is not 3 pdfs of 7 values"},
      {no_alpha.text(), {.alpha = 0.5}, "no MCP ALPHA option"},
  };
  for (const auto& c : cases) {
    try {
      tuned_hts_voice(c.model, c.tuning);
      ADD_FAILURE() << "accepted a model that should fail with " << c.reason;
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << refused.what();
    }
  }
}

TEST(HtsVoiceTuning, ReadsTheManifestsTuningWords) {
  const HtsTuning tuning = read_hts_tuning("pitch=-7.5 range=1.25 rate=1.1 alpha=0.5");
  EXPECT_DOUBLE_EQ(tuning.semitones, -7.5);
  EXPECT_DOUBLE_EQ(tuning.range, 1.25);
  EXPECT_DOUBLE_EQ(tuning.alpha.value_or(0), 0.5);
  for (const char* bad : {"pitch=x", "range=0", "alpha=1", "pitch", "tract=0.5"}) {
    EXPECT_THROW(read_hts_tuning(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace toydeck::clipgen
