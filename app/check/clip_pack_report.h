// SPDX-License-Identifier: MIT
#pragma once
// What `toydeck check` says about the clip packs (--clips DIR, $XDG_DATA_HOME/toydeck/clips):
// for each, how many of the made clips it replaces, then each of its files that cannot be used,
// with the reason (`FILE: error: cannot be loaded: ...`, a link out of the pack), and each that
// replaces nothing, with the clip whose name is nearest (`FILE: warning: replaces no clip;
// nearest: gun/V01_Sound`). The made clips are those of the clip folder's manifest.
#include <ostream>

#include "app/content/content.h"

namespace toydeck::app {

// Prints the report to `out`; the number of files that cannot be used.
int report_clip_packs(const Content& content, std::ostream& out);

}  // namespace toydeck::app
