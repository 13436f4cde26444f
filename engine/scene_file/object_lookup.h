// SPDX-License-Identifier: MIT
#pragma once
// Finding the object a reference or an action names: a path from the scene root
// ("Belt/Deck/OpenDeck"), or else the name of exactly one object anywhere in the scene.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/binding.h"
#include "engine/name_index.h"
#include "engine/scene_file/3_read_objects.h"

namespace toydeck::scene_file {

class ObjectLookup {
 public:
  explicit ObjectLookup(const std::vector<PlannedObject>& objects);

  struct Found {
    std::optional<std::size_t> object;                      // index into the document's objects
    UnboundReason why = UnboundReason::NoObjectOfThatName;  // when not found
    std::size_t objects_named = 0;
    // The reason in words, for messages.
    std::string why_text() const { return to_string(why, objects_named, RefKind::Object); }
  };
  Found resolve(std::string_view text) const;
  // Why `text` names no object, for a person mending it: the part of a path that names nothing
  // (`Gallery/Grd/…: no "Grd" under "Gallery"`), with the nearest name where one is near.
  std::string explain(std::string_view text) const;

 private:
  const std::vector<PlannedObject>& objects_;
  NameIndex by_path_;  // entry i is objects_[i]
  NameIndex by_name_;
};

}  // namespace toydeck::scene_file
