#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/mediation/MediationAdInfo.h"
#include "platform/mediation/MediationErrorInfo.h"
#include "platform/mediation/MediationReward.h"
#include "platform/mediation/MediationSdkConfiguration.h"
#include "platform/mediation/SdkEvent.h"

namespace Platform {

// The ad mediation SDK, simulated on the desktop: initialisation, privacy flags, interstitial,
// rewarded and banner ad units. Its callbacks come on one callback thread of its own, as on a
// device; their timings are on the engine's clock (its timer queue hands each due callback to
// that thread), so the simulated clock drives them. Fill, latency, failures, the time an ad
// stays up and when a reward comes are knobs per ad unit, drawn from a seeded generator on the
// calling thread. Every call is recorded (the SDK key only as present or absent).
// Calls and subscriptions are safe from any thread.
class MediationSdk {
public:
    enum class BannerPosition { TopCenter, BottomCenter };
    enum class RewardTiming { BeforeHidden, AfterHidden, Never };

    struct UnitScript {
        // One entry per load, consumed first; then each load fills with `fillRate`.
        std::deque<bool> fills;
        double fillRate = 1.0;
        int latencyMinMs = 200;
        int latencyMaxMs = 800;
        // Of the loads that would not fill: a network error instead of "no fill".
        double loadErrorRate = 0.0;
        double showFailureRate = 0.0;
        int displayedAfterMs = 100;
        // From the show to the hidden callback (the player closing the ad).
        int hiddenAfterMs = 5000;
        // One drawn per show; the reward comes `rewardOffsetMs` before or after hidden.
        std::vector<RewardTiming> rewardTimings{RewardTiming::BeforeHidden};
        int rewardOffsetMs = 500;
        double revenue = 0.002;
        std::string networkName = "SimulatedNetwork";
        // From the show.
        int revenueAfterMs = 200;
        // -1: never clicked.
        int clickAfterMs = -1;
        bool sendDisplayed = true;
        // Banners: shown is "expanded", hidden is "collapsed".
        bool sendExpanded = true;
        bool sendCollapsed = true;
    };
    struct Settings {
        // From InitializeSdk to the initialised callback; -1: it never comes.
        int initDelayMs = 300;
        MediationSdkConfiguration::ConsentDialogState consentDialogState =
            MediationSdkConfiguration::ConsentDialogState::DoesNotApply;
        std::uint64_t seed = 7;
        // On a simulated clock the main thread waits at each hand-over until the callback thread
        // has delivered, so a callback sees the clock at its due time and every run is the
        // same. Off, the two threads race as on a device.
        bool holdClockForCallbacks = true;
        // By ad unit id; a unit without an entry takes its format's script.
        std::map<std::string, UnitScript> units;
        UnitScript interstitial;
        UnitScript rewarded;
        UnitScript banner;
        Settings();
    };

    template <class... Args>
    using Event = SdkEvent<Args...>;
    using AdEvent = Event<std::string, MediationAdInfo>;
    struct FormatCallbacks {
        AdEvent OnLoaded;
        Event<std::string, MediationErrorInfo> OnLoadFailed;
        AdEvent OnDisplayed;
        Event<std::string, MediationErrorInfo, MediationAdInfo> OnDisplayFailed;
        AdEvent OnClicked;
        AdEvent OnHidden;
        AdEvent OnRevenuePaid;
        Event<std::string, MediationReward, MediationAdInfo> OnReceivedReward;
        AdEvent OnExpanded;
        AdEvent OnCollapsed;
    };

    // A fresh SDK with these knobs: not initialised, nothing loaded, an empty record; callbacks
    // still scheduled from before are dropped. Subscribers stay.
    static void Configure(Settings settings);
    static Settings CurrentSettings();
    // Changes the script of one unit from now on.
    static void SetUnitScript(const std::string& adUnitId, UnitScript script);

    // Set-up.
    static void SetSdkKey(const std::string& sdkKey);
    static void SetVerboseLogging(bool enabled);
    static void InitializeSdk();
    static bool IsInitialized();
    static void SetUserId(const std::string& userId);
    static void SetDoNotSell(bool doNotSell);
    static void SetIsAgeRestrictedUser(bool ageRestricted);
    static void SetHasUserConsent(bool hasUserConsent);
    static void ShowMediationDebugger();

    // Fullscreen units.
    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);

    // Banners: created (and loaded) at a position, then shown and hidden.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static bool IsBannerShowing(const std::string& adUnitId);
    static std::optional<BannerPosition> BannerPositionOf(const std::string& adUnitId);

    // The ad currently loaded (or last shown) on the unit.
    static std::optional<MediationAdInfo> GetAdInfo(const std::string& adUnitId);

    // Callbacks, raised on the callback thread.
    static Event<MediationSdkConfiguration>& OnSdkInitialized();
    static FormatCallbacks& Interstitial();
    static FormatCallbacks& Rewarded();
    static FormatCallbacks& Banner();
    // Medium rectangles: no unit of this program shows one, but the analytics bridges listen to
    // their revenue.
    static FormatCallbacks& MRec();

    // The record of calls, in order, e.g. "SetUserId(|d-1|1.0)", "SetSdkKey(present)".
    static std::vector<std::string> Calls();
    static void ClearCalls();
    static bool IsCallbackThread();
    // Callbacks delivered since the last Configure.
    static std::int64_t DeliveredCount();

    // Joins the callback thread and drops what it had not delivered; it starts again at the next
    // callback. The engine's shutdown and the program's end run it.
    static void Shutdown();
};

}  // namespace Platform
