/*
 * Keeps the overlay transparent at first and reveals it after a delay: Awake sets the starting
 * alpha, Start launches the wait, and RevealLater ends it unless the component has gone.
 */
#include "ads/overlays/LoadingScreenScript.h"

#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Ads {

namespace {

Engine::Task<> RevealLater(float seconds, std::weak_ptr<int> life, LoadingScreenScript* script) {
    // The cap in Start keeps this within an int: 3600 s becomes 3,600,000 ms.
    co_await Engine::Tasks::Delay(static_cast<int>(seconds * 1000.0f));
    // The raw script pointer must not be followed once its life has expired.
    if (life.expired()) co_return;
    if (auto* group = script->canvasGroup.Get()) group->alpha = 1.0f;
}

}  // namespace

void LoadingScreenScript::Awake() {
    // A delay of zero or less shows the overlay at once, and Start then launches nothing.
    if (auto* group = canvasGroup.Get()) group->alpha = timeBeforeRealDisplay <= 0 ? 1.0f : 0.0f;
}

void LoadingScreenScript::Start() {
    if (!(timeBeforeRealDisplay > 0)) return;
    // Hours are plenty for an overlay that lives as long as one load.
    float seconds = timeBeforeRealDisplay < 3600.0f ? timeBeforeRealDisplay : 3600.0f;
    Tasks::TasksExtensions::HandleBackgroundException(RevealLater(seconds, _life, this));
}

void LoadingScreenScript::RegisterType(Engine::TypeRegistry& registry) {
    using T = LoadingScreenScript;
    registry.Class<T>("Zarvex.Ads.LoadingScreenScript")
        .AddableComponent()
        .Field("canvasGroup", &T::canvasGroup)
        .Field("timeBeforeRealDisplay", &T::timeBeforeRealDisplay);
}

}  // namespace Zarvex::Ads
