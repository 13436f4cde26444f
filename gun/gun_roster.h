// SPDX-License-Identifier: MIT
#pragma once
// The Veylan gun's 94 cards, V01 to V94, as a constant table. Each row says which button the gun
// shows, which call it plays, how long it waits before the voice line, which voice line it plays
// (or none) and which loop sound ends the row. The rows are built at compile time from what they
// have in common: each card's kind, the few rows that differ from their kind, and the groups whose
// final-form and final-attack rows play their first row's `_DJ` line.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace toydeck::gun {

enum class GunKind : std::uint8_t { Hero, FinalForm, FinalAttack, Attack, Monster, Change };

// The three enums below list their members in the order `VeylanCard` declares its references.
enum class GunButton : std::uint8_t {
  Veylan_Change_Button,
  Grundel_Veylan_Change_Button,
  Dimension_Shoot_Button,
  Active_Shoot_Button,
  Veylan_Complete_Change_Button,
};

enum class GunCall : std::uint8_t {
  HeroCall,
  AttackCall,
  FormCall,  // held by the gun, played by no row
  FinalFormCall,
  FinalAttackCall,
  GrundelHeroCall,
  GrundelCall,
};

enum class GunLoop : std::uint8_t { Veylan_Loop_Sound, Grundel_Veylan_Loop_Sound };

inline constexpr std::int16_t no_voice = -1;

struct GunRosterRow {
  std::string_view code;  // "V01"
  GunKind kind;
  GunButton button;
  GunCall call;
  float call_wait;           // seconds from the call to the voice line (change rows: to the loop)
  std::int16_t voice_index;  // into voice_sources, or no_voice
  GunLoop loop;
};

// One of the gun's voice-line sound sources. The scene object is `{key}_Sound` or `{key}_DJ`.
struct GunVoiceSource {
  std::string_view key;  // a row's code, or "Tavrin" / "Veylan" for the two named `_DJ` lines
  bool is_dj;
  std::size_t row_index;  // the row of a `_Sound`; for a `_DJ`, the first row of its group
};

constexpr std::string_view object_suffix(const GunVoiceSource& source) {
  return source.is_dj ? "_DJ" : "_Sound";
}

inline std::string object_name(const GunVoiceSource& source) {
  return std::string(source.key) + std::string(object_suffix(source));
}

// ---- Names, indexed by the enums' values: they are the names of the bound scene objects. ----

inline constexpr std::array<std::string_view, 6> gun_kind_names = {
    "Hero", "FinalForm", "FinalAttack", "Attack", "Monster", "Change"};
inline constexpr std::array<std::string_view, 5> gun_button_names = {
    "Veylan_Change_Button", "Grundel_Veylan_Change_Button", "Dimension_Shoot_Button",
    "Active_Shoot_Button", "Veylan_Complete_Change_Button"};
inline constexpr std::array<std::string_view, 7> gun_call_names = {
    "HeroCall",        "AttackCall",      "FormCall",   "FinalFormCall",
    "FinalAttackCall", "GrundelHeroCall", "GrundelCall"};
inline constexpr std::array<std::string_view, 2> gun_loop_names = {"Veylan_Loop_Sound",
                                                                   "Grundel_Veylan_Loop_Sound"};

constexpr std::string_view to_string(GunKind v) {
  return gun_kind_names.at(std::size_t(v));
}
constexpr std::string_view to_string(GunButton v) {
  return gun_button_names.at(std::size_t(v));
}
constexpr std::string_view to_string(GunCall v) {
  return gun_call_names.at(std::size_t(v));
}
constexpr std::string_view to_string(GunLoop v) {
  return gun_loop_names.at(std::size_t(v));
}

// The row of a code "V01".."V94", or nothing for any other text.
constexpr std::optional<std::size_t> find_gun_row(std::string_view code) {
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (code.size() != 3 || code[0] != 'V' || !is_digit(code[1]) || !is_digit(code[2])) return {};
  const int number = (code[1] - '0') * 10 + (code[2] - '0');
  if (number < 1 || number > 94) return {};
  return std::size_t(number - 1);
}

