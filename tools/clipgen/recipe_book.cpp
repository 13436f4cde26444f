// SPDX-License-Identifier: MIT
#include "tools/clipgen/recipe_book.h"

#include <algorithm>

namespace toydeck::clipgen {

namespace {

// The named voices and chains of a file, and the chains that open and close its clips.
struct Shared {
  std::map<std::string, Voice, std::less<>> voices;
  std::map<std::string, SoxChain, std::less<>> chains;
  SoxChain start;   // before a spoken clip's own chain
  SoxChain finish;  // after every clip's own chain
};

// Named voices and chains are collected before any clip is read, since clips refer to them by
// name. `voices`, `chains` and `start` may be absent and then stay empty; `finish` is required.
Shared read_shared(const YamlFile& file) {
  const Node& root = file.root();
  Shared shared;
  if (root.find("voices")) {
    for (const MapEntry& entry : file.map_at(root, "voices").entries) {
      // The name stands in the manifest as one field.
      const std::string& name = entry.key;
      // all_of is true for an empty string, so emptiness is tested separately.
      const bool word = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
      });
      if (!word) file.fail(entry.key_at, "a voice name must be letters, digits, _ and -");
      Voice voice = read_voice(file, entry.value);
      // Replaces the default "own", which stays on voices written out inside a clip.
      voice.character = name;
      shared.voices[name] = std::move(voice);
    }
  }
  if (root.find("chains")) {
    for (const MapEntry& entry : file.map_at(root, "chains").entries) {
      shared.chains[entry.key] = read_sox_chain(file, entry.value);
    }
  }
  if (const Node* start = root.find("start")) shared.start = read_sox_chain(file, *start);
  shared.finish = read_sox_chain(file, file.at(root, "finish"));
  return shared;
}

// `voice:` is the name of a voice of the file, or a voice written out.
Voice voice_of(const YamlFile& file, const Shared& shared, const Node& node) {
  // A scalar is looked up as a name and anything else is read as a voice definition, so a voice
  // written out goes through the same checks as a named one.
  if (!node.is_scalar()) return read_voice(file, node);
  const auto found = shared.voices.find(node.text);
  if (found == shared.voices.end()) file.fail(node, "no voice named \"" + node.text + "\"");
  return found->second;
}

// Decides whether the file's `start` chain is put in front: BySpeech gets it, BySox does not.
enum class Made { BySpeech, BySox };

// A clip's whole chain: `start` first if it is spoken, then its own chain, then `finish`. Its own
// chain (`chain:` or `sox:`, absent for none) names a chain of the file or is written out.
SoxChain chain_of(const YamlFile& file, const Shared& shared, const Node* node, Made made) {
  // With start [highpass 80], own [reverb 30] and finish [gain -1], a spoken clip gets "highpass
  // 80 reverb 30 gain -1" and a sox clip "reverb 30 gain -1".
  SoxChain chain = made == Made::BySpeech ? shared.start : SoxChain{};
  SoxChain own;
  if (node && node->is_scalar()) {
    const auto found = shared.chains.find(node->text);
    if (found == shared.chains.end()) file.fail(*node, "no chain named \"" + node->text + "\"");
    own = found->second;
  } else if (node) {
    own = read_sox_chain(file, *node);
  }
  chain.insert(chain.end(), own.begin(), own.end());
  chain.insert(chain.end(), shared.finish.begin(), shared.finish.end());
  return chain;
}

// The presence of `sox` picks the kind of clip. only_keys then refuses keys of the other kind, so
// a clip with both `sox` and `say` fails instead of having one of them ignored.
FixedRecipe read_fixed(const YamlFile& file, const Shared& shared, const Node& map) {
  if (!map.is_map()) file.fail(map, "a fixed clip must be {say, voice, chain} or {sox}");
  FixedRecipe recipe;
  if (const Node* sox = map.find("sox")) {
    file.only_keys(map, {"sox"});
    recipe.chain = chain_of(file, shared, sox, Made::BySox);
    // A sox clip has no speech as input, so its first effect has to generate the sound. No `start`
    // chain is prepended for BySox, so front() is the clip's own first word, or that of `finish`
    // if its own chain is empty.
    if (recipe.chain.empty() || recipe.chain.front() != "synth") {
      file.fail(map, "a sox clip's chain must start with synth");
    }
    return recipe;
  }
  file.only_keys(map, {"say", "voice", "chain"});
  recipe.spoken = true;
  const Node& say = file.at(map, "say");
  recipe.text = file.text(say, "say");
  if (const std::string fault = spoken_text_fault(recipe.text); !fault.empty()) {
    file.fail(say, fault);
  }
  recipe.voice = voice_of(file, shared, file.at(map, "voice"));
  // find gives null when `chain` is absent, and chain_of then joins just `start` and `finish`.
  recipe.chain = chain_of(file, shared, map.find("chain"), Made::BySpeech);
  return recipe;
}

}  // namespace

