// SPDX-License-Identifier: MIT
#include "engine/scene_file/yaml_writer.h"

#include <algorithm>
#include <cstdio>

namespace toydeck::scene_file {

namespace {

// Plain when every character is one that YAML never reads as syntax, and the text is no null
// word; in double quotes otherwise, with what double quotes need escaped. (libfyaml's emitter
// drops the spaces around a plain text, so the few texts the app writes are written here.)
bool plain(const std::string& text) {
  if (text.empty() || text == "null" || text == "Null" || text == "NULL") return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '/' || c == '+' || c == '-';
  });
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else {
      out += c;  // UTF-8 as it is
    }
  }
  return out + "\"";
}

std::string text_of(const std::string& text) {
  return plain(text) ? text : quoted(text);
}

}  // namespace

std::string yaml_mapping_text(const std::vector<std::pair<std::string, std::string>>& entries) {
  if (entries.empty()) return "{}\n";
  std::string out;
  for (const auto& [key, value] : entries) out += text_of(key) + ": " + text_of(value) + "\n";
  return out;
}

}  // namespace toydeck::scene_file
