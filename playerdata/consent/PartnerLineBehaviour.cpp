/*
 * Fills one partner row with its name and a translated link text, and opens the partner's address
 * on a click. Init must run before ClickOnLink, because the click uses the address stored there.
 */
#include "playerdata/consent/PartnerLineBehaviour.h"

#include "engine/reflection/TypeBuilder.h"
#include "platform/Browser.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprLabel.h"

namespace Zarvex::GDPR {

void PartnerLineBehaviour::Init(const GdprConfig* config, const std::string& partnerName,
                                const std::string& partnerUrl) {
    if (partnerNameLabel) partnerNameLabel->SetText(partnerName);
    // A key without a translation leaves the label's present text in place.
    if (LinkToUrlLabel && config) {
        if (auto text = config->GetTranslation("DETAIL_PAGE_PRIVACY_POLICY")) LinkToUrlLabel->SetText(*text);
    }
    // Stored even when both labels are missing.
    _partnerUrl = partnerUrl;
}

void PartnerLineBehaviour::ClickOnLink() {
    Platform::Browser::OpenURL(_partnerUrl);
}

void PartnerLineBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<PartnerLineBehaviour>("Zarvex.GDPR.PartnerLineBehaviour")
        .AddableComponent()
        .Field("partnerNameLabel", &PartnerLineBehaviour::partnerNameLabel)
        .Field("LinkToUrlLabel", &PartnerLineBehaviour::LinkToUrlLabel)
        .Method("ClickOnLink", &PartnerLineBehaviour::ClickOnLink);
}

}  // namespace Zarvex::GDPR
