#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimationClip.h"

namespace Engine {

AnimatorOverrideController::AnimatorOverrideController(const AnimatorController& base)
    : AnimatorController(base) {}

void AnimatorOverrideController::SetOverride(const std::string& originalClipName,
                                             std::shared_ptr<AnimationClip> clip) {
    _overrides[originalClipName] = std::move(clip);
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ClipFor(const State& state) const {
    if (state.clip) {
        auto it = _overrides.find(state.clip->name);
        if (it != _overrides.end() && it->second) return it->second;
    }
    return state.clip;
}

}  // namespace Engine
