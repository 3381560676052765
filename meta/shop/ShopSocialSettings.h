#pragma once
#include <string>

#include "foundation/settings/SettingsAssetSingleton.h"
#include "meta/shop/ShopItemSocialNetwork.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Shop {

// The maker's addresses that Social shop items open, a settings asset (resource
// "ShopSocialSettings"). Each is host and path without a scheme: the item always opens it
// over https.
class ShopSocialSettings : public Settings::SettingsAssetSingleton<ShopSocialSettings> {
public:
    static constexpr const char* Scheme = "https://";

    std::string websiteAddress = "www.travor-race.invalid";
    std::string facebookAddress = "www.travor-race.invalid/facebook";
    std::string twitterAddress = "www.travor-race.invalid/twitter";
    std::string instagramAddress = "www.travor-race.invalid/instagram";

    void OnInit() override {}

    // The full address for that network: the web site for Zarvex and Youtube, the bare scheme
    // for a value outside the enumeration.
    std::string AddressFor(ShopItemSocialNetwork network) const;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Shop
