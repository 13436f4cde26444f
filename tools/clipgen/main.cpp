// SPDX-License-Identifier: MIT
// toydeck_clipgen: prints the clip manifest that scripts/make-clips.sh turns into sound clips.
//
//   toydeck_clipgen SCENE_FOLDER [--output FILE] [--speech festival|espeak-ng]
//
// With --output the manifest replaces FILE in one step; otherwise it goes to standard output.
// --speech espeak-ng (for a build without Festival) has espeak-ng speak every line; by default
// the voices that name a Festival voice speak with it.
// Exits 1 with "file:line: message" when a names or recipe file cannot be used.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/clipgen/manifest.h"

namespace {

int usage() {
  std::cerr
      << "usage: toydeck_clipgen SCENE_FOLDER [--output FILE] [--speech festival|espeak-ng]\n";
  return 2;
}

// Writes beside the target and renames, so a reader never sees half a manifest.
bool write_file(const std::filesystem::path& target, const std::string& text) {
  const std::filesystem::path temporary = target.string() + ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path scenes, output;
  auto engine = toydeck::clipgen::SpeechEngine::Festival;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--output" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--speech" && i + 1 < argc) {
      const std::string_view name = argv[++i];
      if (name != "festival" && name != "espeak-ng") return usage();
      engine = name == "festival" ? toydeck::clipgen::SpeechEngine::Festival
                                  : toydeck::clipgen::SpeechEngine::EspeakNg;
    } else if (scenes.empty() && !arg.starts_with("-")) {
      scenes = arg;
    } else {
      return usage();
    }
  }
  if (scenes.empty()) return usage();

  try {
    const std::string text =
        toydeck::clipgen::manifest_text(toydeck::clipgen::make_manifest(scenes), engine);
    if (output.empty()) {
      std::cout << text;
      return std::cout.flush() ? 0 : 1;
    }
    if (!write_file(output, text)) {
      std::cerr << "toydeck_clipgen: cannot write " << output.string() << "\n";
      return 1;
    }
  } catch (const toydeck::clipgen::InputError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
