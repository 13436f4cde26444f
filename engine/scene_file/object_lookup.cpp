// SPDX-License-Identifier: MIT
#include "engine/scene_file/object_lookup.h"

#include "engine/scene_file/suggest.h"

namespace toydeck::scene_file {

// Turns the text of a reference into an index in the scene's object list, using one index by path
// and one by name, both built here. `resolve` gives the object or the kind of failure; `explain`
// is for text that did not resolve and searches the list itself to word a message. The list is
// held by reference, so it must outlive the lookup and stay unchanged, or the indexes no longer
// match it.
ObjectLookup::ObjectLookup(const std::vector<PlannedObject>& objects) : objects_(objects) {
  by_path_.build(objects.size(), [&](std::size_t i) { return std::string_view(objects[i].path); });
  by_name_.build(objects.size(), [&](std::size_t i) { return std::string_view(objects[i].name); });
}

ObjectLookup::Found ObjectLookup::resolve(std::string_view text) const {
  // The path is tried first, so an object whose whole path is "Deck" is found even when deeper
  // objects share that name.
  if (const NameIndex::Match at = by_path_.find(text); at.count > 0) return {at.first};
  // Text with a slash can only be a path, so it is not looked up as a name.
  if (text.find('/') != std::string_view::npos)
    return {std::nullopt, UnboundReason::NoObjectAtThatPath};
  const NameIndex::Match named = by_name_.find(text);
  if (named.count == 1) return {named.first};
  if (named.count == 0) return {std::nullopt, UnboundReason::NoObjectOfThatName};
  return {std::nullopt, UnboundReason::SeveralObjectsOfThatName, named.count};
}

std::string ObjectLookup::explain(std::string_view text) const {
  auto quoted = [](std::string_view s) { return "\"" + std::string(s) + "\""; };
  if (text.find('/') == std::string_view::npos) {
    std::size_t n = by_name_.find(text).count;
    if (n > 1)
      return std::to_string(n) + " objects are named " + quoted(text) +
             ": give its path from the scene root";
    std::vector<std::string> names;
    for (const auto& o : objects_) names.push_back(o.name);
    return "no object named " + quoted(text) + hint_for(text, names, "");
  }
  // Walk the path from the root; the first part with no object of its name is the mistake.
  std::size_t parent = no_parent;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = text.find('/', start);
    // With no slash left, the length is `npos` and the part is the rest of the text.
    std::string_view part =
        text.substr(start, slash == std::string_view::npos ? slash : slash - start);
    std::vector<std::string> siblings;
    std::optional<std::size_t> next;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i].parent != parent) continue;
      // Gathered during the search so that a failed part can be compared with the names that do
      // exist at its level.
      siblings.push_back(objects_[i].name);
      if (objects_[i].name == part) next = i;
    }
    if (!next) {
      // For "Gallery/Grd/Card" the second part starts at 8 and is 3 long, so the first 11
      // characters, "Gallery/Grd", are shown and "/…" stands for the rest.
      std::string shown(text.substr(0, start + part.size()));
      if (slash != std::string_view::npos) shown += "/…";
      std::string under =
          parent == no_parent ? "at the scene root" : "under " + quoted(objects_[parent].path);
      return shown + ": no " + quoted(part) + " " + under + hint_for(part, siblings, "");
    }
    if (slash == std::string_view::npos) return "";  // it exists
    parent = *next;
    start = slash + 1;
  }
}

}  // namespace toydeck::scene_file
