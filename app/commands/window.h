// SPDX-License-Identifier: MIT
#pragma once
// `toydeck` with no command: the app in its window (app/window/desktop.h). Its options are the
// program's own, given before any command.
#include <memory>

#include "app/commands/command.h"

namespace toydeck::app {

std::unique_ptr<Command> window_command();

}  // namespace toydeck::app
