// SPDX-License-Identifier: MIT
#pragma once
// Reading typed values out of the YAML tree, each failure a problem at the value's place naming
// what was expected and what was found.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/scene_file/1_read_yaml.h"
#include "engine/scene_file/problem.h"
#include "engine/ui.h"

namespace toydeck::scene_file {

class ValueReader {
 public:
  // `path` names the object in messages; it outlives the reader (a reader is made per object
  // and per value, so it does not copy the path).
  ValueReader(Problems& problems, std::string_view path) : problems_(problems), path_(path) {}

  // `what` names the value in messages: "transform.position.x", "SoundSource.volume".
  std::optional<std::string> text(const Node& node, std::string_view what);
  std::optional<double> number(const Node& node, std::string_view what);
  std::optional<bool> flag(const Node& node, std::string_view what);
  // [x, y] or {x: …, y: …}; missing members keep the values of `base`.
  std::optional<Vec2> vec2(const Node& node, std::string_view what, Vec2 base = {});
  // [x, y, z] or {x: …, y: …, z: …}; missing members keep the values of `base`.
  std::optional<Vec3> vec3(const Node& node, std::string_view what, Vec3 base);
  // "#rrggbb" or "#rrggbbaa".
  std::optional<Color> color(const Node& node, std::string_view what);
  // A mapping whose keys are all among `known`; reports each other key. False when `node` is
  // not a mapping.
  bool mapping(const Node& node, std::string_view what,
               std::initializer_list<std::string_view> known);
  // The same in one pass that also finds the values: `values[i]` is the value of `known`'s i-th
  // key, or null. `values` has room for every known key.
  bool mapping(const Node& node, std::string_view what,
               std::initializer_list<std::string_view> known, const Node** values);
  // One text or a list of texts (a button's or an event's actions).
  std::optional<std::vector<const Node*>> one_or_many(const Node& node, std::string_view what);

  void error(Position at, std::string message) {
    problems_.error(at, std::string(path_), std::move(message));
  }
  void warning(Position at, std::string message) {
    problems_.warning(at, std::string(path_), std::move(message));
  }
  Problems& problems() { return problems_; }
  std::string_view path() const { return path_; }

 private:
  void expected(const Node& node, std::string_view what, std::string_view kind);

  Problems& problems_;
  std::string_view path_;
};

// A bool word as YAML writes it: true/false, yes/no, on/off (any case).
std::optional<bool> parse_flag(std::string_view text);

// Numbers in scene files: plain ("12", "-0.5", "1e3") or a short arithmetic expression, so a
// template can place its rows from their placeholders: `x: "(({position} - 1) % 6) * 170 - 425"`.
// The value of `text`: a number, or + - * / % and parentheses over numbers. On failure returns
// nothing and says why in `error`. Infinite and not-a-number results are refused (number.cpp).
std::optional<double> parse_number(std::string_view text, std::string& error);

}  // namespace toydeck::scene_file
