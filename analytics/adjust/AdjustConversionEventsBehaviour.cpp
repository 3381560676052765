/*
 * Turns progress into attribution events by comparing a counter or a day number with the
 * thresholds of a table. Init reads the counters back from DataCacheLocal, runs the day check and
 * then subscribes to the ads service, at once or through a startup handler if the registry is not
 * initialized yet. Levels and closed ads follow one order: change the counter, store it, then
 * trigger the entry that matches. ResetService undoes the subscriptions and drops the cached
 * state, while the stored values stay for the next Init.
 */
#include "analytics/adjust/AdjustConversionEventsBehaviour.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/dates/DateTime.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "game/ports/IAdsService.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Analytics {
namespace {

// The match is exact: with thresholds 5 and 10, a count of 7 gives null. If two entries share a
// threshold, only the earlier one is found. The pointer refers into the table, so it must not be
// kept across a change to it.
const AdjustConversionEntry* FirstWithThreshold(const std::vector<AdjustConversionEntry>& entries,
                                                int threshold) {
    for (const auto& entry : entries)
        if (entry.Threshold == threshold) return &entry;
    return nullptr;
}

}  // namespace

AdjustConversionEventsBehaviour::AdjustConversionEventsBehaviour() {
    char key[64];
    // The object's address makes the key differ between live instances, so removing one startup
    // handler leaves another instance's in place.
    std::snprintf(key, sizeof key, "AdjustConversionEventsBehaviour@%p", static_cast<void*>(this));
    _startupHandlerKey = key;
}

AdjustConversionEventsBehaviour::~AdjustConversionEventsBehaviour() {
    // The startup handler captures a raw this, so it has to go before the object does.
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(_startupHandlerKey);
    // The ads service may already be gone; its events are class-wide and keep the handlers.
    if (_alive) *_alive = false;
}

Services::ServiceStatus AdjustConversionEventsBehaviour::Init() {
    auto* registry = Services::ServicesManager::Instance();
    // Without a registry or a store the pointer stays null: the day check is skipped, and the
    // other counters start from their current values and live in memory only.
    _dataCacheLocal = registry ? registry->GetService<DataCacheNS::DataCacheLocal>() : nullptr;
    if (_dataCacheLocal) {
        _levelReached = _dataCacheLocal->GetInt(LEVEL_REACHED_KEY, 0);
        _dayReached = _dataCacheLocal->GetInt(DAY_REACHED_KEY, 0);
        _rewardedSeen = _dataCacheLocal->GetInt(REWARDED_SEEN_KEY, 0);
        _interstitialSeen = _dataCacheLocal->GetInt(INTERSTITIAL_SEEN_KEY, 0);
    }
    TriggerDayReached();
    if (registry && registry->IsInitialized())
        SubscribeToAds();
    else
        Services::ServicesManagerEvents::AddOnServicesInitialized(_startupHandlerKey,
                                                                  [this] { SubscribeToAds(); });
    return Services::ServiceStatus::SUCCESS;
}

// The tables and the stored counters are left alone, so a later Init picks up the same counts.
void AdjustConversionEventsBehaviour::ResetService() {
    _dataCacheLocal = nullptr;
    _levelReached = 0;
    _dayReached = 0;
    _rewardedSeen = 0;
    _interstitialSeen = 0;
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(_startupHandlerKey);
    UnsubscribeFromAds();
}

void AdjustConversionEventsBehaviour::TriggerDayReached() {
    if (!_dataCacheLocal) return;
    using Dates::DateTime;
    const DateTime now = DateTime::FromSystemClock(Engine::Time::UtcNow()).ToLocalTime();
    std::int64_t installTicks = _dataCacheLocal->GetLong(INSTALL_DATE_KEY, 0);
    // On a first start both dates become now, so the comparison of days below returns and no
    // milestone is sent.
    if (installTicks == 0) {
        installTicks = now.Ticks();
        _dataCacheLocal->SetLong(INSTALL_DATE_KEY, installTicks);
    }
    std::int64_t lastSessionTicks = _dataCacheLocal->GetLong(LAST_SESSION_DATE_KEY, 0);
    if (lastSessionTicks == 0) {
        lastSessionTicks = now.Ticks();
        _dataCacheLocal->SetLong(LAST_SESSION_DATE_KEY, lastSessionTicks);
    }
    const DateTime today = now.Date();
    // Passes once per local date. A clock set back also returns here and keeps the later stored
    // date.
    if (today <= DateTime(lastSessionTicks, Dates::DateTimeKind::Local).Date()) return;
    // Stored before the lookup, so a second start today sends nothing, whether or not an entry
    // matched.
    _dataCacheLocal->SetLong(LAST_SESSION_DATE_KEY, now.Ticks());
    const DateTime installDay = DateTime(installTicks, Dates::DateTimeKind::Local).Date();
    // Both sides are midnights, so the hour does not matter: installed on 1 March at 23:50 and
    // opened on 2 March at 00:10 gives 1. Days without a start are not made up for; a return on
    // day 5 looks for threshold 5 only.
    const auto days = static_cast<int>((today - installDay).Ticks() / Dates::TimeSpan::TicksPerDay);
    if (const auto* entry = FirstWithThreshold(DaysReached, days))
        entry->Trigger(false, DAYS_RETENTION_CONTEXT);
}

