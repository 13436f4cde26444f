// SPDX-License-Identifier: MIT
#pragma once
// The engine's own component types: SoundSource, Slider, AnimationPlayer, VisibilityTimer,
// and the presentation helpers Spotlight and Pager.
// Every registry a scene is built against holds them.
namespace toydeck {

class TypeRegistry;

void register_engine_types(TypeRegistry& registry);

}  // namespace toydeck
