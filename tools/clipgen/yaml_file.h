// SPDX-License-Identifier: MIT
#pragma once
// A YAML file of the scene folder, kept with its path so that every complaint about it names the
// file, line and column ("scenes/cards/belt.yaml:12:5: ..."). Read with the scene loader's YAML
// reader, into its tree.
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene_file/1_read_yaml.h"

namespace toydeck::clipgen {

using scene_file::MapEntry;
using scene_file::Node;
using scene_file::Position;

// Any input the clip generator cannot use; the message starts with "file:line:column: " where it
// can.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class YamlFile {
 public:
  // Reads and parses `path`; a missing file or a syntax error throws InputError.
  static YamlFile load(const std::filesystem::path& path);

  const Node& root() const { return root_; }
  const std::filesystem::path& path() const { return path_; }

  // "file:line:column" of `node`, or of a place.
  std::string where(const Node& node) const { return where(node.at); }
  std::string where(Position at) const;
  [[noreturn]] void fail(const Node& node, std::string_view message) const;
  [[noreturn]] void fail(Position at, std::string_view message) const;

  // The value under `key` of the mapping `map`; fails at `map` if there is none.
  const Node& at(const Node& map, std::string_view key) const;
  // The mapping under `key` of `map`; fails if it is absent or not a mapping.
  const Node& map_at(const Node& map, std::string_view key) const;
  // "file:line:column" of the key `key` of `map` (of `map` itself if there is no such key).
  std::string key_where(const Node& map, std::string_view key) const;
  // A scalar's text; fails (naming `what`) if `node` is no scalar.
  const std::string& text(const Node& node, std::string_view what) const;
  // A whole number in [low, high]; fails otherwise.
  int number(const Node& node, std::string_view what, int low, int high) const;
  // Fails if `map` has a key other than `known`, to catch a misspelt key.
  void only_keys(const Node& map, std::initializer_list<std::string_view> known) const;

 private:
  YamlFile(std::filesystem::path path, Node root)
      : path_(std::move(path)), root_(std::move(root)) {}

  std::filesystem::path path_;
  Node root_;
};

}  // namespace toydeck::clipgen
