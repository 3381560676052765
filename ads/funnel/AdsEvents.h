/*
 * Offers the ad funnel as static calls, one for each step, over state that lives in the
 * implementation and not in the class. Callers run Init once, then report steps under a funnel id
 * of their choice: RequestDisplayAd comes first for a display and StartLoadAd first for a load,
 * since those two start the clock the later steps are measured by. Methods taking a non-const
 * AnalyticsMap write their own keys into the caller's map, while those taking a const one leave it
 * as it was. A null map is accepted by all of them.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ads/core/AdResponse.h"
#include "game/ports/AD_TYPE.h"

namespace Zarvex::Ads {

using AD_TYPE = Game::Ports::AD_TYPE;

// Lower-case name of an ad type ("rewarded", "cross_promo"); upper-case with `upper`.
std::string AdTypeName(AD_TYPE type, bool upper = false);

// The ad funnel: one hub event per step of every display and load, with the time since the
// funnel started, and the persisted count of successful displays per ad type
// ("ADS_EVENTS_COUNT"). Process-wide; main thread only.
class AdsEvents {
public:
    // Loads and displays share this list, so START, FAILED and SUCCESS say which step was meant
    // only together with an ACTION. Events carry a text for each value; a new enumerator needs its
    // case in StatusText or it is sent as a number.
    enum class STATUS : std::int32_t {
        SPAMMING = 0,
        REQUEST = 1,
        SHOULD = 2,
        READY = 3,
        NOT_READY = 4,
        // The three LOAD_BEFORE values belong to the display funnel: they describe a load that a
        // display is waiting for. The load itself reports START, RETRY, FAILED or SUCCESS under
        // its own funnel id.
        START_LOAD_BEFORE = 5,
        FAILED_LOAD_BEFORE = 6,
        SUCCESS_LOAD_BEFORE = 7,
        START = 8,
        RETRY = 9,
        FAILED = 10,
        PAID = 11,
        SUCCESS = 12,
        SKIPPED = 13,
        GOT_REWARD = 14,
        FORCED_REWARD = 15,
        FORCED_REWARD_CLICKED = 16,
        DISPLAY_REWARD_WAITING_POPUP = 17,
        DISPLAY_CLAIM_REWARD_BUTTON = 18,
        CLOSE_REWARD_WAITING_POPUP = 19,
    };
    // Picks both the clock a step is measured by and the "ad_event_action" text.
    enum class ACTION : std::int32_t { DISPLAY = 0, LOAD = 1 };
    enum class INIT_STATE : std::int32_t { START = 0, FAILED = 1, DONE = 2 };

    // Init reads and Save writes under this key; with another key the counts would start again
    // from 0.
    static constexpr const char* CACHE_KEY = "ADS_EVENTS_COUNT";
    using Counts = std::map<AD_TYPE, std::int32_t>;

    // Reads the stored counts once; the three display types start at 0 where absent.
    static void Init();
    // Replaces the stored dictionary with this run's whole map, so it should follow Init.
    static void Save();
    // The counts of this run (tests read them).
    static const Counts& AdCounts();
    // Back to a fresh process: no counts read, no funnel times.
    static void ClearForNewRun();

    static void InitializeAdProvider(INIT_STATE state, const std::string& providerName,
                                     AnalyticsMap* parameters = nullptr);
    // The general form behind the named steps. An empty location is left out of the event, and an
    // id without a recorded start gets a duration of -1.
    static void AdsEvent(std::string_view baseKey, AD_TYPE type, STATUS status, ACTION action,
                         const std::string& funnelId, float value, const std::string& location,
                         const AnalyticsMap* parameters);

    // Reports a repeated request without restarting the clock of the funnel id it is given.
    static void SpammingDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                                  const AnalyticsMap* parameters);
    // Starts the display clock, so it goes before the other display steps of the same funnel id.
    static void RequestDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                                 const AnalyticsMap* parameters);
    static void ShouldDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                                const AnalyticsMap* parameters);
    static void ReadyDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                               const AnalyticsMap* parameters);
    // Here `error` comes before `funnelId`, the reverse of the two failure steps below. Both are
    // strings, so swapped arguments still compile.
    static void NotReadyDisplayAd(AD_TYPE type, const std::string& error, const std::string& funnelId,
                                  const std::string& location, AnalyticsMap* parameters);
    static void StartLoadBeforeDisplayAd(AD_TYPE type, const std::string& funnelId,
                                         const std::string& location, const AnalyticsMap* parameters);
    static void FailedLoadBeforeDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& error,
                                          const std::string& location, AnalyticsMap* parameters);
    static void SuccessLoadBeforeDisplayAd(AD_TYPE type, const std::string& funnelId,
                                           const std::string& location, const AnalyticsMap* parameters);
    static void StartDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                               const AnalyticsMap* parameters);
    static void PaidDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                              const AnalyticsMap* parameters);
    // Raises the type's count, sets it as a user property, sends it as the event value and saves
    // it. Call it once per display shown.
    static void SuccessDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                                 const AnalyticsMap* parameters);
    static void FailedDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& error,
                                const std::string& location, AnalyticsMap* parameters);
    // AdTypeMechanism sends this in addition to the success step, when a rewarded ad ended in
    // plain SUCCESS without the reward.
    static void SkippedDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                                 const AnalyticsMap* parameters);
    static void GotRewardForDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                                      const AnalyticsMap* parameters);
    static void DisplayWaitingForRewardPopup(AD_TYPE type, const std::string& funnelId,
                                             const std::string& location, const AnalyticsMap* parameters);
    static void DisplayClaimRewardButton(AD_TYPE type, const std::string& funnelId,
                                         const std::string& location, const AnalyticsMap* parameters);
    // Sent with the status FORCED_REWARD_CLICKED; the forced reward has its own step,
    // ForcedRewardForDisplayAd.
    static void GetRewardButtonClick(AD_TYPE type, const std::string& funnelId, const std::string& location,
                                     const AnalyticsMap* parameters);
    static void ForcedRewardForDisplayAd(AD_TYPE type, const std::string& funnelId,
                                         const std::string& location, const AnalyticsMap* parameters);
    static void CloseWaitingForRewardPopup(AD_TYPE type, const std::string& funnelId,
                                           const std::string& location, const AnalyticsMap* parameters);
    // Starts the load clock for this funnel id.
    static void StartLoadAd(AD_TYPE type, const std::string& funnelId,
                            const AnalyticsMap* parameters = nullptr);
    // `index` is the attempt number. AdTypeMechanism also reports attempt 0, so the first try
    // sends both a start and a retry step.
    static void RetryLoadAd(AD_TYPE type, const std::string& funnelId, int index,
                            AnalyticsMap* parameters = nullptr);
    // `time` is in seconds and is sent as whole milliseconds.
    static void FailedLoadAd(AD_TYPE type, const std::string& funnelId, const std::string& error, float time,
                             AnalyticsMap* parameters);
    static void SuccessLoadAd(AD_TYPE type, const std::string& funnelId, float time,
                              AnalyticsMap* parameters);
};

}  // namespace Zarvex::Ads