namespace detail {

// Fails the build when it meets a code that is no row.
constexpr std::size_t row_of(std::string_view code) {
  return find_gun_row(code).value();
}

inline constexpr auto code_chars = [] {
  std::array<std::array<char, 3>, 94> chars{};
  for (std::size_t i = 0; i < chars.size(); ++i) {
    chars[i] = {'V', char('0' + (i + 1) / 10), char('0' + (i + 1) % 10)};
  }
  return chars;
}();

constexpr std::string_view code_of(std::size_t row) {
  return {code_chars.at(row).data(), 3};
}

// ---- The cards, by kind. ----

inline constexpr std::array<GunKind, 94> card_kinds = [] {
  using enum GunKind;
  // clang-format off
  return std::to_array<GunKind>({
      /* V01 */ Hero,        FinalForm,   FinalAttack, Hero,        FinalForm,
      /* V06 */ FinalAttack, Hero,        Hero,        Hero,        FinalForm,
      /* V11 */ FinalAttack, Hero,        Hero,        Hero,        Hero,
      /* V16 */ Hero,        Hero,        Hero,        Hero,        FinalForm,
      /* V21 */ FinalAttack, Hero,        Hero,        Hero,        Hero,
      /* V26 */ Hero,        Hero,        FinalForm,   FinalAttack, Hero,
      /* V31 */ Hero,        Monster,     Hero,        FinalForm,   FinalAttack,
      /* V36 */ Hero,        Hero,        Hero,        Hero,        Hero,
      /* V41 */ FinalForm,   FinalAttack, Hero,        Hero,        Hero,
      /* V46 */ Hero,        Hero,        Hero,        Hero,        Hero,
      /* V51 */ FinalForm,   FinalAttack, Hero,        Hero,        FinalForm,
      /* V56 */ FinalAttack, Hero,        Hero,        Hero,        Hero,
      /* V61 */ Monster,     Change,      FinalForm,   FinalAttack, Attack,
      /* V66 */ Attack,      Attack,      Attack,      Attack,      Change,
      /* V71 */ Attack,      Change,      Change,      Hero,        Hero,
      /* V76 */ Hero,        Hero,        Hero,        Hero,        Hero,
      /* V81 */ Hero,        Hero,        Hero,        Hero,        Hero,
      /* V86 */ Hero,        Hero,        Hero,        Hero,        Hero,
      /* V91 */ Hero,        Hero,        Hero,        Hero,
  });
  // clang-format on
}();

// ---- What each kind gives its rows. ----

enum class VoiceRule : std::uint8_t { None, OwnSound, GroupDj };

struct KindDefaults {
  GunKind kind;
  std::optional<GunButton> button;  // empty: every row of the kind gives its own
  std::optional<GunCall> call;
  float call_wait;
  VoiceRule voice;
  std::optional<GunLoop> loop;
};

inline constexpr std::array<KindDefaults, 6> kind_defaults = [] {
  using enum GunKind;
  using enum GunButton;
  using enum GunCall;
  using enum GunLoop;
  using enum VoiceRule;
  // clang-format off
  return std::to_array<KindDefaults>({
      {Hero,        Active_Shoot_Button, HeroCall,        1.2f, OwnSound, Veylan_Loop_Sound},
      {FinalForm,   Active_Shoot_Button, FinalFormCall,   1.6f, GroupDj,  Veylan_Loop_Sound},
      {FinalAttack, Active_Shoot_Button, FinalAttackCall, 1.7f, GroupDj,  Veylan_Loop_Sound},
      {Attack,      Active_Shoot_Button, AttackCall,      1.2f, OwnSound, Veylan_Loop_Sound},
      {Monster,     Active_Shoot_Button, GrundelCall,     1.2f, OwnSound, Grundel_Veylan_Loop_Sound},
      {Change,      std::nullopt,        std::nullopt,    0.5f, None,     std::nullopt},
  });
  // clang-format on
}();

// ---- The rows that differ from their kind, and the change rows. ----

struct RowOverride {
  std::string_view code;
  std::optional<GunButton> button = std::nullopt;
  std::optional<GunCall> call = std::nullopt;
  std::optional<float> call_wait = std::nullopt;
  std::string_view named_dj = {};  // plays `{named_dj}_DJ` instead of its group's line
  std::optional<GunLoop> loop = std::nullopt;
};

inline constexpr auto row_overrides = [] {
  using enum GunButton;
  using enum GunCall;
  using enum GunLoop;
  return std::to_array<RowOverride>({
      {.code = "V56", .call_wait = 1.2f},
      {.code = "V57", .call_wait = 1.7f},
      {.code = "V63", .named_dj = "Tavrin"},
      {.code = "V64", .button = Dimension_Shoot_Button, .named_dj = "Veylan"},
      {.code = "V62", .button = Veylan_Change_Button, .call = HeroCall, .loop = Veylan_Loop_Sound},
      {.code = "V70", .button = Veylan_Change_Button, .call = HeroCall, .loop = Veylan_Loop_Sound},
      {.code = "V72",
       .button = Grundel_Veylan_Change_Button,
       .call = GrundelHeroCall,
       .loop = Grundel_Veylan_Loop_Sound},
      {.code = "V73",
       .button = Veylan_Complete_Change_Button,
       .call = HeroCall,
       .loop = Veylan_Loop_Sound},
  });
}();

// ---- Groups: a first row, then a final-form row, then a final-attack row. ----

// The first row of each group; the other two play its `_DJ` line unless they name one of their own.
inline constexpr std::array<std::string_view, 10> group_heads = {"V01", "V04", "V09", "V19", "V27",
                                                                 "V33", "V40", "V50", "V54", "V62"};

// ---- Deriving the rows. ----

constexpr const KindDefaults& defaults_of(GunKind kind) {
  for (const KindDefaults& d : kind_defaults) {
    if (d.kind == kind) return d;
  }
  throw std::logic_error("a kind without its values");
}

constexpr RowOverride override_of(std::size_t row) {
  for (const RowOverride& o : row_overrides) {
    if (row_of(o.code) == row) return o;
  }
  return {.code = code_of(row)};
}

constexpr bool is_group_head(std::size_t row) {
  return std::any_of(group_heads.begin(), group_heads.end(),
                     [row](std::string_view head) { return row_of(head) == row; });
}

constexpr std::size_t group_head_of(std::size_t member) {
  for (std::string_view head : group_heads) {
    const std::size_t first = row_of(head);
    if (member == first + 1 || member == first + 2) return first;
  }
  throw std::logic_error("a row that plays a group's _DJ line belongs to no group");
}

struct VoiceLine {
  std::string_view key;
  bool is_dj;
  constexpr bool is(const GunVoiceSource& s) const { return s.key == key && s.is_dj == is_dj; }
};

// The voice line a row plays, if any.
constexpr std::optional<VoiceLine> voice_of(std::size_t row) {
  const RowOverride own = override_of(row);
  if (!own.named_dj.empty()) return VoiceLine{own.named_dj, true};
  switch (defaults_of(card_kinds.at(row)).voice) {
    case VoiceRule::None:
      return std::nullopt;
    case VoiceRule::OwnSound:
      return VoiceLine{code_of(row), false};
    case VoiceRule::GroupDj:
      return VoiceLine{code_of(group_head_of(row)), true};
  }
  return std::nullopt;
}

template <class T>
constexpr T own_or_usual(std::optional<T> own, std::optional<T> usual) {
  return own ? *own : usual.value();
}

}  // namespace detail

