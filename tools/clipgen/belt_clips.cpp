// SPDX-License-Identifier: MIT
#include "tools/clipgen/belt_clips.h"

#include <array>
#include <map>
#include <string>

#include "belt/main_roster.h"

namespace toydeck::clipgen {

namespace {

using belt::TitleCall;

// The fixed clips in manifest order: the title calls as the belt's table names them, then the
// one effect sound that every effect object plays.
std::vector<std::string> fixed_names() {
  std::vector<std::string> names;
  for (int call = 0; call < 6; ++call) {
    names.emplace_back(belt::to_string(static_cast<TitleCall>(call)));
  }
  names.emplace_back("effect");
  return names;
}

// A title call's line-rule kind: "HeroCall" → "Hero".
std::string kind_of(TitleCall call) {
  const std::string_view name = belt::to_string(call);
  return std::string(name.substr(0, name.size() - std::string_view("Call").size()));
}

}  // namespace

std::vector<Clip> belt_clips(const BeltNames& names, const RecipeBook& recipes) {
  std::vector<Clip> clips;
  const std::vector<std::string> fixed = fixed_names();
  const auto& fixed_recipes = recipes.fixed(fixed);
  for (const std::string& name : fixed) {
    clips.push_back(fixed_clip("belt", name, fixed_recipes.find(name)->second));
  }

  std::map<std::string, std::size_t> turns;  // lines made so far, by rule
  for (const belt::VoiceSource& source : belt::voice_sources) {
    const std::string key(source.key);
    const std::string object = key + std::string(belt::voice_source_suffix(source));
    if (source.is_block_dj) {
      const LineRecipe& rule = recipes.lines("block", object);
      clips.push_back(line_clip("belt", object, rule,
                                rule.text(turns["block"]++, "hero", names.heroes.of(key))));
    } else {
      const std::string kind = kind_of(belt::main_roster[source.row_index].title_call);
      const LineRecipe& rule = recipes.lines(kind, object);
      clips.push_back(
          line_clip("belt", object, rule, rule.text(turns[kind]++, "name", names.cards.of(key))));
    }
  }
  return clips;
}

}  // namespace toydeck::clipgen
