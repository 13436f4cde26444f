// SPDX-License-Identifier: MIT
#pragma once
// A Festival HTS voice retuned as a character: its speaking pitch moved, its pitch range widened or
// narrowed and its vocal tract made longer or shorter, all in the voice's own model, so that the
// formants stay where a speaker of that pitch and size has them (sox `pitch` moves them too,
// which is what makes a shifted voice sound like tape played slow or fast).
//
// The model file (.htsvoice, version 1.0) is a text header ending in "[DATA]\n" and the binary
// data it points into. What is changed:
//   - the log F0 stream's means: statics move by the pitch shift and spread about the voice's
//     mean by the range; deltas and variances scale with the range (and its square);
//   - the log F0 global variance, which sets how far an utterance's pitch swings: by range²;
//   - the spectrum's all-pass constant (OPTION[MCP]:ALPHA=): above the voice's own, a longer
//     tract (lower formants, a bigger speaker), below it a shorter one.
#include <optional>
#include <string>
#include <string_view>

namespace toydeck::clipgen {

struct HtsTuning {
  double semitones = 0;         // mean pitch, up (+) or down (-)
  double range = 1;             // pitch swing about the mean: 1 keeps it, 2 doubles it
  std::optional<double> alpha;  // all-pass constant; the voice's own when empty
};

// The tuning words of a manifest line ("pitch=-7 range=1.2 rate=1.1 alpha=0.50"), rate ignored
// (Festival applies it); throws std::invalid_argument naming a bad word.
HtsTuning read_hts_tuning(std::string_view words);

// `model` (a whole .htsvoice file) retuned; throws std::invalid_argument if it is not one this
// understands (the message says what is wrong).
std::string tuned_hts_voice(std::string_view model, const HtsTuning& tuning);

}  // namespace toydeck::clipgen