// The voice lines in `VeylanCard`'s order: the rows' own `_Sound` lines in code order, and at each
// group's first row (after its own `_Sound`, if it has one) the `_DJ` lines the group plays.
inline constexpr std::array<GunVoiceSource, 81> voice_sources = [] {
  std::array<GunVoiceSource, 81> sources{};
  std::size_t count = 0;
  auto listed = [&](detail::VoiceLine line) {
    return std::any_of(sources.begin(), sources.begin() + count,
                       [&](const GunVoiceSource& s) { return line.is(s); });
  };
  for (std::size_t row = 0; row < detail::card_kinds.size(); ++row) {
    const auto voice = detail::voice_of(row);
    if (voice && !voice->is_dj) sources.at(count++) = {voice->key, false, row};
    if (!detail::is_group_head(row)) continue;
    for (std::size_t member : {row + 1, row + 2}) {
      const detail::VoiceLine line = detail::voice_of(member).value();
      if (!listed(line)) sources.at(count++) = {line.key, true, row};
    }
  }
  if (count != sources.size()) throw std::logic_error("voice source count");
  return sources;
}();

inline constexpr std::array<GunRosterRow, 94> gun_roster = [] {
  std::array<GunRosterRow, 94> rows{};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const GunKind kind = detail::card_kinds[row];
    const detail::KindDefaults& usual = detail::defaults_of(kind);
    const detail::RowOverride own = detail::override_of(row);
    std::int16_t voice_index = no_voice;
    if (const auto voice = detail::voice_of(row)) {
      const auto* found = std::find_if(voice_sources.begin(), voice_sources.end(),
                                       [&](const GunVoiceSource& s) { return voice->is(s); });
      if (found == voice_sources.end()) throw std::logic_error("voice line not among the sources");
      voice_index = std::int16_t(found - voice_sources.begin());
    }
    rows[row] = {detail::code_of(row),
                 kind,
                 detail::own_or_usual(own.button, usual.button),
                 detail::own_or_usual(own.call, usual.call),
                 own.call_wait.value_or(usual.call_wait),
                 voice_index,
                 detail::own_or_usual(own.loop, usual.loop)};
  }
  return rows;
}();

