// SPDX-License-Identifier: MIT
#pragma once
// The compiler's parts, shared by 4_compile.cpp (objects, components), 4_compile_actions.cpp,
// 4_compile_references.cpp and 4_compile_engine_settings.cpp. Not for use outside the loader.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene_file/4_compile.h"
#include "engine/scene_file/asset_paths.h"
#include "engine/scene_file/object_lookup.h"
#include "engine/scene_file/values.h"

namespace toydeck::scene_file {

class Compiler {
 public:
  // The document's planned objects are moved into the plan, not copied.
  Compiler(SceneDocument& doc, const TypeRegistry& types, const AssetFolders& folders,
           Problems& problems, ScenePlaces* places)
      : doc_(doc), types_(types), folders_(folders), problems_(problems), places_(places) {}

  // Good for one call: it appends to plan_ and moves it out on success, so each compile needs a
  // new Compiler.
  std::optional<ScenePlan> run();

 private:
  void add_components();
  void compile_component(PlannedComponent& pc, const ComponentDecl& decl);
  void number_setting(PlannedComponent& pc, const SettingInfo& setting, const Node& value,
                      const std::string& path);

  // 4_compile_actions.cpp
  std::optional<PlannedAction> action(const ActionDecl& a, const std::string& path);

  // 4_compile_references.cpp
  void reference(PlannedComponent& pc, const FieldInfo& field, const Node& value,
                 const std::string& path);
  std::optional<std::size_t> target(const FieldInfo& field, std::size_t entry, const Node& value,
                                    ValueReader& r);

  // 4_compile_engine_settings.cpp
  bool engine_settings(PlannedComponent& pc, const Node* fields, const std::string& path);
  SoundSourceSettings sound(const PlannedComponent& pc, const Node& fields, ValueReader& r);
  SliderSettings slider(const Node& fields, ValueReader& r);
  AnimationSettings animation(const PlannedComponent& pc, const Node& fields, ValueReader& r);
  void track(const PlannedComponent& pc, const Node& n, ValueReader& r, AnimationSettings& out);
  void event(const Node& n, ValueReader& r, AnimationSettings& out, std::vector<Position>& places);
  // The places of component `pc`, or null when they are not kept.
  ComponentPlaces* places_of(const PlannedComponent& pc);
  enum class AssetKind { Picture, Clip };
  void asset(const Node& n, const std::vector<std::filesystem::path>& folders,
             std::string_view what, ValueReader& r, std::string& out,
             AssetKind kind = AssetKind::Picture);

  // Answers from plan_, so it sees components only once add_components() has run.
  bool has_component(std::size_t object, std::type_index type) const;

  SceneDocument& doc_;
  const TypeRegistry& types_;
  const AssetFolders& folders_;
  Problems& problems_;
  ScenePlaces* places_;
  std::optional<ObjectLookup> lookup_;  // over the plan's objects, once they are there
  ScenePlan plan_;
  std::vector<const ComponentDecl*> decls_;  // what the file declared for each planned component
  // Each file named, looked up once: a picture or clip named by every row of a repeat is one
  // look on the disk. Keyed by the folders' address and the text as written.
  struct AssetLook {
    std::string normal;  // the path as the plan keeps it, "" when refused
    std::string why;     // why it is refused, "" when it is not
  };
  std::unordered_map<std::string, AssetLook> assets_;
  FolderLooks folder_looks_;
};

}  // namespace toydeck::scene_file
