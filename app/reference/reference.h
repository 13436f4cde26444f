// SPDX-License-Identifier: MIT
#pragma once
// `toydeck reference`: every component type with its settings, reference fields and operations,
// every UI property and every roster a template may repeat over, as Markdown. docs/components.md
// is this text; a test keeps the two the same.
#include <map>
#include <string>

#include "engine/component_type.h"
#include "engine/scene_file/roster_table.h"

namespace toydeck::app {

using Rosters = std::map<std::string, scene_file::RosterTable, std::less<>>;

std::string component_reference(const TypeRegistry& types, const Rosters& rosters);

// The object names a field binds when the scene does not name them, as a short pattern:
// "`OpenDeck`", "`KEY_Card`", "`KEY_Sound` or `KEY_DJ`"; empty for lists of any length.
std::string convention_of(const FieldInfo& field);

}  // namespace toydeck::app
