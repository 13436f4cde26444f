// SPDX-License-Identifier: MIT
#pragma once
// The Tavrin belt's 269 cards, T01.01 to T35.02, as one constant table in code order.
//
// The rows are not written out one by one: they are derived at compile time from the card list
// below (one line per block, as a collector would read it off the cards) and from the effect
// order. A malformed line, or an effect order that disagrees with the list, fails the build.
// The components that walk the belt (`TavrinCard`, `TavrinTitle`, `TavrinRaerControl`) index
// their reference lists with the indices kept here and never search the table at run time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace toydeck::belt {

enum class TitleCall : std::uint8_t { Hero, Form, Attack, FinalForm, FinalAttack, GrandFinal };

// Own: the card's own `_Sound`. Block: the shared `_DJ` of the card's block.
enum class VoiceLine : std::uint8_t { Own, Block };

struct MainRosterRow {
  std::string_view code;  // "T01.01"
  std::uint8_t block;     // 1..35
  std::uint8_t position;  // 1..block size
  TitleCall title_call;
  VoiceLine voice_line;
  bool effect;                // the row has its own `_EEF`
  std::uint16_t voice_index;  // into voice_sources
  std::int16_t effect_index;  // into effect_order, or -1
};

// ---------------------------------------------------------------------------------------------
// The card list.
//
// Title calls: H hero, F form, A attack, FF final form, FA final attack, G grand final, given
// for every position of the block as "NN kind" or "NN-MM kind". The positions voiced by the
// block's shared `_DJ` and those with an effect are lists of positions; every other position is
// voiced by its own `_Sound` and has no effect.

struct RosterBlock {
  std::uint8_t size;
  std::string_view title_calls;
  std::string_view voiced_by_dj;
  std::string_view with_effect;
};

inline constexpr int block_count = 35;
inline constexpr int max_block_size = 27;

inline constexpr std::array<RosterBlock, block_count> roster_blocks{{
    // Blocks 1-10: hero, final form, final attack, then forms, attacks and further heroes.
    /* T01 */ {16, "01 H, 02 FF, 03 FA, 04-12 F, 13-16 H", "02, 03", "02, 03"},
    /* T02 */ {16, "01 H, 02 FF, 03 FA, 04-07 F, 08 A, 09-16 H", "02, 03", "02, 03, 08"},
    /* T03 */ {23, "01 H, 02 FF, 03 FA, 04 F, 05-06 A, 07-23 H", "02, 03", "02, 03, 05, 06"},
    /* T04 */ {12, "01 H, 02 FF, 03 FA, 04 F, 05-06 A, 07-12 H", "02, 03", "02, 03, 05, 06"},
    /* T05 */ {15, "01 H, 02 FF, 03 FA, 04-05 A, 06 F, 07-15 H", "02, 03", "02, 03"},
    /* T06 */ {21, "01 H, 02 FF, 03 FA, 04-05 A, 06 F, 07-21 H", "02, 03", "02, 03, 04, 05"},
    /* T07 */
    {22,
     "01 H, 02 FF, 03 FA, 04 A, 05 F, 06-07 H, 08 F, 09 H, 10 F, 11 H, 12 F, 13-14 H, 15 F, "
     "16-18 H, 19 F, 20-22 H",
     "02, 03", "02, 03, 04"},
    /* T08 */
    {27,
     "01 H, 02 FF, 03 FA, 04 A, 05 F, 06 A, 07 F, 08-10 A, 11 F, 12 A, 13-15 F, 16-18 H, 19 F, "
     "20-21 H, 22 F, 23-27 H",
     "02, 03", "02, 03, 09, 10"},
    /* T09 */ {18, "01 H, 02 FF, 03 FA, 04-08 F, 09-18 H", "02, 03", "02, 03"},
    /* T10 */
    {14, "01 H, 02 FF, 03 FA, 04-10 A, 11 H, 12 G, 13 H, 14 FF", "02, 03, 12",
     "02, 03, 04-05, 08-10, 12, 14"},
    // Blocks 11-20: hero, final form, final attack, further heroes. T11.01 carries block 11's
    // final-form effect.
    /* T11 */ {6, "01 H, 02 FF, 03 FA, 04-06 H", "02, 03", "01"},
    /* T12 */ {5, "01 H, 02 FF, 03 FA, 04-05 H", "02, 03", ""},
    /* T13 */ {5, "01 H, 02 FF, 03 FA, 04-05 H", "02, 03", ""},
    /* T14 */ {5, "01 H, 02 FF, 03 FA, 04-05 H", "02, 03", ""},
    /* T15 */ {5, "01 H, 02 FF, 03 FA, 04-05 H", "02, 03", ""},
    /* T16 */ {5, "01 H, 02 FF, 03 FA, 04-05 H", "02, 03", ""},
    /* T17 */ {5, "01 H, 02 FF, 03 FA, 04-05 H", "02, 03", ""},
    /* T18 */ {5, "01 H, 02 FF, 03 FA, 04-05 H", "02, 03", ""},
    /* T19 */ {5, "01 H, 02 FF, 03 FA, 04-05 H", "02, 03", ""},
    /* T20 */ {5, "01 H, 02 FF, 03 FA, 04-05 H", "02, 03", ""},
    // Blocks 21-35: hero first, final attack last.
    /* T21 */ {2, "01 H, 02 FA", "02", "02"},
    /* T22 */ {2, "01 H, 02 FA", "02", "02"},
    /* T23 */ {2, "01 H, 02 FA", "02", "02"},
    /* T24 */ {2, "01 H, 02 FA", "02", "02"},
    /* T25 */ {2, "01 H, 02 FA", "02", "02"},
    /* T26 */ {2, "01 H, 02 FA", "02", "02"},
    /* T27 */ {3, "01-02 H, 03 FA", "03", "03"},
    /* T28 */ {2, "01 H, 02 FA", "02", "02"},
    /* T29 */ {2, "01 H, 02 FA", "02", "02"},
    /* T30 */ {2, "01 H, 02 FA", "02", "02"},
    /* T31 */ {3, "01-02 H, 03 FA", "03", "03"},
    /* T32 */ {4, "01 H, 02-03 F, 04 FA", "04", "04"},
    /* T33 */ {2, "01 H, 02 FA", "02", "02"},
    /* T34 */ {2, "01 H, 02 FA", "02", "02"},
    /* T35 */ {2, "01 H, 02 FA", "02", "02"},
}};

