// SPDX-License-Identifier: MIT
#pragma once
// The words each clip says, for the caption strip: the one place that knows where captions come
// from. Today that is the clip folder's manifest (manifest.tsv, written from the clip recipes in
// scenes/sounds/): each spoken clip's line holds the exact text the speech engine was given, so
// the caption is what the clip says. Clips that say nothing (clicks, whooshes, hums) have no
// words and show no caption.
//
// Keyed by the clip's path below the clip folder, as a SoundSource names it ("gun/HeroCall.wav").
// A missing or unreadable manifest is not an error: there are simply no captions.
//
// A clip pack may say what its own clips say, in a captions.yaml beside its files: a mapping
// from a clip's path (its extension may be left out or be another: "belt/T01_DJ", "gun/V01.ogg")
// to the words. The pack's words come first, then the manifest's; of several packs, the first.
// To ask: `CaptionWords::load(paths.clips, problem, paths.packs).of("belt/T01_DJ.wav")`.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace toydeck::app {

class CaptionWords {
 public:
  // Reads what `clip_folder` and the `packs` (folders, first first) say about their clips;
  // `problem` is set when a file is there but cannot be used (then the words read so far are kept).
  static CaptionWords load(const std::filesystem::path& clip_folder, std::string& problem,
                           const std::vector<std::filesystem::path>& packs = {});

  // The words of the clip, or null when it says none.
  const std::string* of(std::string_view clip) const;
  void add(std::string clip, std::string words);
  std::size_t size() const { return words_.size() + pack_words_.size(); }

 private:
  std::unordered_map<std::string, std::string> words_;
  std::unordered_map<std::string, std::string> pack_words_;  // by path without extension
};

// Why the pack's captions.yaml cannot be used (with its place), or "" when it can or is not there.
std::string pack_captions_problem(const std::filesystem::path& pack);

}  // namespace toydeck::app
