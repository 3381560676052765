#include "playerdata/consent/PartnerLineBehaviour.h"

#include "platform/Browser.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprLabel.h"

namespace Zarvex::GDPR {

void PartnerLineBehaviour::Init(const GdprConfig* config, const std::string& partnerName,
                                const std::string& partnerUrl) {
    if (partnerNameLabel) partnerNameLabel->SetText(partnerName);
    if (LinkToUrlLabel && config) {
        if (auto text = config->GetTranslation("DETAIL_PAGE_PRIVACY_POLICY")) LinkToUrlLabel->SetText(*text);
    }
    _partnerUrl = partnerUrl;
}

void PartnerLineBehaviour::ClickOnLink() {
    Platform::Browser::OpenURL(_partnerUrl);
}

bool PartnerLineBehaviour::InvokeOperation(const std::string& operation, const std::string& /*argument*/) {
    if (operation != "ClickOnLink") return false;
    ClickOnLink();
    return true;
}

}  // namespace Zarvex::GDPR
