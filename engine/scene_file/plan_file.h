// SPDX-License-Identifier: MIT
#pragma once
// A compiled plan as bytes, and back: the plan cache's file (plan_cache.h). A header (magic,
// format version, the key it was made for, the payload's size and checksum), then the payload:
// the plan and the warnings its load gave. Component types, fields, settings and operations are
// written by name, once each in a table, and looked up again in the registry when read.
//
// Reading trusts nothing: every read is bounds-checked, every count is held to what the bytes
// left could hold, every index is checked against what it indexes, and a name the registry does
// not know makes the whole file unusable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component_type.h"
#include "engine/scene_file/plan.h"
#include "engine/scene_file/problem.h"

namespace toydeck::scene_file {

// Raised whenever what is written changes, so that files of an older layout are refused.
inline constexpr std::uint32_t plan_file_version = 2;

struct PlanWithWarnings {
  ScenePlan plan;
  std::vector<Problem> warnings;  // what loading the file said, besides the plan
};

// Empty when the plan holds something that has no written form (resolved button actions).
std::string write_plan_file(const ScenePlan& plan, const std::vector<Problem>& warnings,
                            std::uint64_t key);

// The plan and warnings, looked up in `types`; nothing, and why, when the bytes are not a whole,
// undamaged plan file made for `key` whose every name `types` knows.
std::optional<PlanWithWarnings> read_plan_file(std::string_view bytes, std::uint64_t key,
                                               const TypeRegistry& types, std::string& why);
// The payload alone, past the header's checks: what read_plan_file reads once they pass, and
// what a fuzzer feeds bytes to.
std::optional<PlanWithWarnings> read_plan_payload(std::string_view payload,
                                                  const TypeRegistry& types, std::string& why);

}  // namespace toydeck::scene_file
