#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/consent/CustomFont.h"
#include "playerdata/consent/PartnerConfig.h"
#include "playerdata/consent/PurposeConfig.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// The purposes, partners, fonts and legal links of the pop-up. They are content data (the
// "StaticConfig" object of the consent settings asset) and do not change during a run.
class StaticConfig {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string TermsLink;
    std::string PrivacyPolicyLink;
    std::vector<PurposeConfig> Purposes;
    std::vector<PartnerConfig> _partners;
    std::vector<CustomFont> _customFonts;

    // The first font whose code occurs inside the culture name ("zh-TW" finds "zh").
    std::shared_ptr<GdprFontAsset> GetFont(const std::string& isoCode);
    void UnloadAssets();
    // Names compared in lower case; none without a row.
    std::optional<std::string> GetPartnerUrl(const std::string& partnerName) const;
    const PurposeConfig* FindPurpose(const std::string& id) const;
};

}  // namespace Zarvex::GDPR
