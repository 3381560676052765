#pragma once
#include <memory>
#include <string>

#include "ads/core/AbstractAdMechanism.h"
#include "ads/core/AdResponse.h"
#include "engine/core/Task.h"
#include "game/ports/AD_TYPE.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

class AdsManager;
class AdsConfigProvider;
class MediationConfigTemplate;

// The contract between the ads service and a mediation provider; one is active at a time.
// The service creates the first concrete registered subclass with its default constructor.
class AbstractAdsProvider {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    virtual ~AbstractAdsProvider() = default;

    virtual std::string Name() const = 0;
    virtual bool IsReady() const = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual bool IsBannerReady() = 0;
    // Keeps the service's configuration; implementations extend it and call it from Init.
    virtual void SetupConfigurations(AdsManager& managerInstance);
    virtual Engine::Task<bool> Init(AdsManager& managerInstance) = 0;
    virtual void SetUserConsent(bool consent) = 0;
    virtual bool IsInterstitialIdSetup() = 0;
    virtual bool IsRewardedIdSetup() = 0;
    virtual bool IsBannerIdSetup() = 0;
    virtual Engine::Task<AdResponse> LoadInterstitial() = 0;
    virtual Engine::Task<AdResponse> LoadRewarded() = 0;
    virtual Engine::Task<AdResponse> LoadBanner() = 0;
    virtual Engine::Task<AdResponse> DisplayInterstitial() = 0;
    virtual Engine::Task<AdResponse> DisplayRewarded() = 0;
    virtual Engine::Task<AdResponse> DisplayBanner() = 0;
    virtual Engine::Task<AdResponse> HideBanner() = 0;
    virtual AbstractAdMechanism* GetAdMechanism(Game::Ports::AD_TYPE adType) = 0;

protected:
    std::shared_ptr<AdsConfigProvider> genericConfiguration;
    std::shared_ptr<MediationConfigTemplate> specificConfiguration;
};

}  // namespace Zarvex::Ads
