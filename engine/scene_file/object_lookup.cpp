// SPDX-License-Identifier: MIT
#include "engine/scene_file/object_lookup.h"

#include "engine/scene_file/suggest.h"

namespace toydeck::scene_file {

ObjectLookup::ObjectLookup(const SceneDocument& doc) : doc_(doc) {
  by_path_.reserve(doc.objects.size());
  by_name_.reserve(doc.objects.size());
  for (std::size_t i = 0; i < doc.objects.size(); ++i) {
    by_path_.emplace(doc.objects[i].planned.path, i);
    by_name_.emplace(doc.objects[i].planned.name, i);
  }
}

ObjectLookup::Found ObjectLookup::resolve(std::string_view text) const {
  if (auto it = by_path_.find(text); it != by_path_.end()) return {it->second};
  if (text.find('/') != std::string_view::npos)
    return {std::nullopt, UnboundReason::NoObjectAtThatPath};
  std::size_t n = by_name_.count(text);
  if (n == 1) return {by_name_.find(text)->second};
  if (n == 0) return {std::nullopt, UnboundReason::NoObjectOfThatName};
  return {std::nullopt, UnboundReason::SeveralObjectsOfThatName, n};
}

std::string ObjectLookup::explain(std::string_view text) const {
  auto quoted = [](std::string_view s) { return "\"" + std::string(s) + "\""; };
  if (text.find('/') == std::string_view::npos) {
    std::size_t n = by_name_.count(text);
    if (n > 1)
      return std::to_string(n) + " objects are named " + quoted(text) +
             ": give its path from the scene root";
    std::vector<std::string> names;
    for (const auto& o : doc_.objects) names.push_back(o.planned.name);
    return "no object named " + quoted(text) + hint_for(text, names, "");
  }
  // Walk the path from the root; the first part with no object of its name is the mistake.
  std::size_t parent = no_parent;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = text.find('/', start);
    std::string_view part =
        text.substr(start, slash == std::string_view::npos ? slash : slash - start);
    std::vector<std::string> siblings;
    std::optional<std::size_t> next;
    for (std::size_t i = 0; i < doc_.objects.size(); ++i) {
      if (doc_.objects[i].planned.parent != parent) continue;
      siblings.push_back(doc_.objects[i].planned.name);
      if (doc_.objects[i].planned.name == part) next = i;
    }
    if (!next) {
      std::string shown(text.substr(0, start + part.size()));
      if (slash != std::string_view::npos) shown += "/…";
      std::string under = parent == no_parent
                              ? "at the scene root"
                              : "under " + quoted(doc_.objects[parent].planned.path);
      return shown + ": no " + quoted(part) + " " + under + hint_for(part, siblings, "");
    }
    if (slash == std::string_view::npos) return "";  // it exists
    parent = *next;
    start = slash + 1;
  }
}

}  // namespace toydeck::scene_file
