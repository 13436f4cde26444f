// SPDX-License-Identifier: MIT
#include "belt/tavrin_raer_control.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/component_type.h"
#include "engine/object.h"

namespace toydeck::belt {

// Describes three lists of objects to the engine and clears them in one walk. Which controls to
// clear is settled at compile time in a table of row numbers, so the walk tests only the deck.
ComponentType TavrinRaerControl::component_type() {
  std::vector<std::string> effect_buttons;
  effect_buttons.reserve(effect_codes.size());
  // Built entry by entry, since the suffix depends on the index and cannot be shared by the whole
  // list.
  for (std::size_t i = 0; i < effect_codes.size(); ++i)
    effect_buttons.push_back(std::string(effect_codes[i]) +
                             std::string(effect_button_suffix(static_cast<int>(i))));
  return TypeBuilder<TavrinRaerControl>("TavrinRaerControl")
      .ref(&TavrinRaerControl::OpenDeck)
      .list(&TavrinRaerControl::readers, entry_names(row_codes), entry_names(row_codes, "_Raer"))
      .list(&TavrinRaerControl::controls, entry_names(row_codes),
            entry_names(row_codes, "_Control"))
      .list(&TavrinRaerControl::effect_buttons, entry_names(effect_codes),
            std::move(effect_buttons))
      .op("DriverRaerControl", &TavrinRaerControl::DriverRaerControl)
      .build();
}

namespace {

// The rows whose control the reset clears, in code order: all but the passed-over five.
constexpr std::array<std::uint16_t, reset_control_count> reset_control_rows = [] {
  std::array<std::uint16_t, reset_control_count> rows{};
  std::size_t n = 0;
  for (int row = 0; row < row_count; ++row)
    if (!is_passed_over_control(row)) rows.at(n++) = static_cast<std::uint16_t>(row);
  // Reaching a `throw` in constant evaluation stops the build, so too few rows fail here; one too
  // many already fails in `at`.
  if (n != rows.size()) throw "reset controls: count differs";
  return rows;
}();

}  // namespace

void TavrinRaerControl::DriverRaerControl() {
  if (OpenDeck->active_in_hierarchy()) return;
  for (std::size_t i = 0; i < readers.size(); ++i) readers[i].set_active(false);
  // `row` is an index into the full `controls` list, not a position in the shorter table.
  for (const std::uint16_t row : reset_control_rows) controls[row].set_active(false);
  for (std::size_t i = 0; i < effect_buttons.size(); ++i) effect_buttons[i].set_active(false);
}

}  // namespace toydeck::belt
