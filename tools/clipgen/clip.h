// SPDX-License-Identifier: MIT
#pragma once
// One clip of the manifest and its manifest line.
//
// A line is tab-separated: the clip's path below the clip folder, its kind, then
//   festival:  voice, text, chain, character, tuning
//              Festival speaks the text with the voice tuned (speech.h), sox applies the chain
//   espeak-ng: voice, pitch, speed, text, chain, character
//              espeak-ng speaks it, sox applies the chain
//   sox:       chain                             sox makes the clip from nothing (synth first)
//   loop:      chain                             the same, for a clip that is played looping
// Every clip but a loop gets a few milliseconds of fade at both ends, so that it starts and
// ends at silence; a loop must do that by itself (its seam is heard on every lap).
// The character is the voice's name in its recipe file, which tells the voice families apart.
// The chain is the sox effect words separated by single spaces; no word holds a space.
#include <string>
#include <string_view>
#include <vector>

#include "tools/clipgen/recipe_book.h"

namespace toydeck::clipgen {

enum class ClipKind { Speak, Sox, Loop };

struct Clip {
  std::string path;  // "belt/T01.01_Sound.wav"
  ClipKind kind = ClipKind::Sox;
  Voice voice;       // speak only
  std::string text;  // speak only
  SoxChain chain;
};

enum class Playing { Once, Looping };

// The clip `folder`/`object`.wav made by a fixed recipe, played once or looping.
Clip fixed_clip(std::string_view folder, std::string_view object, const FixedRecipe& recipe,
                Playing playing = Playing::Once);

// A spoken clip `folder`/`object`.wav saying `text` with a line rule's voice and chain.
Clip line_clip(std::string_view folder, std::string_view object, const LineRecipe& rule,
               std::string text);

// The clip's manifest line, without the line break. A spoken clip whose voice names a Festival
// voice is spoken by Festival if the build has it (`engine`), else by espeak-ng.
std::string manifest_line(const Clip& clip, SpeechEngine engine);

}  // namespace toydeck::clipgen
