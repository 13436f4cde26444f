// SPDX-License-Identifier: MIT
#include "engine/scene_file/values.h"
#include "engine/scene_file/suggest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

namespace toydeck::scene_file {

namespace {
// Turns YAML nodes into texts, flags, numbers, vectors, colours and action lists. A reader that
// returns nothing has already reported why, so its caller needs no message of its own. Nodes of
// the wrong kind go through expected(), which quotes a scalar and describes other nodes. vec2()
// builds on vec3(), which uses the mapping() overload that checks keys and collects values in one
// pass.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Scene values are held as floats: a number past a float's range would become an infinity,
// which nothing downstream (a plan file, the layout) takes.
bool fits_a_float(double v) {
  return std::abs(v) <= std::numeric_limits<float>::max();
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Compares a lower-case copy, so "YES" and "On" count. Other texts, "1" and the empty one among
// them, give nothing.
std::optional<bool> parse_flag(std::string_view text) {
  static constexpr std::array<std::string_view, 3> yes{"true", "yes", "on"};
  static constexpr std::array<std::string_view, 3> no{"false", "no", "off"};
  std::string t = lower(text);
  if (std::find(yes.begin(), yes.end(), t) != yes.end()) return true;
  if (std::find(no.begin(), no.end(), t) != no.end()) return false;
  return std::nullopt;
}

void ValueReader::expected(const Node& node, std::string_view what, std::string_view kind) {
  std::string found = node.is_scalar() ? "\"" + node.text + "\"" : std::string(describe(node));
  error(node.at, std::string(what) + ": expected " + std::string(kind) + ", found " + found);
}

std::optional<std::string> ValueReader::text(const Node& node, std::string_view what) {
  if (node.is_scalar()) return node.text;
  expected(node, what, "text");
  return std::nullopt;
}

std::optional<double> ValueReader::number(const Node& node, std::string_view what) {
  if (!node.is_scalar()) {
    expected(node, what, "a number");
    return std::nullopt;
  }
  std::string why;
  std::optional<double> v = parse_number(node.text, why);
  // parse_number() works in doubles, so "1e39" parses but is past the largest float, about 3.4e38.
  // `why` is set here because the parse itself succeeded and the message below needs a reason.
  if (v && !fits_a_float(*v)) v.reset(), why = "the number is out of range";
  if (!v)
    error(node.at,
          std::string(what) + ": expected a number, found \"" + node.text + "\" (" + why + ")");
  return v;
}

std::optional<bool> ValueReader::flag(const Node& node, std::string_view what) {
  std::optional<bool> v = node.is_scalar() ? parse_flag(node.text) : std::nullopt;
  if (!v) expected(node, what, "true or false");
  return v;
}

// Reads through vec3() with a placeholder z of 0, then refuses a z that was written, as a third
// item or as a key, so that [1, 2, 3] is an error and not quietly cut to two numbers.
std::optional<Vec2> ValueReader::vec2(const Node& node, std::string_view what, Vec2 base) {
  std::optional<Vec3> v = vec3(node, what, {base.x, base.y, 0});
  if (v && node.is_sequence() && node.items.size() == 3) {
    error(node.at, std::string(what) + ": expected [x, y], found 3 numbers");
    return std::nullopt;
  }
  if (v && node.is_map() && node.find("z")) {
    error(node.at, std::string(what) + ": has no z");
    return std::nullopt;
  }
  if (!v) return std::nullopt;
  return Vec2{v->x, v->y};
}

std::optional<Vec3> ValueReader::vec3(const Node& node, std::string_view what, Vec3 base) {
  // Parses without building the member's label, which only a failure needs. number() is then
  // called for its message alone, and its result is dropped.
  auto member = [&](const Node& n, std::string_view axis, float& out) {
    std::string why;
    std::optional<double> v = n.is_scalar() ? parse_number(n.text, why) : std::nullopt;
    if (v && !fits_a_float(*v)) v.reset();
    if (!v) number(n, std::string(what) + "." + std::string(axis));  // names the member
    if (v) out = static_cast<float>(*v);
    return v.has_value();
  };
  Vec3 out = base;
  // Failures are gathered with &= instead of returning at once, so a bad x and a bad y are both
  // reported in one load.
  bool ok = true;
  if (node.is_sequence()) {
    if (node.items.size() < 2 || node.items.size() > 3) {
      expected(node, what, "[x, y] or [x, y, z]");
      return std::nullopt;
    }
    ok &= member(node.items[0], "x", out.x);
    ok &= member(node.items[1], "y", out.y);
    if (node.items.size() == 3) ok &= member(node.items[2], "z", out.z);
  } else if (const Node * at[3]; mapping(node, what, {"x", "y", "z"}, at)) {
    // A null pointer means the key is absent and the base value stays: {y: 5} over (1, 2, 3) gives
    // (1, 5, 3).
    if (at[0]) ok &= member(*at[0], "x", out.x);
    if (at[1]) ok &= member(*at[1], "y", out.y);
    if (at[2]) ok &= member(*at[2], "z", out.z);
  } else {
    return std::nullopt;
  }
  if (!ok) return std::nullopt;
  return out;
}

std::optional<Color> ValueReader::color(const Node& node, std::string_view what) {
  if (node.is_scalar()) {
    std::string_view t = node.text;
    if (!t.empty() && t.front() == '#') t.remove_prefix(1);
    bool hex = (t.size() == 6 || t.size() == 8) &&
               std::all_of(t.begin(), t.end(), [](char c) { return hex_digit(c) >= 0; });
    // The digits are checked by now, so hex_digit() cannot give -1 below. "#ff8000" becomes 255,
    // 128, 0 with alpha 255, as six digits carry no alpha. The leading # is optional.
    if (hex) {
      auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(hex_digit(t[i]) * 16 + hex_digit(t[i + 1]));
      };
      return Color{byte(0), byte(2), byte(4), t.size() == 8 ? byte(6) : std::uint8_t{255}};
    }
  }
  expected(node, what, "a colour \"#rrggbb\" or \"#rrggbbaa\" (quoted: # starts a YAML comment)");
  return std::nullopt;
}

bool ValueReader::mapping(const Node& node, std::string_view what,
                          std::initializer_list<std::string_view> known) {
  return mapping(node, what, known, nullptr);
}

bool ValueReader::mapping(const Node& node, std::string_view what,
                          std::initializer_list<std::string_view> known, const Node** values) {
  // Cleared before the kind check, so the caller finds nulls, not stale pointers, even when this
  // returns false.
  if (values) std::fill_n(values, known.size(), nullptr);
  // Takes the place of the array when `values` is null, so one loop serves both overloads.
  const Node* unused = nullptr;
  if (!node.is_map()) {
    expected(node, what, "a mapping");
    return false;
  }
  for (const MapEntry& e : node.entries) {
    const std::string_view key = e.key;
    // Length and first letter only turn mismatches away early; k == key decides. The empty test
    // keeps k[0] within bounds.
    const auto found = std::find_if(known.begin(), known.end(), [&](std::string_view k) {
      return k.size() == key.size() && (k.empty() || k[0] == key[0]) && k == key;
    });
    if (found != known.end()) {
      // The first of a key, as Node::find gives it (placeholders can make two keys one).
      const Node*& value = values ? values[found - known.begin()] : unused;
      if (!value) value = &e.value;
      continue;
    }
    std::string list;
    std::vector<std::string> names;
    for (std::string_view k : known) {
      list += (list.empty() ? "" : ", ") + std::string(k);
      names.emplace_back(k);
    }
    // An unknown key is reported but does not change the result: the loop goes on and the caller
    // still gets the known values.
    error(e.key_at, std::string(what) + ": unknown key \"" + e.key + "\"" +
                        hint_for(e.key, names, "known: " + list));
  }
  return true;
}

// A null node gives an empty list, not a failure, and a mapping counts as one action. List items
// are passed on unchecked. The pointers refer into `node`, which must outlive the result.
std::optional<std::vector<const Node*>> ValueReader::one_or_many(const Node& node,
                                                                 std::string_view what) {
  std::vector<const Node*> out;
  if (node.is_scalar() || node.is_map())
    out.push_back(&node);
  else if (node.is_sequence())
    for (const Node& item : node.items) out.push_back(&item);
  else if (!node.is_null()) {
    expected(node, what, "an action or a list of actions");
    return std::nullopt;
  }
  return out;
}

}  // namespace toydeck::scene_file
