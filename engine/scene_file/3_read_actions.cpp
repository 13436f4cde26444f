// SPDX-License-Identifier: MIT
#include "engine/scene_file/3_read_objects.h"

#include <optional>
#include <string_view>

namespace toydeck::scene_file {

namespace {

// Turns what a button lists as its actions into ActionDecl records. read_actions takes one YAML
// node, either a mapping with a target as each key or a scalar holding the whole action, and
// splits target from call. parse then checks both parts and builds the record. An action that
// fails is reported through the reader and left out, while those already in the output list stay.
constexpr std::string_view form =
    "an action is written \"Object/Path: Component.Operation(arg)\" or \"Object/Path: "
    "SetActive(true|false)\"";

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool is_identifier(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return !(s.front() >= '0' && s.front() <= '9');
}

// Takes off one pair of matching quotes and handles no escapes. A quoted empty argument stays
// present as an empty string, whereas empty parentheses give no argument.
std::string unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return std::string(s.substr(1, s.size() - 2));
  return std::string(s);
}

// `call` is the part after the target: "Comp.Op", "Comp.Op()", "Comp.Op(arg)", "SetActive(x)".
std::optional<ActionDecl> parse(std::string_view target, std::string_view call, Position at,
                                std::string text, ValueReader& reader) {
  ActionDecl a;
  a.text = std::move(text);
  a.at = at;
  a.target = std::string(trim(target));
  call = trim(call);
  std::optional<std::string> argument;
  if (auto open = call.find('('); open != std::string_view::npos) {
    if (call.back() != ')') {
      reader.error(at, "\"" + a.text + "\": missing \")\"; " + std::string(form));
      return std::nullopt;
    }
    // The count leaves out both parentheses: in "C.Op(arg)" open is 4 and the size 9, so 3
    // characters remain.
    std::string_view inside = trim(call.substr(open + 1, call.size() - open - 2));
    if (!inside.empty()) argument = unquote(inside);
    call = trim(call.substr(0, open));
  }
  if (a.target.empty()) {
    reader.error(at, "\"" + a.text + "\": no object path; " + std::string(form));
    return std::nullopt;
  }
  // Tested before the dot is looked for, since this form names no component and would fail below.
  if (call == "SetActive") {
    std::optional<bool> v = argument ? parse_flag(*argument) : std::nullopt;
    if (!v) {
      reader.error(at, "\"" + a.text + "\": SetActive takes true or false");
      return std::nullopt;
    }
    a.set_active = true;
    a.value = *v;
    return a;
  }
  auto dot = call.find('.');
  // The split is at the first dot, so "A.B.C" is refused: "B.C" is no identifier.
  if (dot == std::string_view::npos || !is_identifier(call.substr(0, dot)) ||
      !is_identifier(call.substr(dot + 1))) {
    reader.error(at, "\"" + a.text + "\": " + std::string(form));
    return std::nullopt;
  }
  a.component = std::string(call.substr(0, dot));
  a.operation = std::string(call.substr(dot + 1));
  a.argument = std::move(argument);
  return a;
}

}  // namespace

void read_actions(const Node& node, ValueReader& reader, std::vector<ActionDecl>& out) {
  if (node.is_map()) {
    for (const MapEntry& e : node.entries) {
      if (!e.value.is_scalar()) {
        reader.error(e.value.at, std::string(form));
        continue;
      }
      // Rebuilds the one-line form, so both forms give parse the same kind of text for its
      // messages.
      std::string text = e.key + ": " + e.value.text;
      if (auto a = parse(e.key, e.value.text, e.key_at, text, reader)) out.push_back(std::move(*a));
    }
    return;
  }
  if (!node.is_scalar()) {
    reader.error(node.at, std::string(form) + ", found " + std::string(describe(node)));
    return;
  }
  auto colon = node.text.find(": ");
  if (colon == std::string::npos) {
    reader.error(node.at, "\"" + node.text + "\": " + std::string(form));
    return;
  }
  const std::string_view text = node.text;
  if (auto a = parse(text.substr(0, colon), text.substr(colon + 2), node.at, node.text, reader))
    out.push_back(std::move(*a));
}

}  // namespace toydeck::scene_file
