/*
 * Starts the mediation SDK once and passes load, show and hide calls on to three ad units. Init
 * opens one completion, waits for the player's id where that service runs, reads the settings,
 * builds the units and starts the SDK. The SDK's callback, the time-out or an exception then
 * settles the answer, whichever comes first, and later ones do not change it. Work that can resume
 * after the provider is gone holds a weak reference to _life and checks it before touching
 * members.
 */
#include "ads/applovin/ApplovinProvider.h"

#include <stdexcept>

#include "ads/AdsManager.h"
#include "ads/applovin/ApplovinCommand.h"
#include "ads/applovin/ApplovinMAXConfig.h"
#include "ads/applovin/AudienceNetwork.h"
#include "ads/applovin/BannerMechanism.h"
#include "ads/applovin/InterstitialMechanism.h"
#include "ads/applovin/RewardedMechanism.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/funnel/SDKEvents.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Task.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/mediation/MediationSdk.h"
#include "playerdata/store/IdentityManager.h"
#include "playerdata/store/UserId.h"

namespace Zarvex::Ads {

namespace {

using Sdk = Platform::MediationSdk;

// The registry's entry of T, when the registry runs one.
template <class T>
std::shared_ptr<Services::ServiceWrapper> EntryOf(Services::ServicesManager& registry) {
    // Compares the exact type, so an entry registered under a derived type is not found. A type
    // unknown to the registry and a type without an entry both give null.
    const Engine::TypeInfo* type = registry.Registry().Of<T>();
    if (!type) return nullptr;
    for (const auto& entry : registry.Services())
        if (entry->type == type) return entry;
    return nullptr;
}

std::string Mask(const std::string& id) {
    // Ids of up to four characters are starred whole, since keeping the first four would show all
    // of them: "abc" gives "***", while "player42" gives "play****".
    if (id.size() <= 4) return std::string(id.size(), '*');
    return id.substr(0, 4) + std::string(id.size() - 4, '*');
}

// An already completed answer for calls that come before Init has built the units, so callers can
// await it like any other load or show.
Engine::Task<AdResponse> NotStarted() {
    AdResponse response(AD_STATUS::FAILURE_RETRYABLE);
    response.errorMessage = "The mediation bridge is not initialised";
    return Engine::Tasks::FromResult(response);
}

}  // namespace

ApplovinProvider::ApplovinProvider() = default;

ApplovinProvider::~ApplovinProvider() {
    // Ended first, so a posted callback, a running time-out or a suspended Init that resumes later
    // sees the provider as gone and leaves its members alone.
    _life.reset();
    Unsubscribe();
    // A start still waiting answers no rather than being dropped.
    if (_initTcs) _initTcs->TrySetResult(false);
}

void ApplovinProvider::Unsubscribe() {
    // Zero means no subscription. Clearing it lets both OnInitCallback and the destructor call
    // this without removing the same handler twice.
    if (_initSubscription != 0) Sdk::OnSdkInitialized().Remove(_initSubscription);
    _initSubscription = 0;
}

bool ApplovinProvider::IsReady() const {
    return _initTcs && _initTcs->GetTask().IsCompleted();
}

bool ApplovinProvider::IsInterstitialReady() {
    return _interstitialMechanism && _interstitialMechanism->IsReady();
}
bool ApplovinProvider::IsRewardedReady() {
    return _rewardedMechanism && _rewardedMechanism->IsReady();
}
bool ApplovinProvider::IsBannerReady() {
    return _bannerMechanism && _bannerMechanism->IsReady();
}

void ApplovinProvider::SetupConfigurations(AdsManager& managerInstance) {
    AbstractAdsProvider::SetupConfigurations(managerInstance);
    _config = MediationConfigTemplate::GetInstance<ApplovinMAXConfig>();
    // Without the asset the defaults apply, so all ids are empty. The warning below then appears,
    // but the start goes on.
    if (!_config) _config = std::make_shared<ApplovinMAXConfig>();
    specificConfiguration = _config;
    // Only the Android ids are read; the iOS and China fields play no part in this provider.
    _rewardedId = _config->androidRewardedVideoId;
    _interstitialId = _config->androidInterstitialVideoId;
    _bannerId = _config->androidBannerId;
    if (_rewardedId.empty() || _interstitialId.empty() || _bannerId.empty())
        Engine::Debug::LogWarning(
            "Some AppLovin Ads Ids are missing, make sure to fill all the required fields");
}

Engine::Task<bool> ApplovinProvider::Init(AdsManager& managerInstance) {
    // A second call joins the first start instead of repeating it. It also shares a false answer,
    // so this provider does not try a failed start again.
    if (_initTcs) {
        Engine::Task<bool> shared = _initTcs->GetTask();
        co_return co_await shared;
    }
    std::weak_ptr<int> life = _life;
    SDKEvents::Init(NAME);
    // Opened before the first wait, so a call arriving meanwhile finds it and joins. The local
    // copy of the task lets the last line await the answer even if the provider has been destroyed
    // by then.
    _initTcs.emplace();
    Engine::Task<bool> initialised = _initTcs->GetTask();
    try {
        // Waits only when the registry has an entry for this service; otherwise the start goes on
        // at once.
        if (auto* registry = Services::ServicesManager::Instance())
            if (EntryOf<Identity::UserId>(*registry))
                (void)co_await registry->WaitForService<Identity::UserId>();
        // The provider may have been destroyed during the wait, and everything below uses its
        // members.
        if (life.expired()) co_return false;
        SetupConfigurations(managerInstance);
        SetUserId();
        const auto& generic = genericConfiguration;
        // The units take the ids that SetupConfigurations has just stored, so they must be built
        // after it. Without a generic configuration the reward delay is 3 and the banner sits at
        // the bottom.
        _interstitialMechanism = std::make_unique<InterstitialMechanism>(_interstitialId);
        _rewardedMechanism =
            std::make_unique<RewardedMechanism>(_rewardedId, generic ? generic->DelayToRewardUser() : 3.0f);
        _bannerMechanism = std::make_unique<BannerMechanism>(
            _bannerId, generic ? generic->GetBannerPosition() : BannerPosition::BOTTOM);
        if (Sdk::IsInitialized()) {
            _initTcs->TrySetResult(true);
        } else {
            // Subscribed before InitializeSdk so that a quick callback is not missed. The SDK's
            // thread only copies the configuration and posts it. The life check runs on the main
            // thread, where the provider is also destroyed, so the provider cannot vanish between
            // the check and the call.
            _initSubscription = Sdk::OnSdkInitialized().Add(
                [this, life](const Platform::MediationSdkConfiguration& configuration) {
                    Engine::PostToMainThread([this, life, configuration] {
                        if (!life.expired()) OnInitCallback(configuration);
                    });
                });
            Sdk::SetVerboseLogging(_config->displayIntegrationHelper);
            Sdk::SetSdkKey(_config->sdkKey);
            Sdk::InitializeSdk();
            Tasks::TasksExtensions::HandleBackgroundException(
                WatchInit(WholeSecondsToMilliseconds(_config->initTimeoutSeconds)));
        }
    } catch (...) {
        // An exception from the steps above is logged and becomes the answer false, so it does not
        // reach the callers of Init. The second log appears only if an answer had already been
        // given.
        Engine::Debug::LogException(Engine::TaskBase::Describe(std::current_exception()));
        if (!_initTcs->TrySetResult(false))
            Engine::Debug::LogError("[ApplovinMAX Bridge] Init task couldn't be set on error catch.");
    }
    co_return co_await initialised;
}

Engine::Task<> ApplovinProvider::WatchInit(int timeoutMs) {
    std::weak_ptr<int> life = _life;
    co_await Engine::Tasks::Delay(timeoutMs);
    if (life.expired() || !_initTcs) co_return;
    // TrySetResult fails once another path has answered, so the log appears only when the time-out
    // decides. The division drops fractions: 10000 ms reads as 10 s, 2500 ms as 2 s.
    if (_initTcs->TrySetResult(false))
        Engine::Debug::LogError("[ApplovinMAX] The SDK did not report itself initialised within " +
                                std::to_string(timeoutMs / 1000) + " s; the ads stay off.");
}

void ApplovinProvider::SetUserId() {
    std::string userId;
    std::string deviceId;
    auto* registry = Services::ServicesManager::Instance();
    auto entry = registry ? EntryOf<Identity::IdentityManager>(*registry) : nullptr;
    // The ids come only from an identity service that started successfully; otherwise both stay
    // empty and the start still goes on. With version 1.4 the string sent is then "||1.4", both
    // separators included.
    if (entry && entry->status == Services::ServiceStatus::SUCCESS) {
        if (auto* identity = dynamic_cast<Identity::IdentityManager*>(entry->Instance())) {
            userId = identity->UserId().value_or("");
            deviceId = identity->DeviceIdentifier();
        }
    }
    if (deviceId.empty()) Engine::Debug::LogError("Zarvex device Id not found.");
    const std::string version = Engine::SystemInfo::AppVersion();
    _userIdSent = userId + "|" + deviceId + "|" + version;
    Engine::Debug::Log("[ApplovinMAX] Set User Id to: " + Mask(userId) + "|" + Mask(deviceId) + "|" +
                       version);
    Sdk::SetUserId(_userIdSent);
}

void ApplovinProvider::OnInitCallback(const Platform::MediationSdkConfiguration& sdkConfiguration) {
    Unsubscribe();
    if (!_initTcs || _initTcs->GetTask().IsCompleted()) {
        // Init already answered (it gave up waiting): the ads stay off for this run.
        Engine::Debug::LogWarning(
            "[ApplovinMAX] The SDK reported itself initialised after Init gave up; ignored.");
        return;
    }
    if (_config && _config->displayIntegrationHelper) Sdk::ShowMediationDebugger();
    // SetUserConsent only stores its value, so consent has to be set before this callback runs to
    // count here. Without consent the list holds "LDU", with it the list is empty.
    AudienceNetwork::SetDataProcessingOptions(_userConsent ? std::vector<std::string>{}
                                                           : std::vector<std::string>{"LDU"});
    Engine::GameObject* command = Engine::GameObject::Create("ApplovinCommand");
    command->AddComponent<ApplovinCommand>();
    Engine::GameObject::DontDestroyOnLoad(command);
    Sdk::SetDoNotSell(false);
    Sdk::SetIsAgeRestrictedUser(false);
    if (sdkConfiguration.consentDialogState !=
        Platform::MediationSdkConfiguration::ConsentDialogState::DoesNotApply)
        Sdk::SetHasUserConsent(_userConsent);
    // Comes last, so that whoever awaits Init resumes with the privacy settings already made.
    _initTcs->TrySetResult(true);
}

Engine::Task<AdResponse> ApplovinProvider::LoadInterstitial() {
    return _interstitialMechanism ? _interstitialMechanism->Load() : NotStarted();
}
Engine::Task<AdResponse> ApplovinProvider::LoadRewarded() {
    return _rewardedMechanism ? _rewardedMechanism->Load() : NotStarted();
}
Engine::Task<AdResponse> ApplovinProvider::LoadBanner() {
    return _bannerMechanism ? _bannerMechanism->Load() : NotStarted();
}
Engine::Task<AdResponse> ApplovinProvider::DisplayInterstitial() {
    return _interstitialMechanism ? _interstitialMechanism->Display() : NotStarted();
}
Engine::Task<AdResponse> ApplovinProvider::DisplayRewarded() {
    return _rewardedMechanism ? _rewardedMechanism->Display() : NotStarted();
}
Engine::Task<AdResponse> ApplovinProvider::DisplayBanner() {
    return _bannerMechanism ? _bannerMechanism->Display() : NotStarted();
}
Engine::Task<AdResponse> ApplovinProvider::HideBanner() {
    return _bannerMechanism ? _bannerMechanism->Hide() : NotStarted();
}

// The provider keeps ownership of the unit. For the three known types the pointer is null until
// Init has built it.
AbstractAdMechanism* ApplovinProvider::GetAdMechanism(Game::Ports::AD_TYPE adType) {
    switch (adType) {
        case Game::Ports::AD_TYPE::REWARDED:
            return _rewardedMechanism.get();
        case Game::Ports::AD_TYPE::INTERSTITIAL:
            return _interstitialMechanism.get();
        case Game::Ports::AD_TYPE::BANNER:
            return _bannerMechanism.get();
        default:
            throw std::out_of_range("adType");
    }
}

AdResponse ApplovinProvider::ConvertFromAdInfo(const Platform::MediationAdInfo& adInfo,
                                               std::optional<AD_STATUS> status) {
    AdResponse response(static_cast<AD_STATUS>(0));
    response.placement = adInfo.placement;
    response.revenue = adInfo.revenue;
    response.adFormat = adInfo.adFormat;
    response.creativeIdentifier = adInfo.creativeIdentifier;
    response.networkName = adInfo.networkName;
    response.networkPlacement = adInfo.networkPlacement;
    response.adUnitIdentifier = adInfo.adUnitIdentifier;
    if (status) {
        response.status = *status;
        Engine::Debug::Log("[ApplovinMAX] Status: " + StatusName(*status));
    }
    return response;
}

AdResponse ApplovinProvider::ConvertFromErrorInfo(const Platform::MediationErrorInfo& errorInfo) {
    // The status stays zero and there is no parameter for it, so a caller that needs one must set
    // it on the result.
    AdResponse response(static_cast<AD_STATUS>(0));
    response.errorCode = errorInfo.code;
    response.errorMessage = errorInfo.message;
    response.errorCodeName = errorInfo.codeName;
    response.customFields["waterfall_info_name"] = errorInfo.waterfallName;
    response.customFields["waterfall_info_test_name"] = errorInfo.waterfallTestName;
    response.customFields["waterfall_info_latency_millis"] =
        static_cast<std::int64_t>(errorInfo.latencyMillis);
    return response;
}

void ApplovinProvider::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ApplovinProvider>()) return;
    registry.Class<ApplovinProvider>("Zarvex.Ads.ApplovinProvider").Base<AbstractAdsProvider>();
}

}  // namespace Zarvex::Ads
