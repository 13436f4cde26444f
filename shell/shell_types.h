// SPDX-License-Identifier: MIT
#pragma once
// Registration of the app shell's component types: navigation, timed visibility, presentation
// and adverts (each describes itself with component_type(), beside its code). The advert unit
// identifiers are build settings handed in by the app.
#include <string>

namespace toydeck {
class TypeRegistry;
}

namespace toydeck::shell {

// The ad-unit identifiers the app is built with.
struct AdUnits {
  std::string banner;
  std::string full_screen;
};

void register_shell_types(TypeRegistry& registry, const AdUnits& units);

}  // namespace toydeck::shell
