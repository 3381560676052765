#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace Engine {

// A controller's state machine with some clips replaced, by the original clip's name.
class AnimatorOverrideController : public AnimatorController {
public:
    explicit AnimatorOverrideController(const AnimatorController& base);

    void SetOverride(const std::string& originalClipName, std::shared_ptr<AnimationClip> clip);
    std::shared_ptr<AnimationClip> ClipFor(const State& state) const override;

private:
    std::map<std::string, std::shared_ptr<AnimationClip>> _overrides;
};

}  // namespace Engine
