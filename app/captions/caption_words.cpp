// SPDX-License-Identifier: MIT
#include "app/captions/caption_words.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/audio/clip_pack.h"
#include "engine/printable_text.h"
#include "engine/scene_file/1_read_yaml.h"

namespace toydeck::app {

namespace {

// A line with n tabs gives n + 1 fields, so the result has at least one and `fields[0]` can be
// read without a check.
std::vector<std::string_view> tab_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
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
    // Counted before empty lines are skipped, so that the number in a problem matches the line in
    // the file.
    ++number;
    if (line.empty()) continue;
    const auto fields = tab_fields(line);
    if (fields.size() < 2) {
      if (problem.empty())
        problem = file.string() + ":" + std::to_string(number) + ": not a manifest line";
      continue;
    }
    // Field 0 is the path, so index 0 can stand for "no text here". A spoken line that is too
    // short is passed over without a problem: "a.wav", "festival", "v" are three fields, and index
    // 3 is not among them.
    const std::size_t text = fields[1] == "festival" ? 3 : fields[1] == "espeak-ng" ? 5 : 0;
    if (text > 0 && fields.size() > text && !fields[text].empty())
      words.add(std::string(fields[0]), std::string(fields[text]));
  }
}

constexpr std::uintmax_t max_captions_bytes = 1 << 20;
constexpr std::size_t max_caption_length = 200;

// Keeps the first problem only. `load` hands one `problem` through the manifest and all packs, so
// an early one hides those that follow, while the reading itself goes on.
void fail_line(const std::string& file, scene_file::Position at, const std::string& why,
               std::string& problem) {
  if (problem.empty())
    problem = file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + why;
}

// A pack's captions.yaml: {clip path: words}. A file that is not there says nothing. It is read
// as the pack's clips are: a link out of the pack, or anything but a regular file, is refused.
void read_pack_captions(const std::filesystem::path& file,
                        std::unordered_map<std::string, std::string>& words, std::string& problem) {
  std::error_code error;
  const auto fail = [&](const std::string& why) {
    if (problem.empty()) problem = printable(file.string(), 4096) + ": " + why;
  };
  // status follows links, so a link to a missing target looks just like a missing file. The
  // is_symlink below looks at the link itself and tells the two apart: only the link is a problem.
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    if (std::filesystem::is_symlink(file, error))
      fail("a symbolic link that leads nowhere; its captions are left out");
    return;
  }
  // Decided before the file is opened, since opening a pipe, for example, could wait forever.
  if (status.type() != std::filesystem::file_type::regular)
    return fail("not a regular file; its captions are left out");
  if (std::filesystem::is_symlink(file, error)) {
    const auto target = std::filesystem::canonical(file, error);
    const auto pack = std::filesystem::canonical(file.parent_path(), error);
    // With the pack at /p, a target /p/sub/c.yaml gives "sub/c.yaml" and is accepted, while
    // /q/c.yaml gives "../q/c.yaml" and is refused. The second canonical call overwrites `error`,
    // but a failure of the first leaves `target` empty, and then `below` is empty too.
    const auto below = target.lexically_relative(pack);
    if (error || below.empty() || *below.begin() == "..")
      return fail("a symbolic link out of the pack; its captions are left out");
  }
  const auto fail_at = [&](scene_file::Position at, const std::string& why) {
    fail_line(printable(file.string(), 4096), at, why, problem);
  };
  // When the size cannot be found, file_size returns the largest value of its type, so that case
  // is refused here as well.
  if (std::filesystem::file_size(file, error) > max_captions_bytes) {
    return fail("larger than 1 MB; its captions are left out");
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream yaml;
  yaml << in.rdbuf();
  scene_file::YamlError syntax;
  const std::optional<scene_file::Node> root = scene_file::parse_yaml(yaml.str(), {}, syntax);
  if (!root) return fail_at(syntax.at, syntax.message);
  if (!root->is_map()) return fail("must map clip paths to the words they say");
  for (const scene_file::MapEntry& entry : root->entries) {
    // A bad entry costs only itself: it is reported and skipped, and the entries after it are
    // still read. A syntax error or a root that is no map gives up the whole file.
    if (!entry.value.is_scalar()) {
      fail_at(entry.key_at, "a caption is `clip/path.wav: words`");
      continue;
    }
    const std::string& text = entry.value.text;
    // The cast matters where char is signed: the bytes of a non-ASCII letter would be negative
    // there and count as control characters. Line breaks and tabs are below 0x20 and are refused.
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (text.empty() || text.size() > max_caption_length || control) {
      fail_at(entry.value.at, "the words must be 1 to " + std::to_string(max_caption_length) +
                                  " characters on one line");
      continue;
    }
    // All packs fill the same map in turn, and try_emplace leaves an existing entry alone. The
    // same holds within one file for two paths that share a key.
    words.try_emplace(audio::clip_key(entry.key), text);  // the first pack wins
  }
}

}  // namespace

CaptionWords CaptionWords::load(const std::filesystem::path& clip_folder, std::string& problem,
                                const std::vector<std::filesystem::path>& packs) {
  CaptionWords words;
  read_manifest(clip_folder / "manifest.tsv", words, problem);
  for (const std::filesystem::path& pack : packs) {
    read_pack_captions(pack / "captions.yaml", words.pack_words_, problem);
  }
  return words;
}

// Runs the reader that `load` uses, into a map that is thrown away, so the check and the app agree
// on what is refused. `problem` starts empty here, so trouble in the manifest or another pack
// cannot hide this pack's own.
std::string pack_captions_problem(const std::filesystem::path& pack) {
  std::unordered_map<std::string, std::string> words;
  std::string problem;
  read_pack_captions(pack / "captions.yaml", words, problem);
  return problem;
}

const std::string* CaptionWords::of(std::string_view clip) const {
  // A pack's words are found by key, whatever the extension, but the manifest's only by the exact
  // path. Without pack words the key need not be built at all.
  if (!pack_words_.empty()) {
    const auto own = pack_words_.find(audio::clip_key(std::filesystem::path(clip)));
    if (own != pack_words_.end()) return &own->second;
  }
  auto it = words_.find(std::string(clip));
  return it == words_.end() ? nullptr : &it->second;
}

// A second call for the same clip replaces its words, so in a manifest the last line for a clip
// wins, unlike in the packs.
void CaptionWords::add(std::string clip, std::string words) {
  words_[std::move(clip)] = std::move(words);
}

}  // namespace toydeck::app
