// SPDX-License-Identifier: MIT
#include "engine/scene_file/placeholders.h"

#include <algorithm>

namespace toydeck::scene_file {

// Fills template text with the values of a row. Values sit in scopes linked from inner to outer by
// plain pointers, so an outer scope must outlive those inside it. `substitute` copies the text in
// one pass and asks the scope for each name; the lookup marks the value as used, which is what
// `unused` later reports, so call that after the substitutions. Inserted values are not scanned
// again for placeholders.
void Scope::set(std::string name, std::string value) {
  for (Value& v : values_)
    if (v.name == name) {
      // Replacing a value keeps its `used` mark and its position.
      v.value = std::move(value);
      return;
    }
  values_.push_back({std::move(name), std::move(value)});
}

const std::string* Scope::find(std::string_view name) const {
  for (const Scope* s = this; s; s = s->outer_)
    for (const Value& v : s->values_)
      if (v.name == name) {
        // Only the value found is marked: an outer one hidden by an inner one of the same name
        // still counts as unused. The returned pointer leads into the scope's storage, so a later
        // `set` there can invalidate it.
        v.used = true;
        return &v.value;
      }
  return nullptr;
}

std::vector<std::string> Scope::unused() const {
  std::vector<std::string> out;
  for (const Value& v : values_)
    if (!v.used) out.push_back(v.name);
  return out;
}

std::vector<std::string> Scope::names() const {
  std::vector<std::string> out;
  for (const Scope* s = this; s; s = s->outer_)
    for (const Value& v : s->values_)
      if (std::find(out.begin(), out.end(), v.name) == out.end()) out.push_back(v.name);
  return out;
}

namespace {
bool starts_name(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool in_name(char c) {
  return starts_name(c) || (c >= '0' && c <= '9');
}

// The length of the placeholder name starting after the '{' at `open`, or 0 when the brace does
// not open a placeholder.
std::size_t name_length(std::string_view text, std::size_t open) {
  std::size_t i = open + 1;
  if (i >= text.size() || !starts_name(text[i])) return 0;
  while (i < text.size() && in_name(text[i])) ++i;
  // For "{code}" at 0, `i` stops at 5 and the length is 4. "{}", "{1a}" and "{a b}" give 0.
  return i < text.size() && text[i] == '}' ? i - open - 1 : 0;
}
}  // namespace

bool substitute(std::string_view text, const Scope& scope, std::string& out, std::string& unknown,
                std::size_t most) {
  // Cleared first, so a false result with `unknown` still empty means the size limit and not a
  // missing value.
  unknown.clear();
  if (text.size() > most) return false;
  auto brace = [&](std::size_t from) {
    while (from < text.size() && text[from] != '{' && text[from] != '}') ++from;
    return from;
  };
  if (brace(0) == text.size()) {  // most text: nothing to replace
    out.assign(text);
    return true;
  }
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = brace(i);  // the text up to the next brace, as it is
    out.append(text.substr(i, at - i));
    if (at == text.size()) break;
    i = at;
    const char c = text[i];
    // Doubled braces are tested before names, so "{{code}}" becomes "{code}", while "{{{code}}}"
    // becomes the value within braces.
    if (i + 1 < text.size() && text[i + 1] == c) {  // {{ or }}
      out += c;
      i += 2;
      continue;
    }
    std::size_t n = c == '{' ? name_length(text, i) : 0;
    // A brace that opens no placeholder is ordinary text and is copied unchanged.
    if (n == 0) {
      out += c;
      ++i;
      continue;
    }
    std::string_view name = text.substr(i + 1, n);
    const std::string* value = scope.find(name);
    if (!value) {
      unknown = "{" + std::string(name) + "}";
      return false;
    }
    if (out.size() + value->size() > most) return false;
    out += *value;
    // Skips the name and its two braces.
    i += n + 2;
  }
  return true;
}

bool has_placeholder(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips doubled braces as `substitute` does: "{{code}}" holds no placeholder, but "{{{code}}}"
    // does.
    if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    if (text[i] == '{' && name_length(text, i) > 0) return true;
  }
  return false;
}

}  // namespace toydeck::scene_file
