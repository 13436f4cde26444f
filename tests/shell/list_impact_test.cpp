// SPDX-License-Identifier: MIT
// The list switch: one (show, hide) pair per combination of entries, in nested-loop order.
#include <optional>

#include "shell/timed_visibility.h"
#include "tests/shell/shell_fixture.h"

namespace toydeck::shell {
namespace {

// A list as the scene content gives it: nullopt is no list at all, "" an unset entry.
using ListContent = std::optional<std::vector<std::string>>;

struct ListCase {
  const char* name;
  ListContent show, hide;
  std::string writes;  // every flag write in order: "A+" shows A, "C-" hides C
  std::string error;   // the field named by the missing-reference error, if any
};
void PrintTo(const ListCase& c, std::ostream* os) {
  *os << c.name;
}

const ListCase kListCases[] = {
    {"ShowsBothHidesTheOther", {{"A", "B"}}, {{"C"}}, "A+ C- B+ C-", ""},
    {"EmptyHideListShowsNothing", {{"A", "B"}}, {{}}, "", ""},
    {"EmptyShowListReadsNoHideList", {{}}, std::nullopt, "", ""},
    {"InBothListsEndsHidden", {{"A", "B"}}, {{"A"}}, "A+ A- B+ A-", ""},
    {"LastShownButNotLastHiddenEndsShown",
     {{"B", "A"}},
     {{"A", "C"}},
     "B+ A- B+ C- A+ A- A+ C-",
     ""},
    {"UnsetShowList", std::nullopt, {{"C"}}, "", "List_Show"},
    {"UnsetHideList", {{"A", "B"}}, std::nullopt, "", "List_Hide"},
    {"UnsetShowEntryKeepsWhatRanBefore", {{"A", ""}}, {{"C"}}, "A+ C-", "List_Show[1]"},
    {"UnsetHideEntryKeepsWhatRanBefore", {{"A", "B"}}, {{"C", ""}}, "A+ C- A+", "List_Hide[1]"},
};

class ListImpact : public ShellTest, public ::testing::WithParamInterface<ListCase> {
 protected:
  void fill(RefList<SceneObject>& list, const ListContent& content, Scene& scene) {
    if (!content) return;
    list.resize(content->size());
    for (std::size_t i = 0; i < content->size(); ++i)
      if (!(*content)[i].empty()) list.bind(i, scene.find((*content)[i]));
  }
  std::string writes() const {
    std::string out;
    for (const TraceEvent* e : trace.of("set_active"))
      out += (out.empty() ? "" : " ") + e->obj() + (e->data["value"].get<bool>() ? "+" : "-");
    return out;
  }
};

TEST_P(ListImpact, SwitchesInNestedLoopOrder) {
  const ListCase& c = GetParam();
  SceneBuilder b(runtime);
  for (const char* name : {"A", "B", "C"}) b.object(name);
  auto& lists = b.add<ShowAndHideList>("Switch");
  fill(lists.List_Show, c.show, b.scene());
  fill(lists.List_Hide, c.hide, b.scene());
  b.install();
  press(lists, "ListImpact");
  run_until(0);
  EXPECT_EQ(writes(), c.writes);
  if (c.error.empty()) {
    EXPECT_TRUE(error_details().empty());
  } else {
    EXPECT_EQ(error_details(),
              (std::vector<std::string>{"ShowAndHideList." + c.error +
                                        " is empty (in ShowAndHideList.ListImpact)"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Shell, ListImpact, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toydeck::shell
