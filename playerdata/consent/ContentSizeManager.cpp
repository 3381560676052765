/*
 * Defers layout rebuilding by a frame and then does it twice, restarting the wait whenever another
 * resize is asked for.
 */
#include "playerdata/consent/ContentSizeManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Zarvex::GDPR {

Engine::RectTransform* ContentSizeManager::RectTransform() {
    // Looked up on first use and kept; the result stays null when the transform is not a
    // RectTransform, and the rebuild is then skipped.
    if (!_rTransform) _rTransform = dynamic_cast<Engine::RectTransform*>(transform());
    return _rTransform.Get();
}

void ContentSizeManager::ForceResize() {
    // A hidden layout is rebuilt when it is shown again.
    if (!isActiveAndEnabled()) return;
    // Several requests in quick succession end in one pair of rebuilds, counted from the last
    // request.
    StopAllRoutines();
    StartRoutine(RebuildLayoutRoutine());
}

Engine::Routine ContentSizeManager::RebuildLayoutRoutine() {
    co_await Engine::WaitForNextFrame{};
    if (auto* rect = RectTransform()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    co_await Engine::WaitForNextFrame{};
    if (auto* rect = RectTransform()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ContentSizeManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ContentSizeManager>("Zarvex.GDPR.ContentSizeManager").AddableComponent();
}

}  // namespace Zarvex::GDPR
