#pragma once
// What espeak-ng is told for a spoken clip: the voice settings and the text.
#include <string>
#include <string_view>

#include "tools/clipgen/yaml_file.h"

namespace toydeck::clipgen {

struct Voice {
  std::string name;  // espeak-ng voice, with an optional variant: "en-us+m3"
  int pitch = 50;    // 0-99
  int speed = 175;   // words per minute
};

// Reads {voice, pitch, speed}; the voice name must be letters, digits and - + _ and must not
// start with "-", so that it cannot be read as an option.
Voice read_voice(const YamlFile& file, const YAML::Node& map);

// Empty when `text` can stand in one manifest field, else why it cannot. A text may start with
// "-": the clip maker passes it after "--".
std::string spoken_text_fault(std::string_view text);

}  // namespace toydeck::clipgen
