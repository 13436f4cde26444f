// SPDX-License-Identifier: MIT
#pragma once
// `toydeck schema [-o FILE.json]`: the JSON Schema of app/reference/scene_schema.h, written out.
#include <memory>

#include "app/commands/command.h"

namespace toydeck::app {

std::unique_ptr<Command> schema_command();

}  // namespace toydeck::app
