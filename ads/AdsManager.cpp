/*
 * Runs the advertising service from the search for a provider to the status of each show. Init
 * checks the configuration, picks a provider by reflection, creates one mechanism per ad type and
 * starts InitializeProvider in the background, which reports its end through _onInitialized. Every
 * show copies its analytics context and hands its mechanism call to ToStatus, which turns
 * exceptions into a status. Deferred callbacks check a weak reference to _life before they touch
 * the manager. The loaded, started, closed and paid events are static, so all instances share
 * them.
 */
#include "ads/AdsManager.h"

#include <atomic>
#include <stdexcept>

#include "ads/config/AdsConfigProvider.h"
#include "ads/core/AbstractAdsProvider.h"
#include "ads/funnel/AdsEvents.h"
#include "ads/mechanisms/BannerTypeMechanism.h"
#include "ads/mechanisms/InterstitialTypeMechanism.h"
#include "ads/mechanisms/RewardedTypeMechanism.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/tasks/TasksExtensions.h"
#include "foundation/time/GameTimer.h"
#include "playerdata/consent/ConsentKeys.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/consent/GDPRManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Ads {

namespace {

using Services::ServiceStatus;

// The initialized check is skipped, so a service can be used while it is still starting. Null
// covers a missing registry too, and callers bring their own fallback for it.
template <class T>
T* Registered() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? registry->GetService<T>(/*skipInitializedCheck=*/true) : nullptr;
}

// The key belongs to one instance: the first manager gets the suffix 1, the second 2. With a
// shared key, resetting one manager would also remove the subscription of another.
std::string NextServicesInitializedKey() {
    static std::atomic<int> next{1};
    return "Zarvex.Ads.AdsManager.OnGameStart#" + std::to_string(next.fetch_add(1));
}

}  // namespace

AdsManager::AdsManager() : _servicesInitializedKey(NextServicesInitializedKey()) {}

AdsManager::~AdsManager() {
    // Expires the weak references first, so a coroutine or callback that outlives the manager
    // stops at its life check instead of using destroyed members.
    _life.reset();
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(_servicesInitializedKey);
    // Zero means no subscription was made. The storage is looked up again because it may be gone
    // by now.
    if (_consentSubscription != 0)
        if (auto* consent = Registered<GDPR::ConsentStorage>())
            consent->RemoveOnUserConsentChanged(_consentSubscription);
    // The mechanisms point at the provider: they go first.
    _rewardedMechanism.reset();
    _interMechanism.reset();
    _bannerMechanism.reset();
}

int AdsManager::SubscribeOnInitialized(InitializedHandler handler) {
    return _onInitialized.Subscribe(std::move(handler));
}

void AdsManager::UnsubscribeOnInitialized(int id) {
    _onInitialized.Unsubscribe(id);
}

std::vector<Services::ServiceType> AdsManager::GetDependencyClasses() {
    using Services::ServiceType;
    return {ServiceType::Of<Executor::MainThreadExecutor>(),
            ServiceType::Of<DataCacheNS::DataCacheLocal>(),
            ServiceType::Of<GDPR::GDPRManager>(),
            ServiceType::Of<GDPR::ConsentStorage>(),
            ServiceType::Of<Logging::ZarLogger>(),
            ServiceType::Of<Time::GameTimer>()};
}

