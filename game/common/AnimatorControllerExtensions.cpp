/*
 * Schedules actions around animator clips and replaces clips in override controllers.
 * OnClipFinished hands the action to a timed sequence; OnNextClipFinished runs a routine on the
 * main-thread executor that polls each frame until the clip changes, then uses OnClipFinished for
 * the new one. The replacing methods share one pattern: copy the controller's pairs, edit the copy
 * by base clip name, and apply the whole list back. Edits to the copy have no effect until
 * ApplyOverrides.
 */
#include "game/common/AnimatorControllerExtensions.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/sequences/Sequence.h"
#include "foundation/services/ServicesManager.h"

namespace Game {

using Engine::AnimationClip;

std::shared_ptr<AnimationClip> AnimatorControllerExtensions::AnimationClipOverrides::Get(
    const std::string& name) const {
    for (const auto& pair : _pairs)
        if (pair.first && pair.first->name == name) return pair.second;
    return nullptr;
}

void AnimatorControllerExtensions::AnimationClipOverrides::Set(const std::string& name,
                                                               std::shared_ptr<AnimationClip> clip) {
    for (auto& pair : _pairs)
        if (pair.first && pair.first->name == name) {
            // Only the first match changes, the same pair that Get would find. The base clip
            // stays, so the name still matches later.
            pair.second = std::move(clip);
            return;
        }
}

Zarvex::Executor::MainThreadExecutor* AnimatorControllerExtensions::Executor() {
    // Looked up again only when the one found before has gone (a new run of the engine).
    if (!_mainThreadExecutor)
        if (auto* registry = Zarvex::Services::ServicesManager::Instance())
            _mainThreadExecutor = registry->GetService<Zarvex::Executor::MainThreadExecutor>();
    return _mainThreadExecutor.Get();
}

std::optional<Engine::AnimatorClipInfo> AnimatorControllerExtensions::GetCurrentClipInfo(
    const Engine::Animator* anim, int layer) {
    if (!anim) return std::nullopt;
    auto clips = anim->GetCurrentAnimatorClipInfo(layer);
    if (clips.empty()) return std::nullopt;
    // When several clips play on the layer, only the first one listed is considered.
    return clips.front();
}

void AnimatorControllerExtensions::OnClipFinished(Engine::Animator* anim, int layer, Action a) {
    auto info = GetCurrentClipInfo(anim, layer);
    if (!info || !info->clip) return;
    // The delay is the clip's full length, whatever its progress: for a 2-second clip the action
    // is due 2 seconds from this call.
    Zarvex::Sequences::Sequence::Run(std::move(a), info->clip->length());
}

void AnimatorControllerExtensions::OnNextClipFinished(Engine::Animator* anim, int layer, Action a) {
    auto* executor = Executor();
    if (!executor) {
        Engine::Debug::LogError(
            "[AnimatorControllerExtensions] No MainThreadExecutor: the action will not run.");
        return;
    }
    // The wait spans frames, so the routine gets a handle that shows when the animator is gone
    // instead of a raw pointer.
    executor->ExecuteRoutine(WaitForNextClip(Engine::Ref<Engine::Animator>(anim), layer, std::move(a)));
}

Engine::Routine AnimatorControllerExtensions::WaitForNextClip(Engine::Ref<Engine::Animator> anim, int layer,
                                                              Action a) {
    auto first = GetCurrentClipInfo(anim.Get(), layer);
    if (!first) co_return;
    // Holding the clip keeps it alive during the wait, so a new clip can't reuse its address and
    // pass for the old one.
    const std::shared_ptr<AnimationClip> remembered = first->clip;
    co_await Engine::WaitForNextFrame{};
    while (true) {
        if (!anim) co_return;  // the animator is gone: nothing will change any more
        auto now = GetCurrentClipInfo(anim.Get(), layer);
        // Frames without a clip don't count as a change, and neither does the same clip starting
        // again; the wait goes on. If the new entry carries no clip, OnClipFinished drops the
        // action.
        if (now && now->clip != remembered) {
            OnClipFinished(anim.Get(), layer, std::move(a));
            co_return;
        }
        co_await Engine::WaitForNextFrame{};
    }
}

std::shared_ptr<Engine::AnimatorOverrideController> AnimatorControllerExtensions::GetOverrideController(
    const std::shared_ptr<Engine::AnimatorController>& ac) {
    if (!ac) return nullptr;
    return std::make_shared<Engine::AnimatorOverrideController>(*ac);
}

AnimatorControllerExtensions::AnimationClipOverrides AnimatorControllerExtensions::OverridesOf(
    const Engine::AnimatorOverrideController& aoc) {
    // The count only reserves room; GetOverrides supplies the pairs.
    AnimationClipOverrides overrides(aoc.overridesCount());
    aoc.GetOverrides(overrides.Pairs());
    return overrides;
}

void AnimatorControllerExtensions::ReplaceAnimationBy(Engine::AnimatorOverrideController& aoc,
                                                      const std::string& name,
                                                      std::shared_ptr<AnimationClip> clip) {
    AnimationClipOverrides overrides = OverridesOf(aoc);
    for (const auto& pair : overrides.Pairs()) {
        if (pair.first && pair.first->name == name) {
            overrides.Set(name, std::move(clip));
            // Leaving the loop matters because the clip has been moved away. A second pair of that
            // name would call Set again with an empty pointer and wipe the override just made.
            break;
        }
    }
    aoc.ApplyOverrides(overrides.Pairs());
}

void AnimatorControllerExtensions::ReplaceAllAnimationsBy(Engine::AnimatorOverrideController& aoc,
                                                          std::shared_ptr<AnimationClip> clip) {
    AnimationClipOverrides overrides = OverridesOf(aoc);
    std::vector<std::string> names;
    for (const auto& pair : overrides.Pairs())
        if (pair.first) names.push_back(pair.first->name);
    // The clip is copied into each call, not moved, since all these pairs share it.
    for (const auto& name : names) overrides.Set(name, clip);
    aoc.ApplyOverrides(overrides.Pairs());
}

void AnimatorControllerExtensions::ReplaceAllAnimationsBy(
    Engine::AnimatorOverrideController& aoc,
    const std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>>& clips) {
    AnimationClipOverrides overrides = OverridesOf(aoc);
    // Entries apply in order, so a name listed twice ends with its last clip. Names without a
    // matching base clip are ignored.
    for (const auto& [name, clip] : clips) overrides.Set(name, clip);
    aoc.ApplyOverrides(overrides.Pairs());
}

}  // namespace Game
