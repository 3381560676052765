/*
 * Swaps clips at lookup time: ClipFor consults a map keyed by the original clip's name and falls
 * back to the state's own clip, so the states themselves are not edited here. GetOverrides and
 * ApplyOverrides exchange that map as pairs, letting a caller read the list, change it and hand it
 * back.
 */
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
        // A null entry counts as no override, so SetOverride with a null clip brings the original
        // back.
        if (it != _overrides.end() && it->second) return it->second;
    }
    return state.clip;
}

int AnimatorOverrideController::overridesCount() const {
    std::vector<ClipPair> pairs;
    GetOverrides(pairs);
    return static_cast<int>(pairs.size());
}

void AnimatorOverrideController::GetOverrides(std::vector<ClipPair>& out) const {
    out.clear();
    for (const State& state : states) {
        if (!state.clip) continue;
        bool seen = false;
        // Compared by pointer, while overrides go by name: two different clips sharing a name give
        // two pairs with the same override.
        for (const ClipPair& pair : out) seen = seen || pair.first == state.clip;
        if (seen) continue;
        auto it = _overrides.find(state.clip->name);
        out.emplace_back(state.clip, it != _overrides.end() ? it->second : nullptr);
    }
}

// Merges into the map: clips not listed keep the override they had.
void AnimatorOverrideController::ApplyOverrides(const std::vector<ClipPair>& overrides) {
    for (const ClipPair& pair : overrides) {
        if (!pair.first) continue;
        if (pair.second)
            _overrides[pair.first->name] = pair.second;
        else
            _overrides.erase(pair.first->name);
    }
}

}  // namespace Engine
