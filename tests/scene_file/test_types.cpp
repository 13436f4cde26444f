// SPDX-License-Identifier: MIT
#include "tests/scene_file/test_types.h"

#include "engine/engine_types.h"
#include "engine/runtime.h"

namespace toydeck::scene_file::testing {

// Supplies the component types, registry and roster that the scene file tests load with. The
// generated roster is the single source of card codes: the rack's keys, its registered slot names
// and the "main" roster in the options all come from it, so they agree. Recorded calls carry the
// frame index, as in "Ping@1", or stand bare while the index is still negative.
void Probe::record(std::string call) {
  std::int64_t frame = runtime().frame_index();
  calls.push_back(frame < 0 ? call : call + "@" + std::to_string(frame));
}

std::span<const std::string_view> CardRack::keys() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    for (const auto& row : fake_main_roster().rows) out.push_back(row[0]);
    return out;
  }();
  // These views point into the strings of `codes`, so that vector must be built first and never
  // change; both are static, which keeps the returned span valid after the call.
  static const std::vector<std::string_view> views(codes.begin(), codes.end());
  return views;
}

void register_test_types(TypeRegistry& registry) {
  register_engine_types(registry);
  std::vector<std::string> keys(probe_keys.begin(), probe_keys.end());
  std::vector<std::string> names;
  // Names pair with keys by position, so both lists must keep the same order and length.
  for (std::string_view k : probe_keys) names.push_back(std::string(k) + "_Card");
  registry.add(TypeBuilder<Probe>("Probe")
                   .ref(&Probe::Target)
                   .ref(&Probe::Voice)
                   .list(&Probe::cards, keys, names)
                   .list(&Probe::shown)
                   .op("Ping", &Probe::Ping)
                   .op("Say", &Probe::Say)
                   .private_op("Secret", &Probe::Secret)
                   .build());
  std::vector<std::string> codes(CardRack::keys().begin(), CardRack::keys().end()), slots;
  for (const std::string& c : codes) slots.push_back(c + "_Card");
  registry.add(TypeBuilder<CardRack>("CardRack").list(&CardRack::cards, codes, slots).build());
}

RosterTable fake_main_roster() {
  // Blocks 1-10 as long as the belt's, then 10 of 5, 5 of 3 and 10 of 2: 269 rows.
  std::vector<int> sizes{16, 16, 23, 12, 15, 21, 22, 27, 18, 14};
  // The ten sizes above add up to 184; these lines add 50, 15 and 20. The total must stay 269, the
  // fixed length of CardRack::cards.
  sizes.insert(sizes.end(), 10, 5);
  sizes.insert(sizes.end(), 5, 3);
  sizes.insert(sizes.end(), 10, 2);
  RosterTable t{"main", {"code", "block", "position", "title_call", "voice", "effect"}, {}};
  auto two_digits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  for (int b = 0; b < static_cast<int>(sizes.size()); ++b)
    for (int p = 1; p <= sizes[b]; ++p) {
      // Blocks count from 0 here but from 1 in the code: b = 2, p = 5 gives "T03.05", while the
      // block column holds a plain "3".
      std::string code = "T" + two_digits(b + 1) + "." + two_digits(p);
      bool shared = p == 2 || p == 3;
      t.rows.push_back({code, std::to_string(b + 1), std::to_string(p), p == 1 ? "Hero" : "Form",
                        shared ? "block" : "own", shared ? "yes" : "no"});
    }
  return t;
}

LoadOptions test_options() {
  LoadOptions options;
  options.rosters["main"] = fake_main_roster();
  return options;
}

}  // namespace toydeck::scene_file::testing
