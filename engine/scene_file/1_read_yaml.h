// SPDX-License-Identifier: MIT
#pragma once
// The first stage of loading a scene file (loader.h runs all five): its YAML as a plain tree of
// text, lists and mappings, each node with its place in the file. Built straight from libfyaml's
// events with the limits applied (aliases followed, duplicate keys refused, one document). The
// app's other YAML files (settings, card names, creatives, clip recipes) are read into the same
// tree, so every YAML file of the project is parsed one way and every complaint has its place.
#include <algorithm>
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
  using const_iterator = const T*;

  const_iterator begin() const { return data_.get(); }
  const_iterator end() const { return data_.get() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  const T& front() const { return data_[0]; }
  const T& back() const { return data_[size_ - 1]; }

  // Room for `n` in one block (list and count together), so a list of known length is one
  // allocation.
  void reserve(std::size_t n) {
    if (n > capacity_ || (data_ && data_.use_count() > 1)) regrow(std::max(n, size_));
  }
  void push_back(T value) {
    if (size_ == capacity_ || data_.use_count() > 1) regrow(std::max<std::size_t>(4, 2 * size_));
    data_[size_++] = std::move(value);
  }
  // The list of `items`, moved in: what a builder collected, in one block of its exact length.
  static SharedList take(std::vector<T>& items) {
    SharedList list;
    if (items.empty()) return list;
    list.regrow(items.size());
    for (T& item : items) list.data_[list.size_++] = std::move(item);
    items.clear();
    return list;
  }

 private:
  void regrow(std::size_t capacity) {
    std::shared_ptr<T[]> grown = std::make_shared<T[]>(capacity);
    const bool alone = data_.use_count() == 1;  // its items may be moved, not copied
    for (std::size_t i = 0; i < size_; ++i) grown[i] = alone ? std::move(data_[i]) : data_[i];
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::shared_ptr<T[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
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
