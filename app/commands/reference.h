// SPDX-License-Identifier: MIT
#pragma once
// `toydeck reference [-o FILE.md]`: the reference of app/reference/reference.h, written out.
#include <memory>

#include "app/commands/command.h"

namespace toydeck::app {

std::unique_ptr<Command> reference_command();

}  // namespace toydeck::app
