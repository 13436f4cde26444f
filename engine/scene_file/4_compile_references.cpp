// SPDX-License-Identifier: MIT
// Explicit reference bindings: `field: Path` for a single reference, `field: [Path, ...]` for a
// list (every entry, in order), `field: {KEY: Path}` for chosen entries of a keyed list (the rest
// bound by the naming convention when the scene is built). `~` leaves an entry empty on purpose.
#include <algorithm>

#include "engine/scene_file/4_compile_private.h"

namespace toydeck::scene_file {

namespace {

std::string key_range(const FieldInfo& f) {
  if (f.keys.empty()) return "it has no keys";
  return "entries " + f.keys.front() + " … " + f.keys.back();
}

}  // namespace

void Compiler::reference(PlannedComponent& pc, const FieldInfo& field, const Node& value,
                         const std::string& path) {
  ValueReader r(problems_, path);
  const std::string label = pc.type->name + "." + field.name;
  PlannedField out;
  out.field = &field;
  using Shape = FieldInfo::Shape;
  switch (value.kind) {
    case Node::Kind::Null:
      break;  // every entry left empty on purpose
    case Node::Kind::Scalar:
      if (field.shape != Shape::Single)
        return r.error(value.at, label + " is a list: give [Path, ...]" +
                                     (field.shape == Shape::Fixed ? " or {KEY: Path}" : ""));
      if (auto o = target(field, 0, value, r)) out.entries.push_back({0, o});
      break;
    case Node::Kind::Sequence:
      if (field.shape == Shape::Single)
        return r.error(value.at, label + " is a single reference: give one path");
      if (field.shape == Shape::Fixed && value.items.size() != field.count)
        return r.error(value.at,
                       label + " takes " + std::to_string(field.count) +
                           " entries in order, found " + std::to_string(value.items.size()) +
                           "; or name entries by key: {KEY: Path} (" + key_range(field) + ")");
      out.as_list = true;
      out.list_size = value.items.size();
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        const Node& item = value.items[i];
        if (item.is_null()) continue;
        out.entries.push_back({i, target(field, i, item, r)});
      }
      break;
    case Node::Kind::Map:
      if (field.shape != Shape::Fixed)
        return r.error(value.at, label + (field.shape == Shape::Single
                                              ? " is a single reference: give one path"
                                              : " is a list of any length: give [Path, ...]"));
      out.keyed = true;
      for (const MapEntry& e : value.entries) {
        auto key = std::find(field.keys.begin(), field.keys.end(), e.key);
        if (key == field.keys.end()) {
          r.error(e.key_at, label + " has no entry \"" + e.key + "\" (" + key_range(field) + ")");
          continue;
        }
        std::size_t i = static_cast<std::size_t>(key - field.keys.begin());
        if (e.value.is_null())
          out.entries.push_back({i, std::nullopt});
        else
          out.entries.push_back({i, target(field, i, e.value, r)});
      }
      break;
  }
  pc.fields.push_back(std::move(out));
}

// The object an entry names. A name written in the file that finds nothing usable is an error:
// the author meant that object (only names left to the convention are warnings).
std::optional<std::size_t> Compiler::target(const FieldInfo& field, std::size_t entry,
                                            const Node& value, ValueReader& r) {
  std::optional<std::string> text = r.text(value, field.name);
  if (!text) return std::nullopt;
  const std::string label = field.entry_label(entry);
  ObjectLookup::Found found = lookup_->resolve(*text);
  if (!found.object) {
    r.error(value.at, label + ": \"" + *text + "\" names no object: " + lookup_->explain(*text));
    return std::nullopt;
  }
  if (field.kind != RefKind::Object && !has_component(*found.object, component_class(field.kind))) {
    r.error(value.at, label + ": \"" + *text + "\" has no " +
                          std::string(component_name(field.kind)) + " to bind");
    return std::nullopt;
  }
  return found.object;
}

}  // namespace toydeck::scene_file
