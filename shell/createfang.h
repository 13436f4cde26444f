#pragma once
// Shows its own object two seconds after each call.
#include "engine/component.h"
#include "shell/shell_types.h"

namespace toydeck::shell {

class Createfang final : public Component {
 public:
  void Cre_fang() { invoke("ShowBotton", 2.0f); }

 private:
  friend void register_shell_types(TypeRegistry&, const AdUnits&);
  void ShowBotton();  // reached by the delayed call only
};

}  // namespace toydeck::shell