// The checks up to the provider search run synchronously and can answer FAILURE at once; the
// provider's own start goes on after the return. InitializeProvider sets _isInitialized before it
// awaits the startup loads, so a call during those loads already gets SUCCESS.
ServiceStatus AdsManager::Init() {
    if (_isInitialized) return ServiceStatus::SUCCESS;
    if (_isInitializing) return ServiceStatus::IN_PROGRESS;
    _isInitializing = true;

    _adsConfigProvider = AdsConfigProvider::Instance();
    std::string failure;
    if (!_adsConfigProvider->loadingScreenTemplate) {
        Logging::ZarLog::Error(LOG_EMITTER_ID,
                               "ADS CONFIG : NO TEMPLATE HAS BEEN FOUND FOR THE LOADING SCREEN");
        failure = "[AdsManager.Init] The configuration is not correctly setup";
    } else if (!_adsConfigProvider->rewardWaitingScreenTemplate) {
        Logging::ZarLog::Error(LOG_EMITTER_ID,
                               "ADS CONFIG : NO TEMPLATE HAS BEEN FOUND FOR THE REWARD WAITING SCREEN");
        failure = "[AdsManager.Init] The configuration is not correctly setup";
    } else {
        auto* registry = Services::ServicesManager::Instance();
        const Engine::TypeRegistry& types = registry ? registry->Registry() : Engine::TypeRegistry::Main();
        std::shared_ptr<AbstractAdsProvider> provider;
        // The first concrete, creatable subclass wins. With two provider types registered, the
        // registry's order decides.
        if (const Engine::TypeInfo* base = types.Of<AbstractAdsProvider>())
            for (const Engine::TypeInfo* type : types.DerivedFrom(*base))
                if (!type->IsAbstract() && type->CanCreate()) {
                    provider = type->Create<AbstractAdsProvider>();
                    break;
                }
        // On this path an earlier provider and its mechanisms stay as they were; they are swapped
        // only once a new provider exists.
        if (!provider) {
            Logging::ZarLog::Error(
                LOG_EMITTER_ID,
                "YOU HAVE NO PROVIDER BRIDGE. Please make sure to clean you project (packages and "
                "symbols).");
            failure = "[AdsManager.Init] You have no provider bridge imported!";
        } else {
            // Mechanisms of an earlier start point at the provider they were made with.
            _rewardedMechanism.reset();
            _interMechanism.reset();
            _bannerMechanism.reset();
            _adsProvider = std::move(provider);
        }
    }
    // The flags are cleared before the raise, so a handler that calls Init again starts a fresh
    // attempt rather than getting IN_PROGRESS.
    if (!failure.empty()) {
        _isInitializing = false;
        _isInitialized = false;
        Logging::ZarLog::Error(LOG_EMITTER_ID, failure);
        _onInitialized.Raise(*this, ServiceStatus::FAILURE);
        return ServiceStatus::FAILURE;
    }

    std::weak_ptr<int> life = _life;
    Services::ServicesManagerEvents::AddOnServicesInitialized(_servicesInitializedKey, [this, life] {
        if (!life.expired()) OnGameStart();
    });
    // The consent subscription survives ResetService, so a second Init must not add another: one
    // consent change would then call SetUserConsent twice.
    if (_consentSubscription == 0)
        if (auto* consent = Registered<GDPR::ConsentStorage>())
            _consentSubscription = consent->AddOnUserConsentChanged([this, life] {
                if (!life.expired()) SetUserConsent();
            });
    // The provider gets the consent before its own Init runs in InitializeProvider; later changes
    // come through the subscription above.
    SetUserConsent();
    AdsEvents::Init();
    // All three are created together, which lets IsAdReady and CanDisplay test one of them for the
    // whole set. They must exist before InitializeProvider runs, because StartupLoads calls LoadAd
    // on them.
    _bannerMechanism = std::make_unique<BannerTypeMechanism>(*this, *_adsProvider);
    _interMechanism = std::make_unique<InterstitialTypeMechanism>(*this, *_adsProvider);
    _rewardedMechanism = std::make_unique<RewardedTypeMechanism>(*this, *_adsProvider);

    Engine::Task<> start = InitializeProvider();
    // Only an exception lands in OnInitFailed. A provider that answers false is handled inside
    // InitializeProvider, which raises FAILURE.
    Tasks::TasksExtensions::HandleBackgroundException(start, [this, life](const Engine::TaskBase& task) {
        if (!life.expired()) OnInitFailed(task);
    });
    return ServiceStatus::IN_PROGRESS;
}

// The local provider pointer and name keep the coroutine independent of the manager, which may be
// destroyed while it waits. After each co_await the life check comes before any member is touched.
Engine::Task<> AdsManager::InitializeProvider() {
    std::weak_ptr<int> life = _life;
    std::shared_ptr<AbstractAdsProvider> provider = _adsProvider;
    std::string name = provider->Name();
    AdsEvents::InitializeAdProvider(AdsEvents::INIT_STATE::START, name);
    bool ready = co_await provider->Init(*this);
    if (life.expired()) co_return;
    AdsEvents::InitializeAdProvider(ready ? AdsEvents::INIT_STATE::DONE : AdsEvents::INIT_STATE::FAILED,
                                    name);
    // Set ahead of the loads, so IsInitialized is already true while they run, but listeners hear
    // SUCCESS only after StartupLoads returns. When ready is false, the loads are skipped and
    // FAILURE is raised.
    _isInitialized = ready;
    if (ready) co_await StartupLoads();
    if (life.expired()) co_return;
    _isInitializing = false;
    _onInitialized.Raise(*this, _isInitialized ? ServiceStatus::SUCCESS : ServiceStatus::FAILURE);
}

