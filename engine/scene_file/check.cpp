// SPDX-License-Identifier: MIT
#include "engine/scene_file/check.h"

#include <set>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_file/5_build.h"
#include "engine/scene_file/check_rules.h"
#include "engine/scene_file/loader.h"

namespace toydeck::scene_file {

std::vector<Problem> check_scene(const SceneLoader& loader, const SceneListEntry& entry,
                                 const SceneRule& rule) {
  const SceneList& list = loader.list();
  const TypeRegistry& types = loader.types();
  const LoadOptions& options = loader.options();
  LoadResult loaded = loader.reload(entry);
  std::vector<Problem> problems = std::move(loaded.problems);
  if (!loaded.plan) return problems;
  // A scratch runtime with quiet defaults: the scene is built, never installed, so no component
  // hook runs and nothing is played or traced.
  Runtime scratch(types);
  Scene scene(scratch, entry.name);
  std::vector<Problem> warnings = build_scene(*loaded.plan, scene);
  const CheckContext context{list, entry, *loaded.plan, options, &scene};
  for (const CheckRule& rule : check_rules()) rule.run(context, warnings);
  if (rule) {
    std::vector<Problem> found = rule(scene, (list.folder / entry.file).string());
    warnings.insert(warnings.end(), found.begin(), found.end());
  }
  if (options.strict) warnings = as_errors(std::move(warnings));
  problems.insert(problems.end(), warnings.begin(), warnings.end());
  return problems;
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
  std::set<std::filesystem::path> checked;
  for (const SceneListEntry* e : chosen) {
    if (!checked.insert(e->file).second) continue;
    std::vector<Problem> found = check_scene(loader, *e, rule);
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
