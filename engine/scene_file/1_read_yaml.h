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
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

  SharedList() = default;
  SharedList(const SharedList& other) : block_(other.block_) {
    if (block_) ++block_->refs;
  }
  SharedList(SharedList&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SharedList& operator=(SharedList other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~SharedList() { release(block_); }

  const_iterator begin() const { return block_ ? items(block_) : nullptr; }
  const_iterator end() const { return block_ ? items(block_) + block_->size : nullptr; }
  std::size_t size() const { return block_ ? block_->size : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](std::size_t i) const { return items(block_)[i]; }
  const T& front() const { return items(block_)[0]; }
  const T& back() const { return items(block_)[block_->size - 1]; }

  // Room for `n`, so a list of known length is one allocation.
  void reserve(std::size_t n) {
    if (!block_ || n > block_->capacity || block_->refs > 1) regrow(std::max(n, size()));
  }
  void push_back(T value) { emplace_back() = std::move(value); }
  // A new last item, made in its place for the caller to fill.
  T& emplace_back() {
    if (!block_ || block_->size == block_->capacity || block_->refs > 1)
      regrow(std::max<std::size_t>(4, 2 * size()));
    T* made = new (items(block_) + block_->size) T();
    ++block_->size;
    return *made;
  }
  // What a builder collected, moved into one block of its exact length.
  static SharedList take(std::vector<T>& collected) {
    SharedList list;
    if (collected.empty()) return list;
    list.regrow(collected.size());
    for (T& item : collected) new (items(list.block_) + list.block_->size++) T(std::move(item));
    collected.clear();
    return list;
  }

 private:
  // The count and the items in one allocation. The count is not atomic: a tree belongs to the
  // one load (or file) that reads it.
  struct Block {
    std::size_t refs;
    std::size_t size;
    std::size_t capacity;
  };
  static T* items(Block* b) {
    static_assert(alignof(T) <= alignof(Block));
    return reinterpret_cast<T*>(b + 1);
  }

  static void release(Block* b) {
    if (!b || --b->refs > 0) return;
    for (std::size_t i = 0; i < b->size; ++i) items(b)[i].~T();
    ::operator delete(b);
  }

  void regrow(std::size_t capacity) {
    auto* grown = static_cast<Block*>(::operator new(sizeof(Block) + capacity * sizeof(T)));
    *grown = {1, 0, capacity};
    if (block_) {
      const bool alone = block_->refs == 1;  // its items may be moved, not copied
      for (std::size_t i = 0; i < block_->size; ++i) {
        if (alone)
          new (items(grown) + i) T(std::move(items(block_)[i]));
        else
          new (items(grown) + i) T(items(block_)[i]);
        ++grown->size;
      }
    }
    release(block_);
    block_ = grown;
  }

  Block* block_ = nullptr;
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