// Row indices in the order of `VeylanRaerControl`'s reader and control lists: code order, except
// that the entry of V73 stands before the entry of V72.
inline constexpr std::array<std::size_t, 94> reset_order = [] {
  std::array<std::size_t, 94> order{};
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::swap(order[detail::row_of("V72")], order[detail::row_of("V73")]);
  return order;
}();

// ---- What the table promises its users, checked when it is built. ----

namespace detail {

template <class Pred>
constexpr std::size_t count_rows(Pred pred) {
  return std::size_t(std::count_if(gun_roster.begin(), gun_roster.end(), pred));
}

// True when the rows that satisfy `pred` are exactly `codes`.
template <class Pred>
constexpr bool rows_are(std::initializer_list<std::string_view> codes, Pred pred) {
  for (const GunRosterRow& r : gun_roster) {
    const bool listed = std::find(codes.begin(), codes.end(), r.code) != codes.end();
    if (listed != pred(r)) return false;
  }
  return count_rows(pred) == codes.size();
}

constexpr auto kind_is(GunKind k) {
  return [k](const GunRosterRow& r) { return r.kind == k; };
}
constexpr auto button_is(GunButton b) {
  return [b](const GunRosterRow& r) { return r.button == b; };
}
constexpr auto call_is(GunCall c) {
  return [c](const GunRosterRow& r) { return r.call == c; };
}

template <class Pred, class OtherPred>
constexpr bool same_rows(Pred pred, OtherPred other) {
  return std::all_of(gun_roster.begin(), gun_roster.end(),
                     [&](const GunRosterRow& r) { return pred(r) == other(r); });
}

constexpr std::size_t players_of(std::size_t source) {
  return count_rows([source](const GunRosterRow& r) { return r.voice_index == int(source); });
}

constexpr bool overrides_name_distinct_rows() {
  for (std::size_t i = 0; i < row_overrides.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (row_of(row_overrides[i].code) == row_of(row_overrides[j].code)) return false;
    }
  }
  return true;
}

constexpr bool codes_are_consecutive() {
  for (std::size_t i = 0; i < gun_roster.size(); ++i) {
    if (find_gun_row(gun_roster[i].code) != i) return false;
  }
  return true;
}

