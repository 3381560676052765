#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class AnimationClip;
class AnimatorController;
}  // namespace Engine

namespace Zarvex::Executor {
class MainThreadExecutor;
}

namespace Game {

// Animator helpers: run an action when a clip has finished, and swap clips in an override
// controller by the base clips' names.
class AnimatorControllerExtensions {
public:
    using Action = std::function<void()>;
    using ClipPair = Engine::AnimatorOverrideController::ClipPair;

    // (base clip, override clip) pairs by the base clip's name; the first pair of a name wins.
    class AnimationClipOverrides {
    public:
        explicit AnimationClipOverrides(int capacity) { _pairs.reserve(capacity > 0 ? capacity : 0); }

        // The override of the first pair whose base clip has that name; null when none has.
        std::shared_ptr<Engine::AnimationClip> Get(const std::string& name) const;
        // That pair takes the new override, in its place; no pair of that name: no effect.
        void Set(const std::string& name, std::shared_ptr<Engine::AnimationClip> clip);

        std::vector<ClipPair>& Pairs() { return _pairs; }
        const std::vector<ClipPair>& Pairs() const { return _pairs; }

    private:
        std::vector<ClipPair> _pairs;
    };

    // Runs `a` once, the current clip's length from now; nothing when no clip plays.
    static void OnClipFinished(Engine::Animator* anim, Action a) { OnClipFinished(anim, 0, std::move(a)); }
    static void OnClipFinished(Engine::Animator* anim, int layer, Action a);
    // Waits for the clip to change, then runs `a` when the new clip has finished. Ends quietly
    // when no clip plays or the animator goes away.
    static void OnNextClipFinished(Engine::Animator* anim, Action a) {
        OnNextClipFinished(anim, 0, std::move(a));
    }
    static void OnNextClipFinished(Engine::Animator* anim, int layer, Action a);
    static std::optional<Engine::AnimatorClipInfo> GetCurrentClipInfo(const Engine::Animator* anim,
                                                                      int layer);

    static std::shared_ptr<Engine::AnimatorOverrideController> GetOverrideController(
        const std::shared_ptr<Engine::AnimatorController>& ac);
    static void ReplaceAnimationBy(Engine::AnimatorOverrideController& aoc, const std::string& name,
                                   std::shared_ptr<Engine::AnimationClip> clip);
    static void ReplaceAllAnimationsBy(Engine::AnimatorOverrideController& aoc,
                                       std::shared_ptr<Engine::AnimationClip> clip);
    static void ReplaceAllAnimationsBy(
        Engine::AnimatorOverrideController& aoc,
        const std::vector<std::pair<std::string, std::shared_ptr<Engine::AnimationClip>>>& clips);

private:
    static Zarvex::Executor::MainThreadExecutor* Executor();
    static AnimationClipOverrides OverridesOf(const Engine::AnimatorOverrideController& aoc);
    static Engine::Routine WaitForNextClip(Engine::Ref<Engine::Animator> anim, int layer, Action a);

    static inline Engine::Ref<Zarvex::Executor::MainThreadExecutor> _mainThreadExecutor;
};

}  // namespace Game
