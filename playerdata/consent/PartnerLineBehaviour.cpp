#include "playerdata/consent/PartnerLineBehaviour.h"

#include "platform/Browser.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprLabel.h"

namespace Zarvex::GDPR {

void PartnerLineBehaviour::Init(const GdprConfig* config, const std::string& partnerName,
                                const std::string& partnerUrl) {
    if (partnerNameLabel) partnerNameLabel->text = partnerName;
    if (LinkToUrlLabel && config) {
        if (auto text = config->GetTranslation("DETAIL_PAGE_PRIVACY_POLICY")) LinkToUrlLabel->text = *text;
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
