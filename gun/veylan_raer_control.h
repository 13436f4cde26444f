// SPDX-License-Identifier: MIT
#pragma once
// Hides the gun's reader and control objects again: `DriverRaerControl` clears the own active
// flag of all 94 readers, then of all 94 controls, testing nothing first.
#include "engine/component.h"
#include "engine/ref.h"
#include "gun/gun_keys.h"

namespace toydeck {
class SceneObject;
}  // namespace toydeck

namespace toydeck::gun {

class VeylanRaerControl final : public Component {
 public:
  // Its fields, the object names a scene binds them to by convention, and its operations.
  static ComponentType component_type();

  // Both in reset order: code order with V73 before V72.
  RefArray<SceneObject, gun_roster.size()> readers{"readers", reset_keys};
  RefArray<SceneObject, gun_roster.size()> controls{"controls", reset_keys};

  // 188 deactivations in list order. An empty entry stops it there; what came before stays done.
  void DriverRaerControl();
};

}  // namespace toydeck::gun
