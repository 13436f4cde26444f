// SPDX-License-Identifier: MIT
#pragma once
// Template parts of TypeBuilder that need the engine's referenceable types in full.
#include "engine/animation_player.h"
#include "engine/object.h"
#include "engine/slider.h"
#include "engine/sound_source.h"

namespace toydeck {

// Connects the C++ type of a reference with its RefKind and with the scene object behind it.
// base_field() fills the part of a FieldInfo that all shapes share, resolve() goes from an object
// to what the reference holds, and object_of() goes back again.
template <class T>
constexpr RefKind ref_kind_of() {
  if constexpr (std::is_same_v<T, SceneObject>)
    return RefKind::Object;
  else if constexpr (std::is_same_v<T, SoundSource>)
    return RefKind::Sound;
  else if constexpr (std::is_same_v<T, Slider>)
    return RefKind::Slider;
  else {
    // Depends on T, so it stops compilation only when T is none of the four types.
    static_assert(std::is_same_v<T, AnimationPlayer>,
                  "references hold objects or engine components");
    return RefKind::Animation;
  }
}

template <class C>
template <class T>
FieldInfo TypeBuilder<C>::base_field(std::string name, FieldInfo::Shape shape, std::size_t count) {
  FieldInfo f;
  f.name = std::move(name);
  f.kind = ref_kind_of<T>();
  f.shape = shape;
  f.count = count;
  return f;
}

// Null comes back both for no object and for an object without the component. The bind functions
// tell these apart with `t || !o`: the first succeeds, the second fails.
template <class C>
template <class T>
T* TypeBuilder<C>::resolve(SceneObject* o) {
  if constexpr (std::is_same_v<T, SceneObject>)
    return o;
  else
    return o ? o->component<T>() : nullptr;
}

template <class C>
template <class T>
const SceneObject* TypeBuilder<C>::object_of(const T* t) {
  if constexpr (std::is_same_v<T, SceneObject>)
    return t;
  else
    return t ? &t->object() : nullptr;
}

}  // namespace toydeck