constexpr bool each_sound_played_by_its_own_row() {
  for (std::size_t i = 0; i < voice_sources.size(); ++i) {
    const GunVoiceSource& s = voice_sources[i];
    if (s.is_dj) continue;
    if (gun_roster[s.row_index].code != s.key || gun_roster[s.row_index].voice_index != int(i) ||
        players_of(i) != 1) {
      return false;
    }
  }
  return true;
}

constexpr bool each_dj_played_by(std::size_t group_line_players, std::size_t named_line_players) {
  for (std::size_t i = 0; i < voice_sources.size(); ++i) {
    const GunVoiceSource& s = voice_sources[i];
    if (!s.is_dj) continue;
    const bool named = !find_gun_row(s.key).has_value();
    if (players_of(i) != (named ? named_line_players : group_line_players)) return false;
  }
  return true;
}

constexpr bool groups_are_first_final_form_final_attack() {
  for (std::string_view head : group_heads) {
    const std::size_t first = row_of(head);
    if (card_kinds.at(first + 1) != GunKind::FinalForm) return false;
    if (card_kinds.at(first + 2) != GunKind::FinalAttack) return false;
  }
  return count_rows(kind_is(GunKind::FinalForm)) == group_heads.size() &&
         count_rows(kind_is(GunKind::FinalAttack)) == group_heads.size();
}

constexpr bool reset_order_is_a_permutation() {
  std::array<bool, 94> seen{};
  for (std::size_t row : reset_order) seen.at(row) = true;
  return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

namespace checks {
using enum GunKind;
using enum GunButton;
using enum GunCall;
using enum GunLoop;

static_assert(overrides_name_distinct_rows());
static_assert(codes_are_consecutive());
static_assert(count_rows(kind_is(Hero)) == 62);
static_assert(count_rows(kind_is(FinalForm)) == 10);
static_assert(count_rows(kind_is(FinalAttack)) == 10);
static_assert(count_rows(kind_is(Attack)) == 6);
static_assert(count_rows(kind_is(Monster)) == 2);
static_assert(count_rows(kind_is(Change)) == 4);

static_assert(count_rows(button_is(Active_Shoot_Button)) == 89);
static_assert(rows_are({"V62", "V70"}, button_is(Veylan_Change_Button)));
static_assert(rows_are({"V64"}, button_is(Dimension_Shoot_Button)));
static_assert(rows_are({"V72"}, button_is(Grundel_Veylan_Change_Button)));
static_assert(rows_are({"V73"}, button_is(Veylan_Complete_Change_Button)));

static_assert(count_rows(call_is(HeroCall)) == 65);
static_assert(rows_are({"V72"}, call_is(GrundelHeroCall)));
static_assert(rows_are({"V32", "V61"}, call_is(GrundelCall)));
static_assert(same_rows(call_is(AttackCall), kind_is(Attack)));
static_assert(count_rows(call_is(FormCall)) == 0);

static_assert(rows_are({"V32", "V61", "V72"},
                       [](const GunRosterRow& r) { return r.loop == Grundel_Veylan_Loop_Sound; }));

static_assert(rows_are({"V62", "V70", "V72", "V73"}, [](const GunRosterRow& r) {
  return r.voice_index == no_voice && r.call_wait == 0.5f;
}));
static_assert(gun_roster[row_of("V56")].call_wait == 1.2f);
static_assert(gun_roster[row_of("V57")].call_wait == 1.7f);

static_assert(std::count_if(voice_sources.begin(), voice_sources.end(),
                            [](const GunVoiceSource& s) { return !s.is_dj; }) == 70);
static_assert(std::count_if(voice_sources.begin(), voice_sources.end(),
                            [](const GunVoiceSource& s) { return s.is_dj; }) == 11);
static_assert(each_sound_played_by_its_own_row());
static_assert(each_dj_played_by(2, 1));
static_assert(groups_are_first_final_form_final_attack());

static_assert(reset_order_is_a_permutation());
static_assert(reset_order[row_of("V72")] == row_of("V73"));
static_assert(reset_order[row_of("V73")] == row_of("V72"));
}  // namespace checks

}  // namespace detail

}  // namespace toydeck::gun