// The order in which the belt's effects are listed (`TavrinCard`'s `_EEF` objects,
// `TavrinRaerControl`'s effect-button list), by the row each effect belongs to.
inline constexpr int effect_count = 53;
inline constexpr std::array<std::string_view, effect_count> effect_codes{
    // Attacks, with T10.14's second final form among them.
    "T10.05", "T10.04", "T10.08", "T10.09", "T10.14", "T10.10", "T02.08", "T08.09", "T08.10",
    "T04.05", "T04.06", "T06.04", "T06.05", "T07.04", "T03.06", "T03.05",
    // Final attacks of blocks 1-10, then of blocks 21-35.
    "T01.03", "T02.03", "T03.03", "T04.03", "T05.03", "T06.03", "T07.03", "T08.03", "T09.03",
    "T10.03", "T21.02", "T22.02", "T23.02", "T24.02", "T25.02", "T26.02", "T27.03", "T28.02",
    "T29.02", "T30.02", "T31.03", "T32.04", "T33.02", "T34.02", "T35.02",
    // Final forms of blocks 1-11 (block 11's sits on its hero card), then the grand final.
    "T01.02", "T02.02", "T03.02", "T04.02", "T05.02", "T06.02", "T07.02", "T08.02", "T09.02",
    "T10.02", "T11.01", "T10.12"};

// Rows whose `_Control` object `TavrinRaerControl` leaves as it is when the deck closes.
inline constexpr int passed_over_control_count = 5;
inline constexpr std::array<std::string_view, passed_over_control_count> passed_over_control_codes{
    "T06.17", "T07.11", "T07.12", "T07.13", "T32.03"};

// ---------------------------------------------------------------------------------------------
// Counts.

inline constexpr int row_count = 269;
inline constexpr int own_voice_count = 213;   // rows voiced by their own `_Sound`
inline constexpr int block_voice_count = 56;  // rows voiced by their block's `_DJ`
inline constexpr int dj_count = block_count;  // one `_DJ` per block
inline constexpr int voice_source_count = own_voice_count + dj_count;  // 248
inline constexpr int effect_button_count = effect_count - 1;  // T10.12 has no `_EEF_Button`
inline constexpr int reset_control_count = row_count - passed_over_control_count;  // 264
// Rows per title call, indexed by TitleCall.
inline constexpr std::array<int, 6> rows_by_title_call{151, 38, 23, 21, 35, 1};

// ---------------------------------------------------------------------------------------------
// Deriving the rows. A table error throws during constant evaluation, which stops the build
// at the throw with its message.

namespace roster_detail {

constexpr int two_digits(std::string_view text, std::size_t at) {
  if (at + 2 > text.size()) return -1;
  const char tens = text[at], ones = text[at + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
  return (tens - '0') * 10 + (ones - '0');
}

struct PositionRange {
  int first, last;
};

// Reads "NN" or "NN-MM" at `at` and moves past it.
constexpr PositionRange read_positions(std::string_view text, std::size_t& at) {
  const int first = two_digits(text, at);
  if (first < 1) throw "card list: expected a two-digit position";
  at += 2;
  int last = first;
  if (at < text.size() && text[at] == '-') {
    last = two_digits(text, at + 1);
    if (last < first) throw "card list: bad position range";
    at += 3;
  }
  return {first, last};
}

// Moves past the ", " between two entries; nothing may follow the last entry.
constexpr void skip_separator(std::string_view text, std::size_t& at) {
  if (at == text.size()) return;
  if (text.substr(at, 2) != ", " || at + 2 == text.size())
    throw "card list: entries are separated by \", \"";
  at += 2;
}

constexpr TitleCall read_title_call(std::string_view text, std::size_t& at) {
  if (at >= text.size() || text[at] != ' ') throw "card list: expected a space before the call";
  const std::size_t begin = at + 1;
  at = text.find(',', begin);
  if (at == std::string_view::npos) at = text.size();
  const std::string_view kind = text.substr(begin, at - begin);
  if (kind == "H") return TitleCall::Hero;
  if (kind == "F") return TitleCall::Form;
  if (kind == "A") return TitleCall::Attack;
  if (kind == "FF") return TitleCall::FinalForm;
  if (kind == "FA") return TitleCall::FinalAttack;
  if (kind == "G") return TitleCall::GrandFinal;
  throw "card list: unknown title call";
}

struct ParsedBlock {
  std::array<TitleCall, max_block_size> calls{};  // by position - 1
  std::uint32_t voiced_by_dj = 0;                 // bit p: position p
  std::uint32_t with_effect = 0;
};

// A list of positions ("02, 03, 08-10") as a bit set; positions ascend and fit the block.
constexpr std::uint32_t position_set(std::string_view text, int size) {
  std::uint32_t set = 0;
  int last_seen = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto [first, last] = read_positions(text, at);
    if (first <= last_seen || last > size) throw "card list: positions out of order or range";
    for (int p = first; p <= last; ++p) set |= std::uint32_t{1} << p;
    last_seen = last;
    skip_separator(text, at);
  }
  return set;
}

// Every position from 01 to the block's size gets exactly one call, in order.
constexpr ParsedBlock parse_block(const RosterBlock& block) {
  if (block.size < 1 || block.size > max_block_size) throw "card list: bad block size";
  ParsedBlock parsed;
  int next = 1;
  for (std::size_t at = 0; at < block.title_calls.size();) {
    const auto [first, last] = read_positions(block.title_calls, at);
    if (first != next || last > block.size) throw "card list: title calls leave a gap";
    const TitleCall call = read_title_call(block.title_calls, at);
    for (int p = first; p <= last; ++p) parsed.calls[p - 1] = call;
    next = last + 1;
    skip_separator(block.title_calls, at);
  }
  if (next != block.size + 1) throw "card list: title calls do not fill the block";
  parsed.voiced_by_dj = position_set(block.voiced_by_dj, block.size);
  parsed.with_effect = position_set(block.with_effect, block.size);
  return parsed;
}

constexpr std::array<std::uint16_t, block_count + 1> make_block_first_rows() {
  std::array<std::uint16_t, block_count + 1> first{};
  for (int b = 0; b < block_count; ++b)
    first[b + 1] = static_cast<std::uint16_t>(first[b] + roster_blocks[b].size);
  if (first[block_count] != row_count) throw "card list: block sizes do not add up to the roster";
  return first;
}

// block_first_rows[b] is the row index of T{b+1}.01; the last entry is the row count.
inline constexpr auto block_first_rows = make_block_first_rows();

constexpr char digit(int value) {
  return static_cast<char>('0' + value);
}

// The text of every code, so that the rows' string_views have storage to point into.
constexpr std::array<std::array<char, 6>, row_count> make_code_text() {
  std::array<std::array<char, 6>, row_count> text{};
  for (int b = 1; b <= block_count; ++b)
    for (int p = 1; p <= roster_blocks[b - 1].size; ++p)
      text[block_first_rows[b - 1] + p - 1] = {'T', digit(b / 10), digit(b % 10),
                                               '.', digit(p / 10), digit(p % 10)};
  return text;
}

inline constexpr auto code_text = make_code_text();

constexpr std::string_view code_of(int row) {
  return {code_text[row].data(), 6};
}

}  // namespace roster_detail

