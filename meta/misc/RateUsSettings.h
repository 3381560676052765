#pragma once
#include <string>

#include "foundation/settings/SettingsAssetSingleton.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex {

// Where the rate-us prompt sends the player who rates: the store's address (scheme and host), a
// settings asset (resource "RateUsSettings").
class RateUsSettings : public Settings::SettingsAssetSingleton<RateUsSettings> {
public:
    static constexpr const char* StorePath = "/store/apps/details";

    std::string storeAddress = "https://store.travor-race.invalid";

    void OnInit() override {}

    // The store's page of the app: the address, the path and "id=" + the encoded identifier.
    std::string AppPageLink(const std::string& applicationIdentifier) const;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex
