#pragma once
// Shows its own object after the delay that the operation's name carries. Every call schedules
// one more delayed show; none cancels another.
#include "engine/component.h"
#include "shell/shell_types.h"

namespace toydeck::shell {

class CreateObj final : public Component {
 public:
  void Cre_obj_025() { show_after(0.25f); }
  void Cre_obj_05() { show_after(0.5f); }
  void Cre_obj_7S() { show_after(7.0f); }
  void Cre_obj_605S() { show_after(6.5f); }  // six and a half seconds
  void Cre_obj_15S() { show_after(15.0f); }
  void Cre_obj_2S() { show_after(2.0f); }

 private:
  friend void register_shell_types(TypeRegistry&, const AdUnits&);
  void show_after(float seconds) { invoke("ShowDummy", seconds); }
  // Reached by the delayed call only; it runs while the object is inactive.
  void ShowDummy();
};

}  // namespace toydeck::shell
