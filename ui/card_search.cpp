// SPDX-License-Identifier: MIT
#include "ui/card_search.h"

#include <algorithm>
#include <array>
#include <optional>

namespace toydeck::platform {

namespace {

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_letter(char c) {
  c = lower(c);
  return c >= 'a' && c <= 'z';
}

// A code as a letter and its numbers: "T27.03" is T, {"27", "03"}. The typed form may lack
// leading zeros or trailing parts; nullopt when it is not a code at all.
struct Code {
  char letter = 0;
  std::vector<std::string_view> numbers;
};

std::optional<Code> code_of(std::string_view text) {
  if (text.size() < 2 || !is_letter(text[0]) || !is_digit(text[1])) return std::nullopt;
  Code c{lower(text[0]), {}};
  std::size_t at = 1;
  while (at < text.size()) {
    const std::size_t start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    if (at == start) return std::nullopt;  // "T27." or "T27.x"
    c.numbers.push_back(text.substr(start, at - start));
    if (at == text.size()) break;
    if (text[at] != '.') return std::nullopt;
    ++at;
    if (at == text.size()) break;  // "T27." while typing: the numbers so far
  }
  return c;
}

std::string_view without_leading_zeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

bool same_number(std::string_view a, std::string_view b) {
  return without_leading_zeros(a) == without_leading_zeros(b);
}

// Text folded for comparing words: lower case, hyphens as spaces, runs of spaces as one.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word)), word.clear();
    } else {
      word += lower(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Every typed word starts one of the words, each typed word on a word of its own.
bool words_start(const std::vector<std::string>& typed, const std::vector<std::string>& words) {
  std::vector<bool> used(words.size(), false);
  for (const std::string& t : typed) {
    bool found = false;
    for (std::size_t i = 0; i < words.size() && !found; ++i)
      if (!used[i] && words[i].compare(0, t.size(), t) == 0) used[i] = found = true;
    if (!found) return false;
  }
  return true;
}

enum Rank { ExactCode, LongerCode, CodeDigits, NameWords, ExactKind, KindWords, NoMatch };

Rank rank_of(const SearchEntry& e, const std::optional<Code>& typed_code,
             const std::vector<std::string>& typed_words) {
  if (typed_code) {
    const std::optional<Code> code = code_of(e.code);
    if (code && code->letter == typed_code->letter &&
        code->numbers.size() >= typed_code->numbers.size()) {
      const std::size_t n = typed_code->numbers.size();
      bool leading_same = true;
      for (std::size_t i = 0; i + 1 < n; ++i)
        leading_same = leading_same && same_number(code->numbers[i], typed_code->numbers[i]);
      if (leading_same) {
        if (same_number(code->numbers[n - 1], typed_code->numbers[n - 1]))
          return code->numbers.size() == n ? ExactCode : LongerCode;
        // "V6" finds V60 ... V69, and "T27.0", typed on the way to T27.03, finds T27.01 ...
        const std::string_view typed_last = typed_code->numbers[n - 1];
        const std::string_view last = code->numbers[n - 1];
        // A leading zero typed is meant: "V06" is not a start of V60.
        const bool zero_typed = typed_last.size() > 1 && typed_last.front() == '0';
        if (last.starts_with(typed_last) ||
            (!zero_typed && without_leading_zeros(last).starts_with(typed_last)))
          return CodeDigits;
      }
    }
  }
  if (words_start(typed_words, words_of(e.name))) return NameWords;
  const std::vector<std::string> kind = words_of(e.kind);
  if (typed_words == kind) return ExactKind;
  if (words_start(typed_words, kind)) return KindWords;
  return NoMatch;
}

}  // namespace

std::vector<SearchEntry> search_entries(const scene_file::RosterTable& roster) {
  auto column = [&](std::string_view name) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < roster.columns.size(); ++i)
      if (roster.columns[i] == name) return i;
    return std::nullopt;
  };
  const auto code = column("code"), name = column("name"), kind = column("kind");
  std::vector<SearchEntry> entries;
  if (!code) return entries;
  entries.reserve(roster.rows.size());
  for (const auto& row : roster.rows)
    entries.push_back({row[*code], name ? row[*name] : row[*code], kind ? row[*kind] : ""});
  return entries;
}

std::vector<std::size_t> search_cards(std::span<const SearchEntry> entries, std::string_view query,
                                      std::size_t most) {
  const std::vector<std::string> typed_words = words_of(query);
  if (typed_words.empty()) return {};
  std::optional<Code> typed_code;
  if (typed_words.size() == 1) typed_code = code_of(typed_words.front());

  std::array<std::vector<std::size_t>, NoMatch> by_rank;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Rank r = rank_of(entries[i], typed_code, typed_words);
    if (r != NoMatch) by_rank[r].push_back(i);
  }
  std::vector<std::size_t> out;
  for (const auto& rank : by_rank)
    for (std::size_t i : rank) {
      if (out.size() == most) return out;
      out.push_back(i);
    }
  return out;
}

}  // namespace toydeck::platform
