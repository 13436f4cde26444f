#pragma once
// Plays one sound on request; creation and the first frame play nothing.
#include "engine/component.h"
#include "engine/ref.h"

namespace toydeck {
class SoundSource;
}

namespace toydeck::shell {

class SoundAwake final : public Component {
 public:
  Ref<SoundSource> run{"run"};

  void Sounder();
};

}  // namespace toydeck::shell
