// SPDX-License-Identifier: MIT
#include "engine/scene_file/4_compile.h"
#include "engine/scene_file/suggest.h"

#include <typeindex>

#include "engine/scene_file/4_compile_private.h"

namespace toydeck::scene_file {

namespace {
// Turns the read scene into a plan through one Compiler, whose run() sets the order. The planned
// objects move into the plan, the path lookup is built over them, and each component of a known
// type gets its index. After that come settings and references, and last the button actions and
// pictures. Objects and components are named by their index in the plan's lists, so those lists
// must not grow or be reordered after that first pass. Mistakes go to the shared problem list, and
// the loops stop early once it is full.
std::vector<std::string> type_names(const TypeRegistry& types) {
  std::vector<std::string> out;
  for (const ComponentType* t : types.all()) out.push_back(t->name);
  return out;
}

std::vector<std::string> field_names(const ComponentType& type) {
  std::vector<std::string> out;
  for (const SettingInfo& s : type.settings) out.push_back(s.name);
  for (const FieldInfo& f : type.fields) out.push_back(f.name);
  return out;
}

std::string type_list(const TypeRegistry& types) {
  std::string out;
  for (const ComponentType* t : types.all()) out += (out.empty() ? "" : ", ") + t->name;
  return out;
}

std::string field_list(const ComponentType& type) {
  // Settings are all listed but fields stop at twelve, to keep the message short: with 2 settings
  // and 15 fields it shows 14 names and then the ellipsis.
  constexpr std::size_t shown = 12;
  std::string out;
  for (const SettingInfo& s : type.settings) out += (out.empty() ? "" : ", ") + s.name;
  for (std::size_t i = 0; i < type.fields.size() && i < shown; ++i)
    out += (out.empty() ? "" : ", ") + type.fields[i].name;
  if (type.fields.size() > shown) out += ", …";
  return out.empty() ? "it has none" : "fields: " + out;
}
}  // namespace

std::optional<ScenePlan> Compiler::run() {
  plan_.file = doc_.file;
  plan_.types = &types_;
  // The plan keeps the registry's address, and later pointers to its types, settings and
  // operations, so the registry must outlive the plan.
  plan_.objects.reserve(doc_.objects.size());
  for (ObjectDecl& o : doc_.objects) plan_.objects.push_back(std::move(o.planned));
  lookup_.emplace(plan_.objects);
  add_components();
  // Sized only after add_components(), since a component of unknown type is left out of the plan
  // and so has no place either.
  if (places_) {
    places_->objects.resize(plan_.objects.size());
    places_->components.resize(plan_.components.size());
  }
  // Problems at places inside an object are its use's (read_objects says why).
  auto use_of = [&](std::size_t object) {
    const Position& at = plan_.objects[object].at;
    problems_.set_use({at.use_line, at.use_column, 0, 0});
  };
  for (std::size_t c = 0; c < plan_.components.size() && !problems_.full(); ++c) {
    use_of(plan_.components[c].object);
    compile_component(plan_.components[c], *decls_[c]);
  }
  std::vector<std::filesystem::path> image_folders;
  // With no picture folder the list stays empty, and asset() then checks the path without looking
  // on the disk.
  if (!folders_.images.empty()) image_folders.push_back(folders_.images);
  for (std::size_t i = 0; i < doc_.objects.size() && !problems_.full(); ++i) {
    const ObjectDecl& o = doc_.objects[i];
    use_of(i);
    for (const ActionDecl& a : o.on_click)
      if (auto planned = action(a, plan_.objects[i].path)) {
        plan_.objects[i].on_click.push_back(*planned);
        if (places_) places_->objects[i].actions.push_back(a.at);
      }
    if (!plan_.objects[i].ui.image.empty()) {
      ValueReader r(problems_, plan_.objects[i].path);
      // The picture's name is wrapped in a scalar node so that asset() can treat it like a clip;
      // the result replaces ui.image, or empties it when the file is refused.
      Node image{Node::Kind::Scalar, o.ui_at.image, plan_.objects[i].ui.image, {}, {}};
      asset(image, image_folders, "ui.image", r, plan_.objects[i].ui.image);
    }
  }
  problems_.set_use({});
  // With errors, what could be compiled: the loader gives it only to the check of pictures and
  // clips (LoadResult::flawed_plan), never to a scene.
  return std::move(plan_);
}

// Every component gets its place first, so actions anywhere can name any component.
void Compiler::add_components() {
  for (std::size_t i = 0; i < doc_.objects.size(); ++i) {
    for (const ComponentDecl& decl : doc_.objects[i].components) {
      const ComponentType* type = types_.find(decl.type);
      if (!type) {
        problems_.error(decl.at, plan_.objects[i].path,
                        "no component type \"" + decl.type + "\"" +
                            hint_for(decl.type, type_names(types_), "types: " + type_list(types_)));
        continue;
      }
      // The index is taken before the push_back below, so it is the one the new component gets.
      // decls_ grows in step with plan_.components: if the second of three declared types is
      // unknown, the third becomes component 1 in both.
      plan_.objects[i].components.push_back(plan_.components.size());
      plan_.components.push_back({i, type, decl.at, {}, {}, {}});
      decls_.push_back(&decl);
    }
  }
}

void Compiler::compile_component(PlannedComponent& pc, const ComponentDecl& decl) {
  const std::string& path = plan_.objects[pc.object].path;
  // This comes before the null check because an engine component written without a mapping still
  // gets its default settings there.
  if (engine_settings(pc, decl.fields, path)) return;
  if (!decl.fields) return;
  for (const MapEntry& e : decl.fields->entries) {
    if (e.key == "type") continue;
    // Number settings are tried before reference fields; a setting without set_number goes on to
    // the field lookup.
    if (const SettingInfo* setting = pc.type->setting(e.key); setting && setting->set_number) {
      number_setting(pc, *setting, e.value, path);
      continue;
    }
    const FieldInfo* field = pc.type->field(e.key);
    if (!field) {
      problems_.error(e.key_at, path,
                      pc.type->name + " has no field \"" + e.key + "\"" +
                          hint_for(e.key, field_names(*pc.type), field_list(*pc.type)));
      continue;
    }
    reference(pc, *field, e.value, path);
  }
}

void Compiler::number_setting(PlannedComponent& pc, const SettingInfo& setting, const Node& value,
                              const std::string& path) {
  ValueReader r(problems_, path);
  std::string what = pc.type->name + "." + setting.name;
  std::optional<double> v = r.number(value, what);
  if (!v) return;
  if ((setting.min && *v < *setting.min) || (setting.max && *v > *setting.max)) {
    auto plain = [](double x) {
      std::string t = std::to_string(x);
      // std::to_string writes six decimals: 2.500000 is cut to 2.5, while 100.000000 is cut to
      // "100." and then loses the point, which has kept the trim away from the zeros of 100.
      t.erase(t.find_last_not_of('0') + 1);
      if (t.back() == '.') t.pop_back();
      return t;
    };
    // One bound has been broken to get here, so at least one is set, and the last arm can read
    // max. With bounds 0 and 1, the value 1.5 gives "from 0 to 1"; both ends are allowed.
    std::string range = setting.min && setting.max
                            ? "from " + plain(*setting.min) + " to " + plain(*setting.max)
                        : setting.min ? "at least " + plain(*setting.min)
                                      : "at most " + plain(*setting.max);
    return r.error(value.at, what + ": " + plain(*v) + " is out of range; it is " + range);
  }
  pc.numbers.emplace_back(&setting, *v);
}

bool Compiler::has_component(std::size_t object, std::type_index type) const {
  for (std::size_t c : plan_.objects[object].components)
    if (plan_.components[c].type->cpp_type == type) return true;
  return false;
}

ComponentPlaces* Compiler::places_of(const PlannedComponent& pc) {
  // The index comes from the address, so `pc` must be the element inside plan_.components itself,
  // not a copy of it.
  const auto index = static_cast<std::size_t>(&pc - plan_.components.data());
  return places_ && index < places_->components.size() ? &places_->components[index] : nullptr;
}

std::optional<ScenePlan> compile_scene(SceneDocument& doc, const TypeRegistry& types,
                                       const AssetFolders& folders, Problems& problems,
                                       ScenePlaces* places) {
  // A Compiler serves a single run: run() moves the plan out of it and the planned objects out of
  // `doc`, so the same document cannot be compiled twice.
  return Compiler(doc, types, folders, problems, places).run();
}

}  // namespace toydeck::scene_file
