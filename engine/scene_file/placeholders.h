// SPDX-License-Identifier: MIT
#pragma once
// Placeholders in template text: `{code}`, `{block}`, `{position}` and any roster column are
// replaced by the values of the row a template is repeated for. `{{` and `}}` write literal
// braces. Scopes nest: a repeat inside a repeat sees its own row first, then the outer ones.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace toydeck::scene_file {

class Scope {
 public:
  Scope() = default;
  explicit Scope(const Scope* outer) : outer_(outer) {}

  void set(std::string name, std::string value);
  // Room for `n` values, when a row's columns are bound.
  void reserve(std::size_t n) { values_.reserve(n); }
  // The innermost value of `name`, or null. A value found is marked as used.
  const std::string* find(std::string_view name) const;
  // The names set in this scope (not the outer ones) that no lookup has found.
  std::vector<std::string> unused() const;
  // Every name with a value here, the innermost scope's first, for a "did you mean".
  std::vector<std::string> names() const;

 private:
  struct Value {
    std::string name, value;
    mutable bool used = false;
  };
  const Scope* outer_ = nullptr;
  std::vector<Value> values_;
};

// Replaces every placeholder of `text`. On a placeholder with no value, returns false and names
// it in `unknown` ("{code}"); `out` is then incomplete. A result longer than `most` bytes also
// returns false, with `unknown` empty: values made of placeholders nest, and a few kilobytes can
// ask for gigabytes.
bool substitute(std::string_view text, const Scope& scope, std::string& out, std::string& unknown,
                std::size_t most = std::string::npos);

// True when `text` holds a placeholder (so its value depends on a row).
bool has_placeholder(std::string_view text);

}  // namespace toydeck::scene_file
