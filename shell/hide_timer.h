#pragma once
// The hide timer of DestroyObj, DestroyLoadAds and Destroy_Ads: a timed sequence that waits, then
// clears the target's own active flag. Its first step only begins the wait.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sequence.h"

namespace toydeck::shell {

Sequence hide_after(float seconds, SceneObject& target);
// The reference is read when the hide is reached, so an unset one fails after the wait.
Sequence hide_after(float seconds, const Ref<SceneObject>& target);

}  // namespace toydeck::shell
