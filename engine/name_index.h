// SPDX-License-Identifier: MIT
#pragma once
// An index of names built once from a numbered list (object names, paths): which entries bear a
// name and how many do. One flat table with each name hashed once, where a hash map of
// thousands of names made one allocation a name on every scene load. The names are views: what
// they view outlives the index, or the index is built again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace toydeck {

class NameIndex {
 public:
  struct Match {
    std::size_t first = 0;  // the lowest entry bearing the name, when count > 0
    std::size_t count = 0;
  };

  // Entry i of the index is `name_of(i)`, for i below `size`.
  template <class NameOf>
  void build(std::size_t size, NameOf name_of) {
    names_.clear();
    names_.reserve(size);
    std::size_t capacity = 16;
    while (capacity < size + size / 2) capacity *= 2;  // at most two thirds full
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (std::size_t i = 0; i < size; ++i) {
      names_.push_back(name_of(i));
      const std::string_view name = names_.back();
      const std::size_t hash = std::hash<std::string_view>{}(name);
      Slot& slot = slots_[slot_of(name, hash)];
      if (slot.count++ == 0) slot = {tag_of(hash), static_cast<std::uint32_t>(i), 1};
    }
  }

  Match find(std::string_view name) const {
    if (slots_.empty()) return {};
    const Slot& slot = slots_[slot_of(name, std::hash<std::string_view>{}(name))];
    return {slot.first, slot.count};
  }

  std::size_t size() const { return names_.size(); }

 private:
  // The hash's upper half (none where a hash is 32 bits: the names alone then decide).
  static std::uint32_t tag_of(std::size_t hash) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
  }
  // One slot a distinct name: the names of a scene repeat (hundreds of "Face"), and a slot an
  // entry would make every repeat walk past all the ones before it.
  struct Slot {
    std::uint32_t tag = 0;    // the hash's upper half, checked before the name
    std::uint32_t first = 0;  // the lowest entry bearing the name
    std::uint32_t count = 0;  // 0 for an empty slot
  };
  // The slot holding `name`, or the empty one where it would go.
  std::size_t slot_of(std::string_view name, std::size_t hash) const {
    const std::uint32_t tag = tag_of(hash);
    std::size_t s = hash & mask_;
    while (slots_[s].count != 0 && (slots_[s].tag != tag || names_[slots_[s].first] != name))
      s = (s + 1) & mask_;
    return s;
  }
  std::vector<Slot> slots_;
  std::vector<std::string_view> names_;
  std::size_t mask_ = 0;
};

}  // namespace toydeck
