/*
 * Turns a social network into the full address a shop item opens, by putting the scheme in front
 * of the stored host and path. It also registers the four address fields for reflection, so their
 * names there must match the settings asset.
 */
#include "meta/shop/ShopSocialSettings.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shop {

std::string ShopSocialSettings::AddressFor(ShopItemSocialNetwork network) const {
    switch (network) {
        // Youtube has no address of its own and shares the web site's.
        case ShopItemSocialNetwork::Zarvex:
        case ShopItemSocialNetwork::Youtube:
            return Scheme + websiteAddress;
        case ShopItemSocialNetwork::Facebook:
            return Scheme + facebookAddress;
        case ShopItemSocialNetwork::Twitter:
            return Scheme + twitterAddress;
        case ShopItemSocialNetwork::Instagram:
            return Scheme + instagramAddress;
    }
    return Scheme;
}

void ShopSocialSettings::RegisterType(Engine::TypeRegistry& registry) {
    // A repeated call stops here, so the class is registered once per registry.
    if (registry.Of<ShopSocialSettings>()) return;
    registry.Class<ShopSocialSettings>("Zarvex.Shop.ShopSocialSettings")
        .Field("websiteAddress", &ShopSocialSettings::websiteAddress)
        .Field("facebookAddress", &ShopSocialSettings::facebookAddress)
        .Field("twitterAddress", &ShopSocialSettings::twitterAddress)
        .Field("instagramAddress", &ShopSocialSettings::instagramAddress);
}

}  // namespace Zarvex::Shop
