#pragma once
// The words each clip says, for the caption strip: the one place that knows where captions come
// from. Today that is the clip folder's manifest (manifest.tsv, written from the clip recipes in
// scenes/sounds/): each spoken clip's line holds the exact text the speech engine was given, so
// the caption is what the clip says. Clips that say nothing (clicks, whooshes, hums) have no
// words and show no caption.
//
// Keyed by the clip's path below the clip folder, as a SoundSource names it ("gun/HeroCall.wav").
// A missing or unreadable manifest is not an error: there are simply no captions.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace toydeck::app {

class CaptionWords {
 public:
  // Reads what `clip_folder` says about its clips; `problem` is set when a file is there but
  // cannot be used (then the words read so far are kept).
  static CaptionWords load(const std::filesystem::path& clip_folder, std::string& problem);

  // The words of the clip, or null when it says none.
  const std::string* of(std::string_view clip) const;
  void add(std::string clip, std::string words);
  std::size_t size() const { return words_.size(); }

 private:
  std::unordered_map<std::string, std::string> words_;
};

}  // namespace toydeck::app
