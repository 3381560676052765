#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace Engine {

// A controller's state machine with some clips replaced, by the original clip's name.
class AnimatorOverrideController : public AnimatorController {
public:
    explicit AnimatorOverrideController(const AnimatorController& base);

    void SetOverride(const std::string& originalClipName, std::shared_ptr<AnimationClip> clip);
    std::shared_ptr<AnimationClip> ClipFor(const State& state) const override;

    // (base clip, override clip or null) pairs: one per distinct clip of the states, in state order.
    using ClipPair = std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>;
    int overridesCount() const;
    void GetOverrides(std::vector<ClipPair>& out) const;
    // Each pair's base clip (by name) takes the pair's override, null clearing it; all at once.
    void ApplyOverrides(const std::vector<ClipPair>& overrides);

private:
    std::map<std::string, std::shared_ptr<AnimationClip>> _overrides;
};

}  // namespace Engine