// The row index of a code such as "T10.12", or -1 if no row has that code.
constexpr int row_index(std::string_view code) {
  using roster_detail::two_digits;
  if (code.size() != 6 || code[0] != 'T' || code[3] != '.') return -1;
  const int block = two_digits(code, 1), position = two_digits(code, 4);
  if (block < 1 || block > block_count) return -1;
  if (position < 1 || position > roster_blocks[block - 1].size) return -1;
  return roster_detail::block_first_rows[block - 1] + position - 1;
}

namespace roster_detail {

// Voice sources are numbered in the order of the first row each voices: an own `_Sound` gets
// the next number at its row, a block's `_DJ` at the first row of the block that it voices.
constexpr std::array<MainRosterRow, row_count> make_main_roster() {
  std::array<std::int16_t, row_count> effect_of_row{};
  effect_of_row.fill(-1);
  for (int e = 0; e < effect_count; ++e) {
    const int row = row_index(effect_codes[e]);
    if (row < 0) throw "effect order: unknown code";
    if (effect_of_row[row] >= 0) throw "effect order: a row is listed twice";
    effect_of_row[row] = static_cast<std::int16_t>(e);
  }

  std::array<MainRosterRow, row_count> rows{};
  int row = 0;
  std::uint16_t next_source = 0;
  for (int b = 1; b <= block_count; ++b) {
    const RosterBlock& block = roster_blocks[b - 1];
    const ParsedBlock parsed = parse_block(block);
    int dj_source = -1;
    for (int p = 1; p <= block.size; ++p, ++row) {
      const bool by_dj = parsed.voiced_by_dj & (std::uint32_t{1} << p);
      const bool effect = parsed.with_effect & (std::uint32_t{1} << p);
      if (effect != (effect_of_row[row] >= 0))
        throw "effect order and card list disagree on a row's effect";
      if (by_dj && dj_source < 0) dj_source = next_source++;
      const std::uint16_t voice = by_dj ? static_cast<std::uint16_t>(dj_source) : next_source++;
      rows[row] = {code_of(row),
                   static_cast<std::uint8_t>(b),
                   static_cast<std::uint8_t>(p),
                   parsed.calls[p - 1],
                   by_dj ? VoiceLine::Block : VoiceLine::Own,
                   effect,
                   voice,
                   effect_of_row[row]};
    }
  }
  return rows;
}

}  // namespace roster_detail

inline constexpr std::array<MainRosterRow, row_count> main_roster =
    roster_detail::make_main_roster();

// ---------------------------------------------------------------------------------------------
// Key tables for the components' reference lists.

// One of `TavrinCard`'s voice-line sources. The scene object it binds is
// `{key}{voice_source_suffix(source)}`: "T01.01_Sound" or "T01_DJ".
struct VoiceSource {
  std::string_view key;  // "T01.01" for a row's own `_Sound`, "T01" for block 1's `_DJ`
  bool is_block_dj;
  std::uint8_t block;
  std::uint16_t row_index;  // the first row it voices
};