void AdjustConversionEventsBehaviour::SubscribeToAds() {
    // A second subscription would count each closed ad twice.
    if (_ads) return;
    auto* registry = Services::ServicesManager::Instance();
    _ads = registry
               ? Ports::ServicePort::Get<Game::Ports::IAdsService>(*registry, /*skipInitializedCheck=*/true)
               : nullptr;
    if (!_ads) return;
    // Each subscription gets its own flag, and the handlers hold a copy of the pointer. They can
    // therefore read it after this object is gone, and must do so before touching this.
    _alive = std::make_shared<bool>(true);
    using Game::Ports::AD_STATUS;
    using Game::Ports::AD_TYPE;
    _interstitialClosedId = _ads->SubscribeClosed(
        AD_TYPE::INTERSTITIAL, [this, alive = _alive](const std::string& location, AD_STATUS status) {
            if (*alive) OnInterstitialClosed(location, status);
        });
    _rewardedClosedId = _ads->SubscribeClosed(
        AD_TYPE::REWARDED, [this, alive = _alive](const std::string& location, AD_STATUS status) {
            if (*alive) OnRewardedClosed(location, status);
        });
}

void AdjustConversionEventsBehaviour::UnsubscribeFromAds() {
    // Cleared before the pointer is dropped, since the handlers share this flag and would
    // otherwise still see true.
    if (_alive) *_alive = false;
    _alive = nullptr;
    if (!_ads) return;
    _ads->UnsubscribeClosed(Game::Ports::AD_TYPE::INTERSTITIAL, _interstitialClosedId);
    _ads->UnsubscribeClosed(Game::Ports::AD_TYPE::REWARDED, _rewardedClosedId);
    _ads = nullptr;
    _interstitialClosedId = 0;
    _rewardedClosedId = 0;
}

void AdjustConversionEventsBehaviour::OnInterstitialClosed(const std::string&,
                                                           Game::Ports::AD_STATUS status) {
    if (!Game::Ports::IsSuccess(status)) return;
    CountSeen(InterstitialsSeen, _interstitialSeen, INTERSTITIAL_SEEN_KEY, INTERSTITIAL_SEEN_CONTEXT);
}

void AdjustConversionEventsBehaviour::OnRewardedClosed(const std::string&, Game::Ports::AD_STATUS status) {
    // Stricter than the interstitial check: only the status that grants the reward counts.
    if (status != Game::Ports::AD_STATUS::SUCCESS_REWARD) return;
    CountSeen(RewardedsSeen, _rewardedSeen, REWARDED_SEEN_KEY, REWARDED_SEEN_CONTEXT);
}

void AdjustConversionEventsBehaviour::CountSeen(const std::vector<AdjustConversionEntry>& entries,
                                                int& counter, const char* key, const char* context) {
    // Without milestones nothing is counted, so adding some later starts from the stored count.
    if (entries.empty()) return;
    // The counter is a reference to the caller's member. With 4 stored and an entry at 5, the next
    // ad stores 5 and fires it; the one after stores 6 and finds nothing.
    ++counter;
    if (_dataCacheLocal) _dataCacheLocal->SetInt(key, counter);
    if (const auto* entry = FirstWithThreshold(entries, counter)) entry->Trigger(false, context);
}

void AdjustConversionEventsBehaviour::TriggerLevelReached(int level) {
    // Only a new highest level passes, so replaying a level sends nothing. Going from 3 straight
    // to 5 looks up 5 alone, and an entry at 4 is not sent.
    if (LevelsReached.empty() || _levelReached >= level) return;
    _levelReached = level;
    if (_dataCacheLocal) _dataCacheLocal->SetInt(LEVEL_REACHED_KEY, level);
    if (const auto* entry = FirstWithThreshold(LevelsReached, level))
        entry->Trigger(false, LEVEL_REACHED_CONTEXT);
}

// The first event of that name is triggered and the search ends. Nothing is stored, so calling
// again sends it again.
void AdjustConversionEventsBehaviour::TriggerCustomByName(const std::string& name) {
    if (name.empty()) return;
    for (const auto& custom : CustomEvents) {
        if (custom.Name != name) continue;
        custom.Trigger(false);
        return;
    }
}

void AdjustConversionEventsBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    // The tables hold these two types, so they are registered first, unless the registry already
    // has them.
    if (!registry.Of<AdjustConversionEntry>()) AdjustConversionEntry::RegisterType(registry);
    if (!registry.Of<AdjustCustomEvent>()) AdjustCustomEvent::RegisterType(registry);
    registry.Class<AdjustConversionEventsBehaviour>(Game::Ports::ILevelConversionEvents::ServiceTypeName)
        .Implements<Services::IService>()
        .Field("LevelsReached", &AdjustConversionEventsBehaviour::LevelsReached)
        .Field("DaysReached", &AdjustConversionEventsBehaviour::DaysReached)
        .Field("RewardedsSeen", &AdjustConversionEventsBehaviour::RewardedsSeen)
        .Field("InterstitialsSeen", &AdjustConversionEventsBehaviour::InterstitialsSeen)
        .Field("CustomEvents", &AdjustConversionEventsBehaviour::CustomEvents);
}

}  // namespace Zarvex::Analytics
