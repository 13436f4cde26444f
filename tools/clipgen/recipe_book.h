// SPDX-License-Identifier: MIT
#pragma once
// One sound-recipe file (scenes/sounds/<device>.yaml): named voices and effect chains, the chains
// that open every spoken clip and finish every clip, the fixed clips by object name and the rules
// for per-card lines.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/clipgen/sox_chain.h"
#include "tools/clipgen/speech.h"
#include "tools/clipgen/yaml_file.h"

namespace toydeck::clipgen {

// A clip with a fixed recipe: spoken (text, voice, then the chain) or made by sox alone.
struct FixedRecipe {
  bool spoken = false;
  std::string text;
  Voice voice;
  SoxChain chain;  // the file's opening chain if spoken, its own, the file's finishing chain
};

// The lines of one kind of card: the texts are templates with one placeholder ("{name}!"),
// taken in turn card by card.
class LineRecipe {
 public:
  Voice voice;
  SoxChain chain;  // the file's opening chain, the rule's own, the file's finishing chain

  // The text for the card's `turn`-th line of this kind, with `{placeholder}` filled by `value`.
  // Fails at the template if it holds another placeholder or the result cannot be spoken.
  std::string text(std::size_t turn, std::string_view placeholder, std::string_view value) const;

 private:
  friend class RecipeBook;
  std::vector<std::string> templates_;
  std::vector<std::string> where_;  // "file:line" of each template
};

class RecipeBook {
 public:
  static RecipeBook read(const YamlFile& file);

  // The fixed recipes, by object name, checked to be exactly `names`: fails if one is missing,
  // or if the file has a fixed recipe by another name (a misspelt object name would make a clip
  // nobody plays).
  const std::map<std::string, FixedRecipe, std::less<>>& fixed(
      std::span<const std::string> names) const;

  // The line rule for `kind` ("Hero", "block", ...); `needed_by` names the card for the error.
  const LineRecipe& lines(std::string_view kind, std::string_view needed_by) const;

 private:
  std::string fixed_where_, lines_where_;
  std::map<std::string, FixedRecipe, std::less<>> fixed_;
  std::map<std::string, std::string, std::less<>> fixed_key_where_;
  std::map<std::string, LineRecipe, std::less<>> lines_;
};

}  // namespace toydeck::clipgen
