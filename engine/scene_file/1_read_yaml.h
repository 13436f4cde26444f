// SPDX-License-Identifier: MIT
#pragma once
// The first stage of loading a scene file (loader.h runs all five): its YAML as a plain tree of
// text, lists and mappings, each node with its place in the file. Built straight from libfyaml's
// events with the limits applied (aliases followed, duplicate keys refused, one document). The
// app's other YAML files (settings, card names, creatives, clip recipes) are read into the same
// tree, so every YAML file of the project is parsed one way and every complaint has its place.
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

struct YamlError {
  Position at;
  std::string message;  // "YAML syntax: ..." with a hint where one fits, or the limit exceeded
};

// Parses one YAML document. Syntax errors, duplicate keys, keys that are not text and limits
// exceeded give an empty result and set `error`. An empty file is a null node.
std::optional<Node> parse_yaml(std::string_view text, const Limits& limits, YamlError& error);

// The same for the loader: the error goes to `problems`.
inline std::optional<Node> read_yaml(std::string_view text, const Limits& limits,
                                     Problems& problems) {
  YamlError error;
  std::optional<Node> root = parse_yaml(text, limits, error);
  if (!root) problems.error(error.at, "", std::move(error.message));
  return root;
}

}  // namespace toydeck::scene_file
