// SPDX-License-Identifier: MIT
#include "app/check/clip_pack_report.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/captions/caption_words.h"
#include "engine/audio/clip.h"
#include "engine/audio/clip_pack.h"
#include "engine/printable_text.h"

namespace toydeck::app {

namespace {

// The made clips, by path without extension, from the clip folder's manifest.
std::set<std::string> made_clips(const std::filesystem::path& clip_folder) {
  // A missing manifest gives an empty set, which `report_clip_packs` reads as "the made clips are
  // not known", not as "there are none to replace".
  std::set<std::string> clips;
  std::ifstream manifest(clip_folder / "manifest.tsv");
  for (std::string line; std::getline(manifest, line);) {
    // A line without a tab, or with nothing before its first one, names no clip and is skipped.
    if (const std::size_t tab = line.find('\t'); tab != std::string::npos && tab > 0) {
      clips.insert(audio::clip_key(line.substr(0, tab)));
    }
  }
  return clips;
}

// The Levenshtein distance in a single row: after step i, `row[j]` is the cost of turning the
// first i letters of `a` into the first j of `b`. For "ab" and "b" the row goes from 0 1 to 1 1 to
// 2 1, so the distance is 1.
std::size_t edit_distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old value is saved before it is overwritten, because the next column needs it as its
      // diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// On a tie the first clip in the set's sorted order stays, so the report is the same on each run.
// An empty set would give "", but the caller asks only when there are clips.
std::string nearest(const std::string& key, const std::set<std::string>& clips) {
  std::string best;
  std::size_t best_distance = std::string::npos;
  for (const std::string& clip : clips) {
    if (const std::size_t d = edit_distance(key, clip); d < best_distance) {
      best = clip;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace

int report_clip_packs(const Content& content, std::ostream& out) {
  const ContentPaths& paths = content.paths();
  if (paths.packs.empty()) return 0;
  std::set<std::string> clips = made_clips(paths.clips);
  // The scenes' own clips may be replaced too (and a pack file replacing one replaces something).
  if (!clips.empty()) {
    // Added only when the manifest named some clips. In an otherwise empty set these would make
    // `clips.empty()` false below, and each pack file that replaces a made clip would be warned
    // about.
    const audio::ClipPack own = audio::ClipPack::open(paths.clip_folders().front());
    for (const audio::ClipPack::File& file : own.files()) clips.insert(file.clip);
  }
  int errors = 0;
  for (const audio::ClipPack& pack : content.packs()) {
    const std::filesystem::path& folder = pack.folder();
    // There is no early exit: a pack with a problem still has its captions and the files it lists
    // checked, so one run shows everything. Warnings do not count as errors.
    if (!pack.problem().empty()) {
      out << printable(folder.string(), 4096) << ": error: " << pack.problem() << "\n";
      ++errors;
    }
    if (const std::string captions = pack_captions_problem(folder); !captions.empty()) {
      out << captions << "\n";
      ++errors;
    }
    std::set<std::string> covered;
    std::uint64_t decoded = 0;  // the pack's clips together, within audio::kMostDecodedPack
    for (const audio::ClipPack::File& file : pack.files()) {
      const std::string where = printable(file.path.string(), 4096) + ": ";
      if (!file.refused.empty()) {
        out << where << "error: refused: " << file.refused << "\n";
        ++errors;
        continue;
      }
      // Read through, not converted (a check does not pay for resampling), within what the pack
      // has left of its decoded budget.
      const std::uint64_t left =
          audio::kMostDecodedPack - std::min(decoded, audio::kMostDecodedPack);
      // The smaller limit holds. If a pack could take 100 bytes and a clip 40, then after 80
      // decoded bytes the next clip would get 20.
      const audio::ClipDecoding clip =
          audio::check_clip_file(file.path, std::min(audio::kMostDecodedClip, left));
      // Only clips that load use up the budget; a failed one takes nothing from those after it.
      if (clip.error.empty()) decoded += clip.decoded_bytes;
      if (!clip.error.empty()) {
        // The note on the pack's budget is added only when the pack's remainder was the tighter
        // limit. A clip too large by itself gets its own error alone.
        out << where << "error: cannot be loaded: " << clip.error
            << (clip.over_budget && left < audio::kMostDecodedClip
                    ? audio::pack_budget_left(audio::kMostDecodedPack)
                    : "")
            << "\n";
        ++errors;
      } else if (clips.empty() || clips.contains(file.clip)) {
        // A set, so two files of the pack for the same clip count as one clip replaced.
        covered.insert(file.clip);
      } else {
        out << where
            << "warning: replaces no clip; nearest: " << printable(nearest(file.clip, clips))
            << "\n";
      }
    }
    out << "clip pack " << printable(folder.string(), 4096) << ": " << pack.files().size()
        << " files, ";
    if (clips.empty()) {
      out << "replacing clips the build did not make (no manifest in " << paths.clips.string()
          << ")\n";
    } else {
      out << "replacing " << covered.size() << " of the " << clips.size() << " clips\n";
    }
  }
  return errors;
}

}  // namespace toydeck::app
