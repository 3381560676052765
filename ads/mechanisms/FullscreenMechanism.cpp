/*
 * Wraps the common load and display steps with what a full-screen ad needs: an overlay during a
 * load on demand, then a pacing reset and a background reload after a display. Overlay creation
 * and removal are queued through ExecuteInUpdate, while the reload runs as a detached task. Each
 * of these can outlive the mechanism, so each carries a weak reference to _life and stops once it
 * has expired.
 */
#include "ads/mechanisms/FullscreenMechanism.h"

#include "ads/AdsManager.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/mechanisms/InterstitialTypeMechanism.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tasks.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Zarvex::Ads {

namespace {

Engine::Task<> ReloadLater(std::weak_ptr<int> life, AdTypeMechanism* mechanism) {
    co_await Engine::Tasks::Delay(100);
    if (life.expired()) co_return;
    (void)co_await mechanism->LoadAd();
}

}  // namespace

FullscreenMechanism::~FullscreenMechanism() {
    // Destroyed directly, because a queued removal would find _life expired and leave the overlay
    // behind.
    if (auto* overlay = _loadingScreenInstance.Get()) Engine::Object::Destroy(overlay);
}

void FullscreenMechanism::ShowLoadingScreen() {
    std::weak_ptr<int> life = _life;
    _adsManager->ExecuteInUpdate([this, life] {
        // A second request while an overlay exists is ignored, so at most one instance is held.
        if (life.expired() || _loadingScreenInstance) return;
        const auto& overlay = AdsConfigProvider::Instance()->loadingScreenTemplate;
        if (!overlay) return;
        _loadingScreenInstance = Engine::Instantiate(*overlay);
    });
}

void FullscreenMechanism::DestroyLoadingScreen() {
    std::weak_ptr<int> life = _life;
    _adsManager->ExecuteInUpdate([this, life] {
        if (life.expired()) return;
        if (auto* overlay = _loadingScreenInstance.Get()) Engine::Object::Destroy(overlay);
        _loadingScreenInstance = nullptr;
    });
}

void FullscreenMechanism::ReloadAfterAdClosed() {
    Tasks::TasksExtensions::HandleBackgroundException(ReloadLater(_life, this));
}

Engine::Task<AD_STATUS> FullscreenMechanism::LoadBeforeDisplay(std::string funnelId, std::string location,
                                                               AdContext context) {
    std::weak_ptr<int> life = _life;
    ShowLoadingScreen();
    AD_STATUS status = co_await AdTypeMechanism::LoadBeforeDisplay(funnelId, location, context);
    if (life.expired()) co_return status;
    DestroyLoadingScreen();
    co_return status;
}

Engine::Task<AdResponse> FullscreenMechanism::DisplayAd(std::string funnelId, std::string location,
                                                        AdContext context) {
    std::weak_ptr<int> life = _life;
    AdResponse response = co_await AdTypeMechanism::DisplayAd(funnelId, location, context);
    if (life.expired()) co_return response;
    _isAdLoaded = false;
    // Rewarded displays count here too: a success restarts the interstitial interval and clears
    // its game counts.
    if (Game::Ports::IsSuccess(response.status))
        if (auto* interstitial = _adsManager->InterstitialMechanism())
            interstitial->ResetConditionalParametersAfterDisplay();
    // Started after the flag is cleared; the caller gets its answer without waiting for the delay
    // or the load.
    ReloadAfterAdClosed();
    co_return response;
}

}  // namespace Zarvex::Ads
