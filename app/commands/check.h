// SPDX-License-Identifier: MIT
#pragma once
// `toydeck check [SCENE...] [--strict]`.
#include <memory>
#include <string>
#include <vector>

#include "app/commands/command.h"

namespace toydeck::app {

struct CheckArgs {
  std::vector<std::string> scenes;
  bool strict = false;
};

int run_check(const Content& content, const CheckArgs& args);

std::unique_ptr<Command> check_command();

}  // namespace toydeck::app
