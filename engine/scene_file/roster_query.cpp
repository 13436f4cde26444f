// SPDX-License-Identifier: MIT
#include "engine/scene_file/roster_query.h"

#include <algorithm>
#include <charconv>

#include "engine/scene_file/values.h"

namespace toydeck::scene_file {

// Finds, compares and groups the rows of a roster table, and puts their values into a Scope under
// the column names. Rows and columns are passed around as indexes into the table, which
// column_index gets from a name. The grouping and binding functions index cells without a bounds
// check, so a table should first pass table_problem, which makes each row as long as the column
// list. Groups from group_rows are bound through one of their rows by bind_group, single rows by
// bind_row.
std::optional<std::size_t> column_index(const RosterTable& table, std::string_view column) {
  auto it = std::find(table.columns.begin(), table.columns.end(), column);
  if (it == table.columns.end()) return std::nullopt;
  return static_cast<std::size_t>(it - table.columns.begin());
}

std::string table_problem(const RosterTable& table) {
  if (!column_index(table, "code")) return "it has no \"code\" column";
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    if (table.rows[r].size() != table.columns.size())
      return "row " + std::to_string(r + 1) + " has " + std::to_string(table.rows[r].size()) +
             " fields for " + std::to_string(table.columns.size()) + " columns";
  return {};
}

// The whole text must be a number: "007" gives 7 and "-3" gives -3, but "12a", "+5", " 5", empty
// text and values beyond long long give nothing.
std::optional<long long> whole_number(std::string_view text) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Equal text matches first, then equal numbers, then equal flags, so "07" matches "7" though the
// text differs. Both sides must read as the same kind for a comparison to count.
bool values_match(std::string_view field, std::string_view wanted) {
  if (field == wanted) return true;
  // The wanted value first: it is the same for every row, and most are neither kind.
  if (auto b = whole_number(wanted))
    if (auto a = whole_number(field)) return *a == *b;
  if (auto b = parse_flag(wanted))
    if (auto a = parse_flag(field)) return *a == *b;
  return false;
}

// Groups come in the order their first row appears, and equal rows need not be adjacent: rows 0,
// 1, 2 holding A, B, A give {0, 2} and {1}. Cells are compared as exact text, so "7" and "07" stay
// apart, unlike in values_match. With no columns, all rows fall into one group.
std::vector<std::vector<std::size_t>> group_rows(const RosterTable& table,
                                                 const std::vector<std::size_t>& rows,
                                                 const std::vector<std::size_t>& columns) {
  std::vector<std::vector<std::size_t>> groups;
  auto same = [&](std::size_t a, std::size_t b) {
    return std::all_of(columns.begin(), columns.end(),
                       [&](std::size_t c) { return table.rows[a][c] == table.rows[b][c]; });
  };
  for (std::size_t row : rows) {
    auto g = std::find_if(groups.begin(), groups.end(),
                          [&](const std::vector<std::size_t>& g) { return same(g.front(), row); });
    if (g == groups.end())
      groups.push_back({row});
    else
      g->push_back(row);
  }
  return groups;
}

std::string placeholder_value(std::string_view column, const std::string& value) {
  bool digits = !value.empty() && std::all_of(value.begin(), value.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
  // Pads a single digit, so block "7" becomes "07", while "12", "A" and empty text stay as they
  // are.
  if (column == "block" && digits && value.size() < 2)
    return std::string(2 - value.size(), '0') + value;
  return value;
}

void bind_row(Scope& scope, const RosterTable& table, std::size_t row, std::size_t index) {
  scope.reserve(table.columns.size() + 1);
  scope.set("index", std::to_string(index));
  for (std::size_t c = 0; c < table.columns.size(); ++c)
    scope.set(table.columns[c], placeholder_value(table.columns[c], table.rows[row][c]));
}

// Sets just the given columns, read from one row: the others may differ within the group.
void bind_group(Scope& scope, const RosterTable& table, std::size_t first_row,
                const std::vector<std::size_t>& columns, std::size_t index) {
  scope.set("index", std::to_string(index));
  for (std::size_t c : columns)
    scope.set(table.columns[c], placeholder_value(table.columns[c], table.rows[first_row][c]));
}

}  // namespace toydeck::scene_file
