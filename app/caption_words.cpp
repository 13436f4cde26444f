/*
 * Turns a tab-separated manifest into a map from clip path to spoken text and answers lookups from
 * it. `load` starts with an empty object and lets `read_manifest` fill it: each line is split by
 * `tab_fields`, the second field decides where the text sits, and `add` stores it. A line that
 * cannot be split is skipped and the reading goes on, with only the first such line reported.
 */
#include "app/caption_words.h"

#include <fstream>
#include <vector>

namespace toydeck::app {

namespace {

// The fields are views into `line`'s buffer, so they must not outlive it. Empty fields are kept:
// "a\t\tb" gives "a", "" and "b".
std::vector<std::string_view> tab_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    // On the last field `tab` is npos, and the huge count is cut by substr to the rest of the
    // line.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Spoken lines: `<path> festival <voice> <text> <chain>` and
// `<path> espeak-ng <voice> <pitch> <speed> <text> <chain>`; other kinds of line say nothing.
void read_manifest(const std::filesystem::path& file, CaptionWords& words, std::string& problem) {
  std::ifstream in(file);
  if (!in) return;  // a clip folder without a manifest: no captions
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty()) continue;
    const auto fields = tab_fields(line);
    if (fields.size() < 2) {
      if (problem.empty())
        problem = file.string() + ":" + std::to_string(number) + ": not a manifest line";
      continue;
    }
    const std::size_t text = fields[1] == "festival" ? 3 : fields[1] == "espeak-ng" ? 5 : 0;
    if (text > 0 && fields.size() > text && !fields[text].empty())
      words.add(std::string(fields[0]), std::string(fields[text]));
  }
}

}  // namespace

CaptionWords CaptionWords::load(const std::filesystem::path& clip_folder, std::string& problem) {
  CaptionWords words;
  read_manifest(clip_folder / "manifest.tsv", words, problem);
  return words;
}

const std::string* CaptionWords::of(std::string_view clip) const {
  auto it = words_.find(std::string(clip));
  return it == words_.end() ? nullptr : &it->second;
}

void CaptionWords::add(std::string clip, std::string words) {
  words_[std::move(clip)] = std::move(words);
}

}  // namespace toydeck::app
