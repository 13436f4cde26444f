// SPDX-License-Identifier: MIT
#pragma once
// Who speaks a spoken clip. A voice is always an espeak-ng voice (name, pitch, speed); it may
// also name a Festival voice, which then speaks instead wherever Festival is installed, its
// speech shaped by the voice's own `shift` chain (pitch, tempo) before the clip's chain.
#include <string>
#include <string_view>

#include "tools/clipgen/sox_chain.h"
#include "tools/clipgen/yaml_file.h"

namespace toydeck::clipgen {

// The speech engines a build may have; espeak-ng is always there.
enum class SpeechEngine { Festival, EspeakNg };

struct Voice {
  std::string name;      // espeak-ng voice, with an optional variant: "en-us+m3"
  int pitch = 50;        // 0-99
  int speed = 175;       // words per minute
  std::string festival;  // Festival voice ("cmu_us_slt_arctic_hts"), empty for none
  SoxChain shift;        // after Festival's speech only: what gives the voice its character
};

// Reads {voice, pitch, speed[, festival, shift]}; a voice name must be letters, digits and
// - + _ and must not start with "-", so that it cannot be read as an option; a Festival voice
// name is letters, digits and _ only, as it is spoken to Festival inside "(voice_NAME)".
Voice read_voice(const YamlFile& file, const Node& map);

// Empty when `text` can stand in one manifest field, else why it cannot. A text may start with
// "-": the clip maker passes it after "--".
std::string spoken_text_fault(std::string_view text);

}  // namespace toydeck::clipgen
