// SPDX-License-Identifier: MIT
#pragma once
// Where a command that makes a text (`reference`, `schema`) puts it: the file named with -o, or
// standard output for none or "-".
#include <string>

namespace toydeck::app {

// 0 once `text` is written; 2, with a message on stderr, when the file cannot be written.
int write_text_output(const std::string& text, const std::string& output);

}  // namespace toydeck::app