constexpr std::string_view voice_source_suffix(const VoiceSource& source) {
  return source.is_block_dj ? "_DJ" : "_Sound";
}

namespace roster_detail {

constexpr std::array<VoiceSource, voice_source_count> make_voice_sources() {
  std::array<VoiceSource, voice_source_count> sources{};
  int next = 0;
  for (int row = 0; row < row_count; ++row) {
    const MainRosterRow& r = main_roster[row];
    if (r.voice_index != next) continue;  // a `_DJ` already heard earlier in its block
    if (next == voice_source_count) throw "voice sources: more than TavrinCard holds";
    const bool dj = r.voice_line == VoiceLine::Block;
    sources[next++] = {dj ? r.code.substr(0, 3) : r.code, dj, r.block,
                       static_cast<std::uint16_t>(row)};
  }
  if (next != voice_source_count) throw "voice sources: count differs";
  return sources;
}

template <class T, std::size_t N, class Key>
constexpr std::array<std::string_view, N> keys_of(const std::array<T, N>& entries, Key key) {
  std::array<std::string_view, N> keys{};
  for (std::size_t i = 0; i < N; ++i) keys[i] = key(entries[i]);
  return keys;
}

template <std::size_t N>
constexpr std::array<std::uint16_t, N> row_indices(const std::array<std::string_view, N>& codes) {
  std::array<std::uint16_t, N> rows{};
  for (std::size_t i = 0; i < N; ++i) {
    const int row = row_index(codes[i]);
    if (row < 0) throw "unknown row code";
    rows[i] = static_cast<std::uint16_t>(row);
  }
  return rows;
}

}  // namespace roster_detail

// In the order `TavrinCard` declares its voice-line sources.
inline constexpr std::array<VoiceSource, voice_source_count> voice_sources =
    roster_detail::make_voice_sources();

// Entry names for reference lists: the rows' codes in code order, the voice sources' keys.
inline constexpr std::array<std::string_view, row_count> row_codes =
    roster_detail::keys_of(main_roster, [](const MainRosterRow& r) { return r.code; });
inline constexpr std::array<std::string_view, voice_source_count> voice_source_keys =
    roster_detail::keys_of(voice_sources, [](const VoiceSource& s) { return s.key; });

// Row indices in effect order.
inline constexpr std::array<std::uint16_t, effect_count> effect_order =
    roster_detail::row_indices(effect_codes);

// `TavrinRaerControl`'s effect-button list follows the effect order, but the grand final has no
// button: its entry is the row's `_EEF` itself.
constexpr std::string_view effect_button_suffix(int effect_index) {
  return main_roster[effect_order[effect_index]].title_call == TitleCall::GrandFinal
             ? "_EEF"
             : "_EEF_Button";
}

inline constexpr std::array<std::uint16_t, passed_over_control_count> passed_over_controls =
    roster_detail::row_indices(passed_over_control_codes);

constexpr bool is_passed_over_control(int row_index) {
  for (const std::uint16_t row : passed_over_controls)
    if (row == row_index) return true;
  return false;
}

// The title-call sources in the order `TavrinTitle` declares them, and their object names.
inline constexpr std::array<TitleCall, 6> title_call_sources{
    TitleCall::Hero,      TitleCall::Attack,      TitleCall::Form,
    TitleCall::FinalForm, TitleCall::FinalAttack, TitleCall::GrandFinal};

constexpr std::string_view to_string(TitleCall call) {
  constexpr std::array<std::string_view, 6> names{
      "HeroCall", "FormCall", "AttackCall", "FinalFormCall", "FinalAttackCall", "GrandFinalCall"};
  return names[static_cast<std::size_t>(call)];
}

// ---------------------------------------------------------------------------------------------
// What the table must hold; each check fails the build if a row drifts.

