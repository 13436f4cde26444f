// SPDX-License-Identifier: MIT
#include "engine/scene_file/check.h"

#include <limits>
#include <map>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/check_rules.h"
#include "engine/scene_file/list_rules.h"
#include "engine/scene_file/loader.h"

namespace toydeck::scene_file {

namespace {

// check_scene(), and into `links` the scenes the scene loads when it loaded.
std::vector<Problem> check_one(const SceneLoader& loader, const SceneListEntry& entry,
                               const SceneRule& rule, SceneLinks* links) {
  const SceneList& list = loader.list();
  const TypeRegistry& types = loader.types();
  const LoadOptions& options = loader.options();
  LoadResult loaded = loader.keeping_places().reload(entry);
  std::vector<Problem> problems = std::move(loaded.problems);
  if (!loaded.plan) {
    // A file with errors that compiled: its pictures and clips are decoded all the same, so one
    // run says the broken picture too.
    if (loaded.flawed_plan) {
      const CheckContext context{list,    entry,   *loaded.flawed_plan,
                                 options, nullptr, &loaded.places};
      check_decoding(context, problems);
    }
    return problems;
  }
  // A scratch runtime with quiet defaults: the scene is built, never installed, so no component
  // hook runs and nothing is played or traced.
  Runtime scratch(types);
  Scene scene(scratch, entry.name);
  std::vector<Problem> warnings = build_scene(*loaded.plan, scene);
  const CheckContext context{list, entry, *loaded.plan, options, &scene, &loaded.places};
  if (links) (*links)[entry.name] = scenes_loaded_by(context);
  for (const CheckRule& rule : check_rules()) rule.run(context, warnings);
  if (rule) {
    std::vector<Problem> found = rule(scene, context);
    warnings.insert(warnings.end(), found.begin(), found.end());
  }
  // A mistake in a template is made again by every use: said once, with the count.
  Problems said(loaded.plan->file, std::numeric_limits<std::size_t>::max());
  for (Problem& w : warnings) said.add(std::move(w));
  warnings = said.take();
  if (options.strict) warnings = as_errors(std::move(warnings));
  problems.insert(problems.end(), warnings.begin(), warnings.end());
  return problems;
}

}  // namespace

std::vector<Problem> check_scene(const SceneLoader& loader, const SceneListEntry& entry,
                                 const SceneRule& rule) {
  return check_one(loader, entry, rule, nullptr);
}

int check_scenes(const SceneLoader& loader, std::vector<Problem> list_problems,
                 const std::vector<std::string>& names, std::ostream& out, const SceneRule& rule,
                 const std::function<std::vector<Problem>(const SceneList&)>& more) {
  const SceneList& list = loader.list();
  std::vector<Problem> problems = std::move(list_problems);
  if (loader.options().strict) problems = as_errors(std::move(problems));

  std::vector<const SceneListEntry*> chosen;
  if (names.empty())
    for (const SceneListEntry& e : list.scenes) chosen.push_back(&e);
  for (const std::string& name : names) {
    if (const SceneListEntry* e = list.find(name))
      chosen.push_back(e);
    else
      problems.push_back({Severity::Error, list.list_file.string(), 0, 0, "",
                          "no scene named \"" + name + "\" in the scene list"});
  }
  // A file listed under several names is one file: checked once.
  std::map<std::filesystem::path, std::string> checked;  // file → the name it was checked as
  SceneLinks links;
  for (const SceneListEntry* e : chosen) {
    if (auto [at, fresh] = checked.emplace(e->file, e->name); !fresh) {
      if (auto it = links.find(at->second); it != links.end()) links[e->name] = it->second;
      continue;
    }
    std::vector<Problem> found = check_one(loader, *e, rule, &links);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  // The list as a whole, when every scene was read.
  if (names.empty()) {
    std::vector<Problem> found = unreachable_scenes(list, loader.options().start_scene, links);
    std::vector<Problem> unlisted = unlisted_scene_files(list);
    found.insert(found.end(), unlisted.begin(), unlisted.end());
    if (loader.options().strict) found = as_errors(std::move(found));
    problems.insert(problems.end(), found.begin(), found.end());
  }
  if (more) {
    std::vector<Problem> found = more(list);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  for (const Problem& p : problems) out << to_string(p) << '\n';
  std::size_t errors = count_errors(problems);
  std::size_t warnings = problems.size() - errors;
  out << chosen.size() << (chosen.size() == 1 ? " scene" : " scenes") << " checked: " << errors
      << (errors == 1 ? " error, " : " errors, ") << warnings
      << (warnings == 1 ? " warning" : " warnings") << '\n';
  return errors > 0 ? 1 : 0;
}

}  // namespace toydeck::scene_file
