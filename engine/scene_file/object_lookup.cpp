#include "engine/scene_file/object_lookup.h"

namespace toydeck::scene_file {

ObjectLookup::ObjectLookup(const SceneDocument& doc) {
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

}  // namespace toydeck::scene_file
