/*
 * Turns what happens to the consent pop-up into analytics events. A report asks Hub for the hub
 * and stops when there is none; otherwise it starts a parameter map with Base, adds its own
 * entries and hands the map to SendEvent. Hub and Storage both go through Lookup, which asks the
 * services registry anew, so no pointer is kept between reports and they can come in any order.
 */
#include "playerdata/consent/GdprAnalytics.h"

#include "engine/core/Debug.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"

namespace Zarvex::GDPR {

using Ports::IAnalyticsHub;

const char* ToString(ForceQuitReason reason) {
    switch (reason) {
        case ForceQuitReason::No:
            return "No";
        case ForceQuitReason::MaxRetry:
            return "MaxRetry";
        case ForceQuitReason::UserButton:
            return "UserButton";
    }
    // Reached only by a value outside the three cases, for instance one cast from a number; the
    // event then still carries a text.
    return "No";
}

namespace {

// Compares type descriptors by address, and a null type matches nothing.
bool IsRegistered(Services::ServicesManager& registry, const Engine::TypeInfo* type) {
    if (!type) return false;
    for (const auto& entry : registry.Services())
        if (entry->type == type) return true;
    return false;
}

template <class T>
T* Lookup() {
    auto* registry = Services::ServicesManager::Instance();
    // Without a registry, or before it is instantiated, the lookup ends as for an absent service.
    if (!registry || !registry->IsInstantiated()) return nullptr;
    const Services::ServiceType serviceType = Ports::ServicePort::TypeOf<T>(registry->Registry());
    // Asked without the registry's own "not a service" lines: a missing hub is expected here.
    if (!IsRegistered(*registry, serviceType.info)) return nullptr;
    Services::IService* service = registry->GetService(serviceType, /*skipInitializedCheck=*/true);
    // The registry hands out the base interface, so the cast yields null when the service does not
    // implement T.
    return service ? dynamic_cast<T*>(service) : nullptr;
}

// The parameters shared by the four events. The caller gets its own map and may add to it.
IAnalyticsHub::ParamDict Base(const std::string& location, bool firstOpen, bool lat) {
    return {
        {"location", std::any(location)}, {"first open", std::any(firstOpen)}, {"lat user", std::any(lat)}};
}

}  // namespace

IAnalyticsHub* GdprAnalytics::Hub(const char* report) {
    auto* hub = Lookup<IAnalyticsHub>();
    if (!hub)
        Engine::Debug::LogError(std::string("[GdprAnalytics] AnalyticsCenter is not available: \"") + report +
                                "\" is not reported.");
    return hub;
}

ConsentStorage* GdprAnalytics::Storage() {
    return Lookup<ConsentStorage>();
}

void GdprAnalytics::DisplayPopup(const std::string& location, bool firstOpen, bool lat) {
    auto* hub = Hub("display gdpr popup");
    if (!hub) return;
    auto parameters = Base(location, firstOpen, lat);
    hub->SendEvent("display gdpr popup", 1, &parameters);
}

// The map grows with the answers: five fixed parameters, then two for each consent id, so two ids
// give nine.
void GdprAnalytics::SendClosePopup(const std::string& location, bool firstOpen, bool lat,
                                   const std::string& language, ForceQuitReason forceQuitReason,
                                   const ConsentMap* consentMap) {
    auto* hub = Hub("close gdpr popup");
    if (!hub) return;
    auto parameters = Base(location, firstOpen, lat);
    parameters["language"] = std::any(language);
    parameters["force quit reason"] = std::any(std::string(ToString(forceQuitReason)));
    if (consentMap) {
        ConsentStorage* storage = Storage();
        for (const auto& [id, value] : *consentMap) {
            // The storage's view decides what counts as consented; without a storage a value above
            // 0 does, so 1 gives true while 0 and -1 give false. The raw value is sent beside it,
            // so the two can differ.
            bool consented = storage ? storage->GetConsent(id) : value > 0;
            hub->SetUserProperty("gdpr_" + id, consented);
            parameters["consent " + id] = std::any(value);
            parameters["consent " + id + " sent to sdk"] = std::any(consented);
        }
    }
    hub->SendEvent("close gdpr popup", 1, &parameters);
}

void GdprAnalytics::RetrySendData(const std::string& location, bool firstOpen, bool lat,
                                  const std::string& language, std::int32_t retryIndex) {
    auto* hub = Hub("retry send data gdpr popup");
    if (!hub) return;
    auto parameters = Base(location, firstOpen, lat);
    parameters["language"] = std::any(language);
    // std::any keeps the exact type, so a reader has to ask for std::int32_t.
    parameters["retry index"] = std::any(retryIndex);
    hub->SendEvent("retry send data gdpr popup", 1, &parameters);
}

void GdprAnalytics::NoAcknowledgement(const std::string& location, bool firstOpen, bool lat,
                                      const std::string& language, std::int32_t retryIndex) {
    auto* hub = Hub("no acknowledge gdpr popup");
    if (!hub) return;
    auto parameters = Base(location, firstOpen, lat);
    parameters["language"] = std::any(language);
    parameters["retry index"] = std::any(retryIndex);
    hub->SendEvent("no acknowledge gdpr popup", 1, &parameters);
}

}  // namespace Zarvex::GDPR