namespace roster_detail {

template <class Pred>
constexpr int count_rows(Pred pred) {
  int n = 0;
  for (const MainRosterRow& r : main_roster)
    if (pred(r)) ++n;
  return n;
}

constexpr const MainRosterRow& row(std::string_view code) {
  return main_roster.at(row_index(code));
}

// Code order is block order, then position order, from 01 to the block's size without a gap,
// and each code spells its row's block and position.
constexpr bool codes_are_gapless() {
  for (int i = 0; i < row_count; ++i) {
    const MainRosterRow& r = main_roster[i];
    if (row_index(r.code) != i) return false;
    if (two_digits(r.code, 1) != r.block || two_digits(r.code, 4) != r.position) return false;
    const bool opens_block = r.position == 1;
    if (i == 0) {
      if (r.block != 1 || !opens_block) return false;
      continue;
    }
    const MainRosterRow& prev = main_roster[i - 1];
    const bool next_in_block = r.block == prev.block && r.position == prev.position + 1;
    const bool next_block = r.block == prev.block + 1 && opens_block &&
                            prev.position == roster_blocks[prev.block - 1].size;
    if (!next_in_block && !next_block) return false;
  }
  const MainRosterRow& last = main_roster[row_count - 1];
  return last.block == block_count && last.position == roster_blocks[block_count - 1].size;
}

// Every final form, final attack and grand final is voiced by its block's `_DJ`, except T10.14.
constexpr bool block_voices_are_the_finals() {
  for (const MainRosterRow& r : main_roster) {
    const bool final_card = r.title_call == TitleCall::FinalForm ||
                            r.title_call == TitleCall::FinalAttack ||
                            r.title_call == TitleCall::GrandFinal;
    if ((r.voice_line == VoiceLine::Block) != (final_card && r.code != "T10.14")) return false;
  }
  return true;
}

// Each row's voice index names its own `_Sound` or its own block's `_DJ`, and the sources are
// numbered by the first row each voices: reading the rows in code order, every row either
// reuses a `_DJ` already heard in its block or brings the next source.
constexpr bool voice_sources_follow_first_voiced_row() {
  int heard = 0;
  for (int i = 0; i < row_count; ++i) {
    const MainRosterRow& r = main_roster[i];
    const VoiceSource& s = voice_sources[r.voice_index];
    if (r.voice_line == VoiceLine::Own) {
      if (s.is_block_dj || s.row_index != i || s.key != r.code) return false;
    } else if (!s.is_block_dj || s.block != r.block || s.key != r.code.substr(0, 3)) {
      return false;
    }
    if (r.voice_index == heard) {
      if (s.row_index != i) return false;
      ++heard;
    } else if (r.voice_index > heard || r.voice_line == VoiceLine::Own) {
      return false;
    }
  }
  return heard == voice_source_count;
}

// A `_DJ` sits right after the `_Sound` of its block's hero in blocks 1-20, and after its
// block's last `_Sound` in blocks 21-35.
constexpr bool dj_sources_sit_in_their_block() {
  int djs = 0;
  for (int k = 0; k < voice_source_count; ++k) {
    const VoiceSource& s = voice_sources[k];
    if (!s.is_block_dj) continue;
    if (k == 0 || s.block != ++djs) return false;
    const VoiceSource& before = voice_sources[k - 1];
    if (before.is_block_dj || before.block != s.block) return false;
    if (s.block <= 20 && before.row_index != block_first_rows[s.block - 1]) return false;
    if (s.block > 20 && k + 1 < voice_source_count && voice_sources[k + 1].block == s.block)
      return false;
  }
  return djs == dj_count;
}

// Positions voiced by a block's `_DJ`: 02 and 03 in blocks 1-20 (and T10.12), the final attack
// alone in blocks 21-35, which is the block's last row.
constexpr bool dj_voices_the_described_rows() {
  for (const MainRosterRow& r : main_roster) {
    const bool by_dj = r.voice_line == VoiceLine::Block;
    const bool last_of_block = r.position == roster_blocks[r.block - 1].size;
    const bool expected = r.block <= 20 ? r.position == 2 || r.position == 3 || r.code == "T10.12"
                                        : r.title_call == TitleCall::FinalAttack && last_of_block;
    if (by_dj != expected) return false;
    if (r.block > 20 && (r.title_call == TitleCall::FinalAttack) != last_of_block) return false;
  }
  return true;
}

// The effect order lists every effect row once, and the rows point back to their entry.
constexpr bool effects_match_effect_order() {
  for (int e = 0; e < effect_count; ++e)
    if (main_roster[effect_order[e]].effect_index != e) return false;
  for (const MainRosterRow& r : main_roster)
    if (r.effect != (r.effect_index >= 0)) return false;
  return true;
}

constexpr bool passed_over_controls_are_distinct() {
  for (int i = 0; i < passed_over_control_count; ++i)
    for (int j = i + 1; j < passed_over_control_count; ++j)
      if (passed_over_controls[i] == passed_over_controls[j]) return false;
  return true;
}

}  // namespace roster_detail