// Starts a load for each format whose id is set up, then holds back the initialized event until
// all have ended or the timeout has passed. Nothing here cancels a load that is slower than the
// timeout.
Engine::Task<> AdsManager::StartupLoads() {
    std::vector<Engine::TaskBase> loads;
    if (_adsProvider->IsInterstitialIdSetup()) loads.push_back(_interMechanism->LoadAd());
    if (_adsProvider->IsRewardedIdSetup()) loads.push_back(_rewardedMechanism->LoadAd());
    if (_adsProvider->IsBannerIdSetup()) loads.push_back(_bannerMechanism->LoadAd());
    float timeout = _adsConfigProvider->splashScreenAdsLoadingTimeout;
    // A negative timeout means do not wait: the loads were started above and run on. A timeout of
    // 3 waits about three seconds at the most, less when all loads end sooner.
    if (loads.empty() || timeout < 0) co_return;
    Engine::Task<> all = Engine::Tasks::WhenAll(loads);
    Engine::Task<> delay = Engine::Tasks::Delay(SecondsToMilliseconds(timeout));
    (void)co_await Engine::Tasks::WhenAny(all, delay);
}

void AdsManager::OnInitFailed(const Engine::TaskBase& task) {
    // The registry still gets its answer, so the start of the game goes on; the service stays
    // down (shows are refused) and a later Init may try again.
    Logging::ZarLog::Error(LOG_EMITTER_ID, "[AdsManager.Init] The ad provider failed to start: " +
                                               Engine::TaskBase::Describe(task.Exception()));
    _isInitializing = false;
    _isInitialized = false;
    _onInitialized.Raise(*this, ServiceStatus::SUCCESS);
}

// Clearing both flags makes the next Init run in full again. _life, the consent subscription and
// the static event lists are kept.
void AdsManager::ResetService() {
    _isInitializing = false;
    _isInitialized = false;
    _adsConfigProvider.reset();
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(_servicesInitializedKey);
    // The provider stays held while the mechanisms that point at it exist; the next Init
    // replaces both.
}

// Runs at Init and on each consent change. A missing consent storage counts as no consent.
void AdsManager::SetUserConsent() {
    if (!_adsProvider) return;
    auto* consent = Registered<GDPR::ConsentStorage>();
    _adsProvider->SetUserConsent(consent && consent->GetConsent(GDPR::ConsentKeys::InAppMonetisation));
}

// Init subscribes this before it creates the mechanisms, hence the null check.
void AdsManager::OnGameStart() {
    if (_interMechanism) _interMechanism->ResetConditionalParametersAfterDisplay();
}

// The two clocks need not agree, so a time taken from one cannot be compared with a time from the
// other.
double AdsManager::GameTime() const {
    if (auto* timer = Registered<Time::GameTimer>()) return timer->GetTime();
    return Engine::Time::realtimeSinceStartup();
}

void AdsManager::ExecuteInUpdate(std::function<void()> action) {
    if (auto* executor = Registered<Executor::MainThreadExecutor>())
        executor->ExecuteInUpdate(std::move(action));
    else
        action();
}

// Null stays null instead of becoming an empty map. The caller's dictionary only has to live until
// the show method returns.
std::shared_ptr<AnalyticsMap> AdsManager::CopyContext(const ParamDict* analyticsContext) {
    return analyticsContext ? std::make_shared<AnalyticsMap>(*analyticsContext) : nullptr;
}

// Common end of all shows: starts the display, awaits it and reduces the response to its status.
// Display is called ahead of the first co_await, because the lambdas of the show methods refer to
// parameters and locals that are gone once those methods return. An exception thrown by display
// itself is caught like one from the awaited task.
Engine::Task<AD_STATUS> AdsManager::ToStatus(std::function<Engine::Task<AdResponse>()> display,
                                             std::string what) {
    std::string reason;
    try {
        Engine::Task<AdResponse> response = display();
        if (auto* executor = Registered<Executor::MainThreadExecutor>())
            co_return (co_await executor->RunTask(response)).status;
        co_return (co_await response).status;
    } catch (const Engine::OperationCanceledException&) {
        reason = what + " was cancelled";
    } catch (...) {
        reason = what + " failed: " + Engine::TaskBase::Describe(std::current_exception());
    }
    Logging::ZarLog::Error(LOG_EMITTER_ID, reason);
    co_return AD_STATUS::FAILURE_RETRYABLE;
}

