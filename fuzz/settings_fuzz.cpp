// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the settings reader as a person's settings.yaml, then changes two
// settings and saves. A file with a mistake in it is never written to; a file read well is
// written back with the two changes, reads back with them, and keeps every other value it had.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "app/window/settings.h"

namespace {

const std::filesystem::path& file() {
  static const std::filesystem::path f = [] {
    auto folder = std::filesystem::temp_directory_path() /
                  ("toydeck-settings-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / "settings.yaml";
  }();
  return f;
}

std::string contents() {
  std::ifstream in(file(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The values a reader sees: each name's, or nothing.
std::map<std::string, std::string> values(const toydeck::app::Settings& s,
                                          const std::string& text) {
  std::map<std::string, std::string> out;
  // The names are found the reader's way: any name the text holds may be one.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? end : end - at);
    if (const std::size_t colon = line.find(':'); colon != std::string::npos && colon > 0)
      if (auto v = s.get(line.substr(0, colon))) out[line.substr(0, colon)] = *v;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using toydeck::app::Settings;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
  std::string problem;
  Settings settings = Settings::load(file(), problem);
  const std::map<std::string, std::string> before = values(settings, text);
  settings.set("fuzzed", "42");
  settings.set_int("volume", -7);
  std::string save_problem;
  const bool saved = settings.save(save_problem);
  if (!problem.empty()) {
    if (contents() != text) __builtin_trap();  // a file with a mistake is left as it is
    return 0;
  }
  if (!saved) {  // only an edit that would not read back is refused, and then nothing is written
    if (contents() != text) __builtin_trap();
    return 0;
  }
  std::string again;
  const Settings back = Settings::load(file(), again);
  if (!again.empty() || back.get("fuzzed") != "42" || back.get_int("volume", 0) != -7)
    __builtin_trap();
  for (const auto& [name, value] : before)
    if (name != "fuzzed" && name != "volume" && back.get(name) != value) __builtin_trap();
  return 0;
}
