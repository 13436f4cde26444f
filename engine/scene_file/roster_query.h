// SPDX-License-Identifier: MIT
#pragma once
// Choosing the rows a template is repeated over: the filter on row fields, grouping by fields
// (one instance per block), and the placeholder values each row or group provides.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_file/placeholders.h"
#include "engine/scene_file/roster_table.h"

namespace toydeck::scene_file {

std::optional<std::size_t> column_index(const RosterTable& table, std::string_view column);

// Empty when the table is well formed, else what is wrong with it.
std::string table_problem(const RosterTable& table);

// A filter value matches a field when both are the same integer ("3" and "03"), the same bool
// word ("yes" and "true"), or the same text.
bool values_match(std::string_view field, std::string_view wanted);
// The whole number a field or filter value writes ("03" is 3), or nothing.
std::optional<long long> whole_number(std::string_view text);

// Rows with equal values in every `columns` field, in order of first appearance.
std::vector<std::vector<std::size_t>> group_rows(const RosterTable& table,
                                                 const std::vector<std::size_t>& rows,
                                                 const std::vector<std::size_t>& columns);

// A field as its placeholder writes it: `block` in two digits ("03"), every other as it is.
std::string placeholder_value(std::string_view column, const std::string& value);

// Every field of the row as a placeholder, and {index}, the row's 1-based place in the repeat.
void bind_row(Scope& scope, const RosterTable& table, std::size_t row, std::size_t index);
// The grouping fields of a group (from its first row) and {index}, the group's place.
void bind_group(Scope& scope, const RosterTable& table, std::size_t first_row,
                const std::vector<std::size_t>& columns, std::size_t index);

}  // namespace toydeck::scene_file