namespace {
// An already completed task that takes the place of a display while the mechanism does not exist,
// for instance before Init has found a provider.
Engine::Task<AdResponse> Refused() {
    return Engine::Tasks::FromResult(AdResponse(AD_STATUS::FAILURE_RETRYABLE));
}
}  // namespace

// The lambda moves the callback out of the parameter, so it may be called only once, as ToStatus
// does.
Engine::Task<AD_STATUS> AdsManager::ShowRewarded(std::string location, std::function<void()> rewardedCallBack,
                                                 std::string funnelId, const ParamDict* analyticsContext) {
    auto context = CopyContext(analyticsContext);
    return ToStatus(
        [&] {
            return _rewardedMechanism ? _rewardedMechanism->SafelyDisplayAd(
                                            funnelId, location, std::move(rewardedCallBack), context)
                                      : Refused();
        },
        "The rewarded display \"" + location + "\"");
}

Engine::Task<AD_STATUS> AdsManager::ShowRewarded(std::string location, std::string funnelId,
                                                 const ParamDict* analyticsContext) {
    auto context = CopyContext(analyticsContext);
    return ToStatus(
        [&] {
            return _rewardedMechanism ? _rewardedMechanism->SafelyDisplayAd(funnelId, location, context)
                                      : Refused();
        },
        "The rewarded display \"" + location + "\"");
}

// This and the three conditional variants below differ only in the mechanism method they call;
// their log text is the same.
Engine::Task<AD_STATUS> AdsManager::ShowInterstitial(std::string location, std::string funnelId,
                                                     const ParamDict* analyticsContext) {
    auto context = CopyContext(analyticsContext);
    return ToStatus(
        [&] {
            return _interMechanism ? _interMechanism->SafelyDisplayAd(funnelId, location, context)
                                   : Refused();
        },
        "The interstitial display \"" + location + "\"");
}

Engine::Task<AD_STATUS> AdsManager::ShowInterstitialAfterWonGame(std::string location, std::string funnelId,
                                                                 const ParamDict* analyticsContext) {
    auto context = CopyContext(analyticsContext);
    return ToStatus(
        [&] {
            return _interMechanism ? _interMechanism->DisplayAdAfterWonGame(funnelId, location, context)
                                   : Refused();
        },
        "The interstitial display \"" + location + "\"");
}

Engine::Task<AD_STATUS> AdsManager::ShowInterstitialAfterLostGame(std::string location, std::string funnelId,
                                                                  const ParamDict* analyticsContext) {
    auto context = CopyContext(analyticsContext);
    return ToStatus(
        [&] {
            return _interMechanism ? _interMechanism->DisplayAdAfterLostGame(funnelId, location, context)
                                   : Refused();
        },
        "The interstitial display \"" + location + "\"");
}

Engine::Task<AD_STATUS> AdsManager::ShowInterstitialWithTimerConditionOnly(
    std::string location, std::string funnelId, const ParamDict* analyticsContext) {
    auto context = CopyContext(analyticsContext);
    return ToStatus(
        [&] {
            return _interMechanism
                       ? _interMechanism->DisplayAdWithTimerConditionOnly(funnelId, location, context)
                       : Refused();
        },
        "The interstitial display \"" + location + "\"");
}

Engine::Task<AD_STATUS> AdsManager::ShowBanner(std::string location, std::string funnelId,
                                               const ParamDict* analyticsContext) {
    auto context = CopyContext(analyticsContext);
    return ToStatus(
        [&] {
            return _bannerMechanism ? _bannerMechanism->SafelyDisplayAd(funnelId, location, context)
                                    : Refused();
        },
        "The banner display \"" + location + "\"");
}

// Goes around ToStatus: the caller gets the whole AdResponse, and an exception from CloseAd
// reaches it.
Engine::Task<AdResponse> AdsManager::HideBanner() {
    return _bannerMechanism ? _bannerMechanism->CloseAd() : Refused();
}

