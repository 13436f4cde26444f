// SPDX-License-Identifier: MIT
#pragma once
// The combination displays' one test: an object counts as shown while it and all its ancestors
// are active. The objects are tested left to right, stopping at the first that is not shown, so
// an empty reference after it is never read.
#include "engine/object.h"
#include "engine/ref.h"

namespace toydeck::belt {

template <class... Parts>
bool all_shown(const Parts&... parts) {
  return (parts->active_in_hierarchy() && ...);
}

}  // namespace toydeck::belt
