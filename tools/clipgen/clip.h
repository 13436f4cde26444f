#pragma once
// One clip of the manifest and its manifest line.
//
// A line is tab-separated: the clip's path below the clip folder, its kind, then
//   speak: voice, pitch, speed, text, chain   espeak-ng speaks the text, sox applies the chain
//   sox:   chain                              sox makes the clip from nothing (synth first)
// The chain is the sox effect words separated by single spaces; no word holds a space.
#include <string>
#include <string_view>
#include <vector>

#include "tools/clipgen/recipe_book.h"

namespace toydeck::clipgen {

enum class ClipKind { Speak, Sox };

struct Clip {
  std::string path;  // "belt/T01.01_Sound.wav"
  ClipKind kind = ClipKind::Sox;
  Voice voice;       // speak only
  std::string text;  // speak only
  SoxChain chain;
};

// The clip `folder`/`object`.wav made by a fixed recipe.
Clip fixed_clip(std::string_view folder, std::string_view object, const FixedRecipe& recipe);

// A spoken clip `folder`/`object`.wav saying `text` with a line rule's voice and chain.
Clip line_clip(std::string_view folder, std::string_view object, const LineRecipe& rule,
               std::string text);

// The clip's manifest line, without the line break.
std::string manifest_line(const Clip& clip);

}  // namespace toydeck::clipgen