// Throws out_of_range for a type without a case, such as CROSS_PROMO, and logic_error when the
// type is known but its mechanism has not been created.
AdTypeMechanism& AdsManager::MechanismOf(AD_TYPE adType) const {
    AdTypeMechanism* mechanism = nullptr;
    switch (adType) {
        case AD_TYPE::REWARDED:
            mechanism = _rewardedMechanism.get();
            break;
        case AD_TYPE::INTERSTITIAL:
            mechanism = _interMechanism.get();
            break;
        case AD_TYPE::BANNER:
            mechanism = _bannerMechanism.get();
            break;
        default:
            throw std::out_of_range("adType");
    }
    if (!mechanism) throw std::logic_error("The ads service has no mechanisms before a successful Init");
    return *mechanism;
}

// The rewarded mechanism stands for all three: Init creates it last and drops it first, so when it
// exists the others do too. Without it the answer is false, except for CROSS_PROMO, which goes on
// to MechanismOf and throws.
bool AdsManager::IsAdReady(AD_TYPE adType) {
    if (adType != AD_TYPE::CROSS_PROMO && !_rewardedMechanism) return false;
    return MechanismOf(adType).IsAdReady();
}

bool AdsManager::CanDisplay(AD_TYPE adType) {
    if (adType != AD_TYPE::CROSS_PROMO && !_rewardedMechanism) return false;
    return MechanismOf(adType).ShouldDisplay();
}

// Works before Init and after ResetService, when _adsConfigProvider is empty, by asking for the
// shared instance. -1 means that there is no configuration.
std::int32_t AdsManager::TimeBetweenAds() {
    const auto config = _adsConfigProvider ? _adsConfigProvider : AdsConfigProvider::Instance();
    return config ? config->TimeBetweenAds() : -1;
}

namespace {

AdsManager::OnAdLoaded* LoadedEventOf(AD_TYPE adType) {
    switch (adType) {
        case AD_TYPE::INTERSTITIAL:
            return &AdsManager::OnInterstitialLoaded();
        case AD_TYPE::REWARDED:
            return &AdsManager::OnRewardedLoaded();
        case AD_TYPE::BANNER:
            return &AdsManager::OnBannerLoaded();
        default:
            return nullptr;
    }
}

}  // namespace

int AdsManager::SubscribeLoaded(AD_TYPE adType, LoadedHandler handler) {
    auto* event = LoadedEventOf(adType);
    // An empty handler is refused here, since calling an empty std::function throws.
    if (!event || !handler) return 0;
    return event->Subscribe(
        [handler = std::move(handler)](const AdResponse& response) { handler(response.status); });
}

// The id belongs to the list of one ad type, so pass the type that was used to subscribe.
void AdsManager::UnsubscribeLoaded(AD_TYPE adType, int id) {
    if (auto* event = LoadedEventOf(adType)) event->Unsubscribe(id);
}

// Fits two event shapes to one handler. Interstitial and rewarded closes carry a location; a
// banner close has none, so its handler gets an empty string. An answer of 0 for an empty handler
// or an unsupported type means nothing was subscribed.
int AdsManager::SubscribeClosed(AD_TYPE adType, ClosedHandler handler) {
    if (!handler) return 0;
    switch (adType) {
        case AD_TYPE::INTERSTITIAL:
        case AD_TYPE::REWARDED: {
            auto& event = adType == AD_TYPE::INTERSTITIAL ? OnInterstitialClosed() : OnRewardedClosed();
            return event.Subscribe(
                [handler = std::move(handler)](const std::string& location, const AdResponse& response) {
                    handler(location, response.status);
                });
        }
        case AD_TYPE::BANNER:
            return OnBannerClosed().Subscribe(
                [handler = std::move(handler)](const AdResponse& response) { handler({}, response.status); });
        default:
            return 0;
    }
}

void AdsManager::UnsubscribeClosed(AD_TYPE adType, int id) {
    switch (adType) {
        case AD_TYPE::INTERSTITIAL:
            OnInterstitialClosed().Unsubscribe(id);
            break;
        case AD_TYPE::REWARDED:
            OnRewardedClosed().Unsubscribe(id);
            break;
        case AD_TYPE::BANNER:
            OnBannerClosed().Unsubscribe(id);
            break;
        default:
            break;
    }
}

