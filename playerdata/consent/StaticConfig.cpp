/*
 * Answers lookups in the pop-up's content tables by linear search, where the first match in list
 * order wins.
 */
#include "playerdata/consent/StaticConfig.h"
#include "engine/reflection/TypeBuilder.h"

#include <algorithm>
#include <cctype>

namespace Zarvex::GDPR {
namespace {
std::string Lower(std::string text) {
    // The unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // which would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

std::shared_ptr<GdprFontAsset> StaticConfig::GetFont(const std::string& isoCode) {
    for (auto& font : _customFonts) {
        // An empty code is skipped because find would match it in every culture name, hiding all
        // fonts after it.
        if (!font.isoCode.empty() && isoCode.find(font.isoCode) != std::string::npos)
            return font.GetFontType();
    }
    return nullptr;
}

void StaticConfig::UnloadAssets() {
    for (auto& font : _customFonts) font.UnloadFontAssets();
}

std::optional<std::string> StaticConfig::GetPartnerUrl(const std::string& partnerName) const {
    // Both sides are lowered, so "ACME" finds a row named "Acme".
    std::string wanted = Lower(partnerName);
    for (const auto& partner : _partners)
        if (Lower(partner.Name) == wanted) return partner.Url;
    return std::nullopt;
}

// Ids must match exactly, case included. The result points into Purposes and holds only while that
// list is unchanged; null means no such purpose.
const PurposeConfig* StaticConfig::FindPurpose(const std::string& id) const {
    for (const auto& purpose : Purposes)
        if (purpose.Id == id) return &purpose;
    return nullptr;
}

void StaticConfig::RegisterType(Engine::TypeRegistry& registry) {
    constexpr auto Hidden = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;

    registry.Class<StaticConfig>("Zarvex.GDPR.StaticConfig")
        .Field("TermsLink", &StaticConfig::TermsLink)
        .Field("PrivacyPolicyLink", &StaticConfig::PrivacyPolicyLink)
        .Field("Purposes", &StaticConfig::Purposes)
        .Field("_partners", &StaticConfig::_partners, Hidden)
        .Field("_customFonts", &StaticConfig::_customFonts, Hidden);
}

}  // namespace Zarvex::GDPR
