// SPDX-License-Identifier: MIT
#include "engine/scene_file/suggest.h"

#include <algorithm>
#include <cctype>

namespace toydeck::scene_file {

namespace {
// Finds the known name closest to a misspelt one and words it as a hint. nearest() measures
// candidates with edit_distance(), did_you_mean() makes the winner a question, and the last two
// functions put that in parentheses after a space, ready to append to a message. Comparison
// ignores case, yet a name differing from the word only in case is still suggested, at distance 0.
bool same_letter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}
}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b) {
  // Optimal string alignment over three rows: the one before last, the last and this one.
  std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t cost = same_letter(a[i - 1], b[j - 1]) ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
      // Crossed neighbours cost one edit on top of the cell two rows and two columns back: "mneu"
      // to "menu" is 1, where substitutions alone give 2.
      if (i > 1 && j > 1 && same_letter(a[i - 1], b[j - 2]) && same_letter(a[i - 2], b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    // Rotates the buffers: `row` gets the oldest, which the next pass overwrites. The newest row
    // ends in `last`, which also holds the answer when `a` is empty.
    std::swap(before, last);
    std::swap(last, row);
  }
  return last[b.size()];
}

std::optional<std::string> nearest(std::string_view word, const std::vector<std::string>& known) {
  if (word.size() < 3) return std::nullopt;  // one or two letters: anything is near
  const std::size_t allowed = std::max<std::size_t>(1, word.size() / 3);
  std::optional<std::string> best;
  // Starting one above `allowed` lets the strict comparison accept a name exactly at the limit:
  // six letters allow 2 edits.
  std::size_t best_distance = allowed + 1;
  for (const std::string& name : known) {
    // Names much longer or shorter than the word cannot be near: skip the work.
    std::size_t gap =
        name.size() > word.size() ? name.size() - word.size() : word.size() - name.size();
    // The length gap is a lower bound on the distance, so no better name is lost here.
    if (gap >= best_distance) continue;
    std::size_t d = edit_distance(word, name);
    if (d < best_distance && name != word) {
      best = name;
      best_distance = d;
    }
  }
  return best;
}

std::string did_you_mean(std::string_view word, const std::vector<std::string>& known) {
  std::optional<std::string> n = nearest(word, known);
  return n ? "did you mean \"" + *n + "\"?" : std::string();
}

std::string hint_for(std::string_view word, const std::vector<std::string>& known,
                     const std::string& listed) {
  if (std::string mean = did_you_mean(word, known); !mean.empty()) return " (" + mean + ")";
  return listed.empty() ? std::string() : " (" + listed + ")";
}

std::string expected_one_of(std::string_view word, const std::vector<std::string>& known) {
  std::string list;
  for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
  const std::string mean = did_you_mean(word, known);
  return " (" + mean + (mean.empty() ? "" : " ") + "expected one of: " + list + ")";
}

}  // namespace toydeck::scene_file