// The fallback of -1 cannot be mistaken for a time of 0; the getters below fall back to 0.
float AdsManager::LastTimeAdsSeen() const {
    return _interMechanism ? _interMechanism->LastTimeAdsSeen() : -1.0f;
}
float AdsManager::OnGameStartTime() const {
    return _interMechanism ? _interMechanism->OnGameStartTime() : 0.0f;
}
int AdsManager::WonGamesCount() const {
    return _interMechanism ? _interMechanism->WonGamesCount() : 0;
}
int AdsManager::LostGamesCount() const {
    return _interMechanism ? _interMechanism->LostGamesCount() : 0;
}

// Each event is a function-local static, built on first use and so ready even during static
// initialization. It outlives the managers and their destructor does not clear it, so listeners
// must unsubscribe or ClearStaticEvents must run.
#define ZARVEX_ADS_EVENT(Type, Name)       \
    AdsManager::Type& AdsManager::Name() { \
        static Type event;                 \
        return event;                      \
    }
ZARVEX_ADS_EVENT(OnAdLoaded, OnInterstitialLoaded)
ZARVEX_ADS_EVENT(OnAdLoaded, OnRewardedLoaded)
ZARVEX_ADS_EVENT(OnAdLoaded, OnBannerLoaded)
ZARVEX_ADS_EVENT(OnAdStarted, OnInterstitialStarted)
ZARVEX_ADS_EVENT(OnAdStarted, OnRewardedStarted)
ZARVEX_ADS_EVENT(OnAdStarted, OnBannerStarted)
ZARVEX_ADS_EVENT(OnAdClosed, OnInterstitialClosed)
ZARVEX_ADS_EVENT(OnAdClosed, OnRewardedClosed)
ZARVEX_ADS_EVENT(OnBannerHidden, OnBannerClosed)
ZARVEX_ADS_EVENT(OnAdPaid, OnPaidDisplayEvent)
#undef ZARVEX_ADS_EVENT

void AdsManager::TriggerOnInterstitialLoaded(const AdResponse& loadingStatus) {
    OnInterstitialLoaded().Raise(loadingStatus);
}
void AdsManager::TriggerOnRewardedLoaded(const AdResponse& loadingStatus) {
    OnRewardedLoaded().Raise(loadingStatus);
}
void AdsManager::TriggerOnBannerLoaded(const AdResponse& loadingStatus) {
    OnBannerLoaded().Raise(loadingStatus);
}
void AdsManager::TriggerOnInterstitialStarted(const std::string& location) {
    OnInterstitialStarted().Raise(location);
}
void AdsManager::TriggerOnRewardedStarted(const std::string& location) {
    OnRewardedStarted().Raise(location);
}
void AdsManager::TriggerOnBannerStarted(const std::string& location) {
    OnBannerStarted().Raise(location);
}
void AdsManager::TriggerOnInterstitialClosed(const std::string& location, const AdResponse& displayStatus) {
    OnInterstitialClosed().Raise(location, displayStatus);
}
void AdsManager::TriggerOnRewardedClosed(const std::string& location, const AdResponse& displayStatus) {
    OnRewardedClosed().Raise(location, displayStatus);
}
void AdsManager::TriggerOnBannerClosed(const AdResponse& hideStatus) {
    OnBannerClosed().Raise(hideStatus);
}
// One list serves all formats, so the ad type is passed along; the other events have a list per
// format.
void AdsManager::TriggerOnAdPaid(AD_TYPE adType, const AdResponse& displayStatus) {
    OnPaidDisplayEvent().Raise(adType, displayStatus);
}

// An event added to the macro list above needs its own line here, or its subscribers survive the
// clearing.
void AdsManager::ClearStaticEvents() {
    OnInterstitialLoaded().Clear();
    OnRewardedLoaded().Clear();
    OnBannerLoaded().Clear();
    OnInterstitialStarted().Clear();
    OnRewardedStarted().Clear();
    OnBannerStarted().Clear();
    OnInterstitialClosed().Clear();
    OnRewardedClosed().Clear();
    OnBannerClosed().Clear();
    OnPaidDisplayEvent().Clear();
}

// The name comes from the game's port instead of this class. The interfaces declared are the
// service ones; the port itself is not among them.
void AdsManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AdsManager>(Game::Ports::IAdsService::ServiceTypeName)
        .Implements<Services::IService>()
        .Implements<Services::IServiceAsync>()
        .Implements<Services::IServiceWithDependencies>()
        .Implements<Services::IServiceTimeoutOverride>();
}

}  // namespace Zarvex::Ads
