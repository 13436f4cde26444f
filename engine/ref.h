// SPDX-License-Identifier: MIT
#pragma once
// References from a component to scene objects, sound sources, sliders and animation players.
// They are set by the scene loader (or the test scene builder) and never by component code.
// Using an empty one throws NullReference naming the field and the entry.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/errors.h"

namespace toydeck {

// "field" for a single reference or an unset list; "field[key]" or "field[index]" for an entry.
[[noreturn]] void throw_null_reference(std::string_view field);
[[noreturn]] void throw_null_reference(std::string_view field,
                                       std::span<const std::string_view> keys, std::size_t index);

template <class T>
class Ref {
 public:
  explicit Ref(std::string_view field) : field_(field) {}

  T& operator*() const { return get(); }
  T* operator->() const { return &get(); }
  T& get() const {
    if (!target_) throw_null_reference(field_);
    return *target_;
  }
  bool empty() const { return target_ == nullptr; }
  T* target() const { return target_; }
  void bind(T* target) { target_ = target; }
  std::string_view field() const { return field_; }

 private:
  std::string_view field_;
  T* target_ = nullptr;
};

// A fixed-size list; `keys` name the entries (row codes of a roster) for error messages.
template <class T, std::size_t N>
class RefArray {
 public:
  explicit RefArray(std::string_view field, std::span<const std::string_view> keys = {})
      : field_(field), keys_(keys) {}

  T& operator[](std::size_t i) const {
    if (!targets_[i]) throw_null_reference(field_, keys_, i);
    return *targets_[i];
  }
  static constexpr std::size_t size() { return N; }
  T* target(std::size_t i) const { return targets_[i]; }
  void bind(std::size_t i, T* target) { targets_[i] = target; }
  std::string_view field() const { return field_; }
  std::span<const std::string_view> keys() const { return keys_; }

 private:
  std::string_view field_;
  std::span<const std::string_view> keys_;
  std::array<T*, N> targets_{};
};

// A list whose length the scene content chooses. An unset list has no entries at all; `unset`
// tells it apart from a set list that is empty.
template <class T>
class RefList {
 public:
  explicit RefList(std::string_view field) : field_(field) {}

  std::size_t size() const { return targets_.size(); }
  T& operator[](std::size_t i) const {
    if (!targets_[i]) throw_null_reference(field_, {}, i);
    return *targets_[i];
  }
  // Reading the list itself: an unset list is an empty reference.
  const RefList& get() const {
    if (!set_) throw_null_reference(field_);
    return *this;
  }
  bool unset() const { return !set_; }
  T* target(std::size_t i) const { return targets_[i]; }
  void resize(std::size_t n) {
    set_ = true;
    targets_.assign(n, nullptr);
  }
  void bind(std::size_t i, T* target) { targets_[i] = target; }
  std::string_view field() const { return field_; }

 private:
  std::string_view field_;
  bool set_ = false;
  std::vector<T*> targets_;
};

}  // namespace toydeck
