// SPDX-License-Identifier: MIT
#pragma once
// Who speaks a spoken clip. A voice is always an espeak-ng voice (name, pitch, speed); it may
// also name a Festival voice, which then speaks instead wherever Festival is installed, tuned as
// the character (`tuning`: pitch, range and vocal tract in the voice's model, and the speaking
// rate; see hts_voice_tuning.h), its speech then shaped by the voice's own `shift` chain before
// the clip's chain.
#include <string>
#include <string_view>

#include "tools/clipgen/hts_voice_tuning.h"
#include "tools/clipgen/sox_chain.h"
#include "tools/clipgen/yaml_file.h"

namespace toydeck::clipgen {

// The speech engines a build may have; espeak-ng is always there.
enum class SpeechEngine { Festival, EspeakNg };

struct Voice {
  std::string character =
      "own";             // the voice's name in its recipe file ("caller"), "own" if written out
  std::string name;      // espeak-ng voice, with an optional variant: "en-us+m3"
  int pitch = 50;        // 0-99
  int speed = 175;       // words per minute
  std::string festival;  // Festival voice ("cmu_us_slt_arctic_hts"), empty for none
  HtsTuning tuning;      // Festival only: the character in the voice's model
  double rate = 1;       // Festival only: speaking rate, 1 the voice's own, 1.2 a fifth faster
  SoxChain shift;        // after Festival's speech only
};

// The tuning as the manifest carries it: "pitch=-7 range=1.2 rate=1.1", with "alpha=0.5" if set.
std::string tuning_words(const Voice& voice);

// Reads {voice, pitch, speed[, festival, tuning, shift]}, `tuning` being {pitch (semitones,
// -12 to 12), range (0.25 to 3), rate (0.5 to 2), alpha (0.3 to 0.6)}, each optional; a voice name
// must be letters, digits and
// - + _ and must not start with "-", so that it cannot be read as an option; a Festival voice
// name is letters, digits and _ only, as it is spoken to Festival inside "(voice_NAME)".
Voice read_voice(const YamlFile& file, const Node& map);

// Empty when `text` can stand in one manifest field, else why it cannot. A text may start with
// "-": the clip maker passes it after "--".
std::string spoken_text_fault(std::string_view text);

}  // namespace toydeck::clipgen
