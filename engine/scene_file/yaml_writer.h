// SPDX-License-Identifier: MIT
#pragma once
// Writing YAML, for the few files the app writes itself (its settings): a flat mapping of texts,
// each quoted only where YAML needs it, so the file reads back as exactly what was written.
#include <string>
#include <utility>
#include <vector>

namespace toydeck::scene_file {

// `key: value` lines in the order given, each ending with a newline; `{}` for none.
std::string yaml_mapping_text(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace toydeck::scene_file
