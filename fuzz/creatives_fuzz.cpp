// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the advert creatives reader, as the creatives file of a folder that
// holds one picture. Whatever the bytes, it gives creatives whose pictures lie inside that folder,
// or none; it never crashes or runs away on nesting or aliases.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/ads/creatives.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path f = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("toydeck-creatives-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p / "sub");
    std::ofstream(p / "belt.svg") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
    std::ofstream(p / "sub" / "gun.svg") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
    std::ofstream(p.parent_path() / "outside.svg") << "<svg/>";
    return p;
  }();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace toydeck::platform;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const Creative& c : read_creatives_text(text, folder())) {
    const auto relative = std::filesystem::path(c.picture).lexically_relative(folder());
    if (relative.empty() || *relative.begin() == "..") __builtin_trap();  // outside the folder
  }
  return 0;
}
