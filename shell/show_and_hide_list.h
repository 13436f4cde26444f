#pragma once
// Switches one list of objects on while switching another off.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck::shell {

class ShowAndHideList final : public Component {
 public:
  RefList<SceneObject> List_Show{"List_Show"};
  RefList<SceneObject> List_Hide{"List_Hide"};

  void ListImpact();
};

}  // namespace toydeck::shell
