// SPDX-License-Identifier: MIT
// Finding the app's own cards by code, name and kind: what a person types, and the cards it
// lists first.
#include "ui/card_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/content/roster_tables.h"

namespace toydeck::platform {
namespace {

// Adds the names from the card file to its own copy of the roster, then builds the entries that
// are searched. The table is taken by value, so the caller's stays without them.
std::vector<SearchEntry> entries_of(scene_file::RosterTable table, const char* names_file) {
  std::vector<scene_file::Problem> problems;
  app::add_card_names(table, std::string(TOYDECK_SOURCE_DIR) + "/scenes/cards/" + names_file,
                      problems);
  EXPECT_TRUE(problems.empty());
  return search_entries(table);
}

// Built on the first call and kept until the program ends, so the rows share one list. A problem
// in the names file is therefore reported by whichever test calls this first.
const std::vector<SearchEntry>& belt() {
  static const auto entries = entries_of(app::main_roster_table(), "belt.yaml");
  return entries;
}

const std::vector<SearchEntry>& gun() {
  static const auto entries = entries_of(app::gun_roster_table(), "gun.yaml");
  return entries;
}

struct QueryCase {
  const char* name;
  bool on_belt;
  const char* query;
  // Only this many leading results are compared, so further matches do not fail a row; an empty
  // list leaves the order unchecked.
  std::vector<std::string> first;  // the codes listed first, in order
  int count;                       // how many match in all; -1: not checked
};

// Codes match with or without their leading zero, the exact number ahead of longer ones: V6 gives
// V06 first, then V60 and V61, out of 11 in all.
const QueryCase queries[] = {
    {"ABlockCodeListsItsCardsInOrder", true, "T27", {"T27.01", "T27.02", "T27.03"}, -1},
    {"AFullCodeComesFirstWhateverItsCase", true, "t27.03", {"T27.03"}, 1},
    {"ANumberWithoutItsZeroIsTheSameCode", true, "t27.3", {"T27.03"}, 1},
    {"HalfTypedCodesListWhatTheyMayBecome", true, "T27.0", {"T27.01", "T27.02"}, -1},
    {"AShortBlockPutsItsOwnBlockBeforeLongerNumbers", true, "T2", {"T02.01"}, -1},
    {"APartOfANameFindsItsCard", true, "phoe", {"T01.07"}, -1},
    {"TwoWordsMustBothStartWords", true, "blaze pho", {"T01.07"}, 1},
    {"AKindWithASpaceIsTheKind", true, "final attack", {"T01.03"}, -1},
    {"AKindWithAHyphenIsTheSameKind", true, "Final-Attack", {"T01.03"}, -1},
    {"NothingTypedListsNothing", true, "   ", {}, 0},
    {"NoMatchListsNothing", true, "zzz", {}, 0},
    {"AGunCodeWithoutItsZeroComesFirstThenLongerNumbers", false, "V6", {"V06", "V60", "V61"}, 11},
    {"AGunCodeExactly", false, "v06", {"V06"}, 1},
    {"AGunNameWord", false, "astra", {"V01", "V02", "V03"}, -1},
    {"AGunKind", false, "monster", {}, -1},
};

void PrintTo(const QueryCase& c, std::ostream* os) {
  *os << c.name;
}

class CardSearch : public ::testing::TestWithParam<QueryCase> {};

TEST_P(CardSearch, ListsTheBestMatchesFirst) {
  const QueryCase& c = GetParam();
  const auto& entries = c.on_belt ? belt() : gun();
  // The results are positions in the entries, best match first, so they mean something only
  // together with the list that was searched.
  const std::vector<std::size_t> found = search_cards(entries, c.query);
  std::vector<std::string> first;
  // Stops at the shorter of the two lists. With too few matches the collected codes come out short
  // and the comparison fails, with no read past the end.
  for (std::size_t i = 0; i < found.size() && i < c.first.size(); ++i)
    first.push_back(entries[found[i]].code);
  EXPECT_EQ(first, c.first);
  // The guard is needed because -1 turned into an unsigned size would be a huge number that no
  // result could equal.
  if (c.count >= 0) {
    EXPECT_EQ(found.size(), std::size_t(c.count));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CardSearch, ::testing::ValuesIn(queries),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected number is counted from the entries themselves, so the test holds when cards are
// added to the roster.
TEST(CardSearchKinds, AKindListsEveryCardOfThatKindAndNoOther) {
  const auto& entries = gun();
  const std::vector<std::size_t> found = search_cards(entries, "monster");
  const auto monsters = std::count_if(entries.begin(), entries.end(),
                                      [](const SearchEntry& e) { return e.kind == "monster"; });
  // Without this, a roster that had lost its monsters would pass with 0 equal to 0.
  EXPECT_GT(monsters, 0);
  EXPECT_EQ(std::ptrdiff_t(found.size()), monsters);
  // An equal count alone could hide a wrong card in place of a missing one, so the kind of each
  // result is checked too.
  for (std::size_t i : found) EXPECT_EQ(entries[i].kind, "monster") << entries[i].code;
}

}  // namespace
}  // namespace toydeck::platform
