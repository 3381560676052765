/*
 * Sends the "sdk_" events and fills in the ad type, funnel id and provider name wherever the
 * caller has not set them. Every named event ends in the three-argument SendEvent. Init supplies
 * the provider name and LoadTriggeredEvent the funnel id, so both go before the events that should
 * carry them. These ids are kept apart from the ones passed to AdsEvents.
 */
#include "ads/funnel/SDKEvents.h"

#include <optional>

#include "ads/funnel/AdsEvents.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/backend/Uuid.h"
#include "playerdata/ports/ServicePort.h"

namespace Zarvex::Ads {

namespace {

struct SdkState {
    std::map<Game::Ports::AD_TYPE, std::string> funnelIds;
    // Optional, so that a run without Init can be told from one with an empty name.
    std::optional<std::string> providerName;
};

SdkState& State() {
    static SdkState state;
    return state;
}

Ports::IAnalyticsHub* Hub() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry) : nullptr;
}

}  // namespace

void SDKEvents::Init(const std::string& providerName) {
    State().providerName = providerName;
}

void SDKEvents::ClearForNewRun() {
    State() = SdkState();
}

std::string SDKEvents::FunnelId(AD_TYPE adType) {
    auto found = State().funnelIds.find(adType);
    return found == State().funnelIds.end() ? std::string() : found->second;
}

// The id is renewed before sending, so "load_triggered" already carries the new one.
void SDKEvents::LoadTriggeredEvent(AD_TYPE adType) {
    State().funnelIds[adType] = Api::Uuid::NewHex();
    SendEvent(adType, "load_triggered");
}

// Keeps the id of the type's latest load trigger, which links the display to that load.
void SDKEvents::DisplayTriggeredEvent(AD_TYPE adType) {
    SendEvent(adType, "display_triggered");
}

#define ZARVEX_SDK_EVENT(Operation, name)                                 \
    void SDKEvents::Operation(AD_TYPE adType, AnalyticsMap* parameters) { \
        SendEvent(adType, name, parameters);                              \
    }

ZARVEX_SDK_EVENT(OnDisplayStartedEvent, "display_started")
ZARVEX_SDK_EVENT(OnLoadSuccessEvent, "load_success")
ZARVEX_SDK_EVENT(OnLoadFailedEvent, "load_failed")
ZARVEX_SDK_EVENT(OnDisplaySuccessEvent, "display_success")
ZARVEX_SDK_EVENT(OnDisplayFailedEvent, "display_failed")
ZARVEX_SDK_EVENT(OnDisplayRewardedEvent, "display_rewarded")
ZARVEX_SDK_EVENT(OnDisplayClickedEvent, "display_clicked")
ZARVEX_SDK_EVENT(OnDisplayPaidEvent, "display_paid")

#undef ZARVEX_SDK_EVENT

void SDKEvents::SendEvent(AD_TYPE adType, const std::string& eventName) {
    SendEvent(adType, eventName, nullptr);
}

void SDKEvents::SendEvent(AD_TYPE adType, const std::string& eventName, AnalyticsMap* parameters) {
    AnalyticsMap own;
    AnalyticsMap& map = parameters ? *parameters : own;
    // try_emplace lets the caller's own values win. What is added stays in the caller's map, so a
    // map reused for a second event keeps the first one's funnel id.
    map.try_emplace("ad_type", AdTypeName(adType, /*upper=*/true));
    // An event before the type's first load trigger carries no funnel id.
    std::string funnelId = FunnelId(adType);
    // An unknown value is sent as an empty std::any, so the key is present either way.
    map.try_emplace("funnel_id", funnelId.empty() ? std::any() : std::any(funnelId));
    SdkState& state = State();
    map.try_emplace("provider_name", state.providerName ? std::any(*state.providerName) : std::any());
    if (auto* hub = Hub()) hub->SendEvent("sdk_" + eventName, 1.0f, &map);
}

}  // namespace Zarvex::Ads
