// SPDX-License-Identifier: MIT
#include "tools/clipgen/gun_clips.h"

#include <algorithm>
#include <map>
#include <string>

#include "gun/gun_roster.h"

namespace toydeck::clipgen {

namespace {

// A `_DJ` keyed by a name ("Tavrin") rather than a row code has no card to name: its text is a
// fixed recipe.
bool is_named_line(const gun::GunVoiceSource& source) {
  return source.is_dj && !gun::find_gun_row(source.key);
}

// The calls and loops, which open the gun's clips in this order.
std::vector<std::string> call_and_loop_names() {
  std::vector<std::string> names;
  for (std::string_view call : gun::gun_call_names) names.emplace_back(call);
  for (std::string_view loop : gun::gun_loop_names) names.emplace_back(loop);
  return names;
}

}  // namespace

std::vector<Clip> gun_clips(const NameTable& cards, const RecipeBook& recipes) {
  const std::vector<std::string> calls_and_loops = call_and_loop_names();
  std::vector<std::string> fixed = calls_and_loops;
  for (const gun::GunVoiceSource& source : gun::voice_sources) {
    if (is_named_line(source)) fixed.push_back(gun::object_name(source));
  }
  const auto& fixed_recipes = recipes.fixed(fixed);

  std::vector<Clip> clips;
  for (const std::string& name : calls_and_loops) {
    const bool loops = std::find(gun::gun_loop_names.begin(), gun::gun_loop_names.end(), name) !=
                       gun::gun_loop_names.end();
    clips.push_back(fixed_clip("gun", name, fixed_recipes.find(name)->second,
                               loops ? Playing::Looping : Playing::Once));
  }

  std::map<std::string, std::size_t> turns;  // lines made so far, by rule
  for (const gun::GunVoiceSource& source : gun::voice_sources) {
    const std::string object = gun::object_name(source);
    if (is_named_line(source)) {
      clips.push_back(fixed_clip("gun", object, fixed_recipes.find(object)->second));
      continue;
    }
    const std::string code(source.key);
    const std::string kind =
        source.is_dj ? "group"
                     : std::string(gun::to_string(gun::gun_roster[source.row_index].kind));
    const LineRecipe& rule = recipes.lines(kind, object);
    const std::string_view placeholder = source.is_dj ? "hero" : "name";
    clips.push_back(
        line_clip("gun", object, rule, rule.text(turns[kind]++, placeholder, cards.of(code))));
  }
  return clips;
}

}  // namespace toydeck::clipgen
