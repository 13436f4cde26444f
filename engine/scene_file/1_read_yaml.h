// SPDX-License-Identifier: MIT
#pragma once
// The first stage of loading a scene file (loader.h runs all five): its YAML as a plain tree of
// text, lists and mappings, each node with its place in the file. Built straight from libfyaml's
// events with the limits applied (aliases followed, duplicate keys refused, one document). The
// app's other YAML files (settings, card names, creatives, clip recipes) are read into the same
// tree, so every YAML file of the project is parsed one way and every complaint has its place.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_file/options.h"
#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

struct MapEntry;

// The items of a list or the entries of a mapping, shared by the copies of their node: copying a
// node is cheap, and a subtree copied unchanged (an alias, template text without placeholders)
// is one count more, not a copy of every node in it. Grown only while its node is being built;
// a copy's own additions never reach the node it was copied from.
template <class T>
class SharedList {
 public:
  using const_iterator = typename std::vector<T>::const_iterator;

  const_iterator begin() const { return v_ ? v_->cbegin() : const_iterator(); }
  const_iterator end() const { return v_ ? v_->cend() : const_iterator(); }
  std::size_t size() const { return v_ ? v_->size() : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](std::size_t i) const { return (*v_)[i]; }
  const T& front() const { return v_->front(); }
  const T& back() const { return v_->back(); }

  void reserve(std::size_t n) { own().reserve(n); }
  void push_back(T value) { own().push_back(std::move(value)); }

 private:
  std::vector<T>& own() {
    if (!v_)
      v_ = std::make_shared<std::vector<T>>();
    else if (v_.use_count() > 1)
      v_ = std::make_shared<std::vector<T>>(*v_);
    return *v_;
  }
  std::shared_ptr<std::vector<T>> v_;
};

struct Node {
  enum class Kind { Null, Scalar, Sequence, Map };
  Kind kind = Kind::Null;
  Position at;
  std::string text;              // Scalar
  SharedList<Node> items;        // Sequence
  SharedList<MapEntry> entries;  // Map, in file order
  // Of the subtree, as the reader built it: its nodes (mapping keys not counted), its bytes of
  // text (keys counted) and whether any text or key holds a brace. A subtree without braces has
  // no placeholders, so template expansion shares it rather than copying it.
  std::size_t nodes = 1;
  std::size_t bytes = 0;
  bool braces = false;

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