static_assert(roster_detail::codes_are_gapless());
static_assert(row_codes.front() == "T01.01" && row_codes.back() == "T35.02");
static_assert(roster_detail::block_first_rows[10] == 184, "blocks 1-10 hold 184 rows");
static_assert(roster_detail::block_first_rows[20] - roster_detail::block_first_rows[10] == 51,
              "blocks 11-20 hold 51 rows");
static_assert(row_count - roster_detail::block_first_rows[20] == 34, "blocks 21-35 hold 34 rows");
static_assert([] {
  int total = 0;
  for (std::size_t c = 0; c < rows_by_title_call.size(); ++c) {
    const auto call = static_cast<TitleCall>(c);
    const int n =
        roster_detail::count_rows([call](const MainRosterRow& r) { return r.title_call == call; });
    if (n != rows_by_title_call[c]) return false;
    total += n;
  }
  return total == row_count;
}());

static_assert(roster_detail::count_rows([](const MainRosterRow& r) {
                return r.voice_line == VoiceLine::Own;
              }) == own_voice_count);
static_assert(own_voice_count + block_voice_count == row_count);
static_assert(roster_detail::block_voices_are_the_finals());
static_assert(roster_detail::voice_sources_follow_first_voiced_row());
static_assert(roster_detail::dj_sources_sit_in_their_block());
static_assert(roster_detail::dj_voices_the_described_rows());
static_assert(voice_source_keys[0] == "T01.01" && voice_source_keys[1] == "T01");

static_assert(roster_detail::count_rows([](const MainRosterRow& r) { return r.effect; }) ==
              effect_count);
static_assert(roster_detail::effects_match_effect_order());
static_assert(effect_button_suffix(effect_count - 1) == "_EEF" &&
              effect_button_suffix(effect_count - 2) == "_EEF_Button");

// The rows that differ from their block's pattern.
static_assert([] {
  const MainRosterRow& grand = roster_detail::row("T10.12");
  return grand.title_call == TitleCall::GrandFinal && grand.voice_line == VoiceLine::Block &&
         grand.effect && grand.voice_index == roster_detail::row("T10.02").voice_index;
}());
static_assert([] {
  const MainRosterRow& second_final_form = roster_detail::row("T10.14");
  return second_final_form.title_call == TitleCall::FinalForm &&
         second_final_form.voice_line == VoiceLine::Own && second_final_form.effect;
}());
static_assert(roster_detail::row("T11.01").effect && !roster_detail::row("T11.02").effect &&
              !roster_detail::row("T11.03").effect);
static_assert(roster_detail::count_rows([](const MainRosterRow& r) {
                return r.title_call == TitleCall::Hero && r.effect;
              }) == 1,
              "T11.01 is the only hero with an effect");
static_assert(roster_detail::count_rows([](const MainRosterRow& r) {
                return r.block >= 11 && r.block <= 20 && r.effect;
              }) == 1,
              "blocks 11-20 have no effect but T11.01's");
static_assert(roster_detail::count_rows([](const MainRosterRow& r) {
                return r.title_call == TitleCall::Attack && r.effect;
              }) == 15,
              "15 of the 23 attacks have an effect");
static_assert(roster_detail::count_rows([](const MainRosterRow& r) {
                return r.block > 20 && r.title_call == TitleCall::FinalAttack && r.effect;
              }) == 15,
              "every final attack of blocks 21-35 has an effect");
static_assert(roster_detail::row("T27.03").title_call == TitleCall::FinalAttack &&
              roster_detail::row("T31.03").title_call == TitleCall::FinalAttack &&
              roster_detail::row("T32.04").title_call == TitleCall::FinalAttack);

static_assert(roster_detail::passed_over_controls_are_distinct());
static_assert(is_passed_over_control(row_index("T32.03")) &&
              !is_passed_over_control(row_index("T32.04")));

}  // namespace toydeck::belt
