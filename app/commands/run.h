// SPDX-License-Identifier: MIT
#pragma once
// `toydeck run SCRIPT`: a script run headless at a fixed step (app/headless/headless.h).
#include <memory>

#include "app/commands/command.h"

namespace toydeck::app {

std::unique_ptr<Command> run_command();

}  // namespace toydeck::app
