#pragma once
// The belt's and the gun's card tables as the rows scene files repeat their templates over.
#include "engine/scene_file/roster_table.h"

namespace toydeck::app {

// "main": code, block, position, kind, title_call, voice (own|block), effect (yes|no).
scene_file::RosterTable main_roster_table();
// "gun": code, kind, button, call, voice (own|dj|none), loop.
scene_file::RosterTable gun_roster_table();

}  // namespace toydeck::app
