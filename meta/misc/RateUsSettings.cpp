/*
 * Builds the store link for an app from the configured address, and registers that setting by
 * name.
 */
#include "meta/misc/RateUsSettings.h"

#include "engine/net/UrlEncoding.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex {

std::string RateUsSettings::AppPageLink(const std::string& applicationIdentifier) const {
    // Works on a copy, as the method is const. StorePath starts with a slash, so trailing ones are
    // dropped: "host//" becomes "host".
    std::string address = storeAddress;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + StorePath + "?id=" + Engine::UrlEncoding::EscapeDataString(applicationIdentifier);
}

void RateUsSettings::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<RateUsSettings>()) return;
    registry.Class<RateUsSettings>("Zarvex.RateUsSettings")
        .Field("storeAddress", &RateUsSettings::storeAddress);
}

}  // namespace Zarvex
