// SPDX-License-Identifier: MIT
#pragma once
// The first stage of loading a scene file (loader.h runs all five): its YAML as a plain tree of
// text, lists and mappings, each node with its place in the file. Read once from yaml-cpp's nodes
// with the limits applied (aliases followed, duplicate keys refused), then copied freely by
// template expansion without touching yaml-cpp again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_file/options.h"
#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

struct MapEntry;

struct Node {
  enum class Kind { Null, Scalar, Sequence, Map };
  Kind kind = Kind::Null;
  Position at;
  std::string text;               // Scalar
  std::vector<Node> items;        // Sequence
  std::vector<MapEntry> entries;  // Map, in file order

  bool is_null() const { return kind == Kind::Null; }
  bool is_scalar() const { return kind == Kind::Scalar; }
  bool is_sequence() const { return kind == Kind::Sequence; }
  bool is_map() const { return kind == Kind::Map; }
  // The value under `key` of a mapping, or null when there is none.
  const Node* find(std::string_view key) const;
};

struct MapEntry {
  std::string key;
  Position key_at;
  Node value;
};

// "text", "a list", "a mapping" or "nothing", for messages.
std::string_view describe(const Node& node);

// Parses one YAML document. Syntax errors, duplicate keys, keys that are not text and limits
// exceeded go to `problems`; the result is empty then.
std::optional<Node> read_yaml(std::string_view text, const Limits& limits, Problems& problems);

}  // namespace toydeck::scene_file
