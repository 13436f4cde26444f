#pragma once
// Shows its own object at once, or hides it after the delay that the operation's name carries.
// Every hide call starts a timer of its own; showing does not cancel a running one.
#include "engine/component.h"

namespace toydeck::shell {

class DestroyObj final : public Component {
 public:
  void ActivateMe();
  void Des_obj_025S() { start(RemoveAfterSeconds(0.25f)); }
  void Des_obj_05S() { start(RemoveAfterSeconds(0.5f)); }
  void Des_obj_4_S() { start(RemoveAfterSeconds(4.0f)); }
  void Des_obj_10_S() { start(RemoveAfterSeconds(10.0f)); }
  void Des_obj_8_S() { start(RemoveAfterSeconds(8.0f)); }
  void Des_obj_18_S() { start(RemoveAfterSeconds(18.0f)); }

 private:
  Sequence RemoveAfterSeconds(float seconds);
};

}  // namespace toydeck::shell