std::string LineRecipe::text(std::size_t turn, std::string_view placeholder,
                             std::string_view value) const {
  // Turns wrap around the list: with 3 templates, turn 4 picks index 1. RecipeBook::read refuses
  // an empty list, which keeps the divisor above zero.
  const std::size_t pick = turn % templates_.size();
  std::string text = templates_[pick];
  const std::string mark = "{" + std::string(placeholder) + "}";
  // The search goes on after the inserted value, so a value that itself contains the mark is not
  // filled again and the loop ends. In "{name}!" with "Blaze Knight", 6 characters at 0 are
  // replaced and the search resumes at 12, on the "!".
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    text.replace(at, mark.size(), value);
    at += value.size();
  }
  // A brace still present means another placeholder, a stray brace or a brace in the value. The
  // error quotes the unfilled template, which is the text to look for in the recipe file.
  if (text.find_first_of("{}") != std::string::npos) {
    throw InputError(where_[pick] + ": \"" + templates_[pick] +
                     "\": the only placeholder here is " + mark);
  }
  // Checked after filling, because the value's length counts towards the limit; a template may
  // pass with a short name and fail with a longer one.
  if (const std::string fault = spoken_text_fault(text); !fault.empty()) {
    throw InputError(where_[pick] + ": " + fault);
  }
  return text;
}

// `fixed` is required and `lines` is optional. Positions are stored as text next to the recipes,
// so fixed(), lines() and LineRecipe::text can still point into the file without holding the
// YamlFile.
RecipeBook RecipeBook::read(const YamlFile& file) {
  file.only_keys(file.root(), {"voices", "chains", "start", "finish", "fixed", "lines"});
  const Shared shared = read_shared(file);
  RecipeBook book;

  const Node& fixed = file.map_at(file.root(), "fixed");
  book.fixed_where_ = file.key_where(file.root(), "fixed");
  for (const MapEntry& entry : fixed.entries) {
    const std::string& name = entry.key;
    book.fixed_[name] = read_fixed(file, shared, entry.value);
    book.fixed_key_where_[name] = file.where(entry.key_at);
  }

  // Without a `lines` section, lines() reports a missing rule at the top of the file; with one,
  // this is overwritten by the position of its key.
  book.lines_where_ = file.where(file.root());
  if (!file.root().find("lines")) return book;
  const Node& lines = file.map_at(file.root(), "lines");
  book.lines_where_ = file.key_where(file.root(), "lines");
  for (const MapEntry& entry : lines.entries) {
    const Node& rule = entry.value;
    if (!rule.is_map()) file.fail(rule, "a line rule must be {voice, chain, say}");
    file.only_keys(rule, {"voice", "chain", "say"});
    LineRecipe recipe;
    recipe.voice = voice_of(file, shared, file.at(rule, "voice"));
    recipe.chain = chain_of(file, shared, rule.find("chain"), Made::BySpeech);
    const Node& say = file.at(rule, "say");
    if (!say.is_sequence() || say.items.empty()) file.fail(say, "say must be a list of texts");
    for (const Node& line : say.items) {
      // Both vectors grow together, so an index picked in LineRecipe::text gives a template and
      // its own position.
      recipe.templates_.push_back(file.text(line, "a line"));
      recipe.where_.push_back(file.where(line));
    }
    book.lines_[entry.key] = std::move(recipe);
  }
  return book;
}

// Unknown names are looked for first, so a misspelt "Helmm" is reported at its own key rather than
// as a missing "Helm" at the section. The map returned then has exactly the keys in `names`.
const std::map<std::string, FixedRecipe, std::less<>>& RecipeBook::fixed(
    std::span<const std::string> names) const {
  for (const auto& [name, where] : fixed_key_where_) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      throw InputError(where + ": \"" + name + "\" is not a sound object of this device");
    }
  }
  for (const std::string& name : names) {
    if (!fixed_.contains(name)) throw InputError(fixed_where_ + ": no recipe for " + name);
  }
  return fixed_;
}

// Kinds are checked on request, so a rule that no card asks for causes no error here.
const LineRecipe& RecipeBook::lines(std::string_view kind, std::string_view needed_by) const {
  const auto found = lines_.find(kind);
  if (found == lines_.end()) {
    throw InputError(lines_where_ + ": lines: no rule for " + std::string(kind) + " (needed by " +
                     std::string(needed_by) + ")");
  }
  return found->second;
}

}  // namespace toydeck::clipgen
