#include "playerdata/consent/GdprPopupBehaviour.h"

#include "engine/core/GameObject.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/consent/GDPRManager.h"

namespace Zarvex::GDPR {

void GdprPopupBehaviour::DisplayPopup(class GDPRManager* gdprManager) {
    GdprManager = gdprManager;
    ConsentStorage = gdprManager ? gdprManager->Storage() : nullptr;
    if (!ConsentStorage || ConsentStorage->NeedsStartPopup())
        DisplayFirstPage();
    else
        DisplayMainPage();
}

void GdprPopupBehaviour::DisplayMainPage() {
    PageData data;
    data.consents = ConsentStorage ? ConsentStorage->consentMap() : ConsentMap{};
    SwitchPage(PageName::MainPage, data);
}

void GdprPopupBehaviour::SwitchPage(PageName page, const PageData& data) {
    for (auto& each : _pages)
        if (each) each->gameObject()->SetActive(false);
    AbstractPage* wanted = Page(page);
    if (!wanted) return;
    wanted->gameObject()->SetActive(true);
    if (!wanted->AlreadyInitialized)
        wanted->Init(this, data);
    else if (page == PageName::Partners)
        wanted->UpdateData(data);
}

bool GdprPopupBehaviour::InvokeOperation(const std::string& operation, const std::string& /*argument*/) {
    if (operation == "DisplayFirstPage")
        DisplayFirstPage();
    else if (operation == "DisplayMainPage")
        DisplayMainPage();
    else
        return false;
    return true;
}

}  // namespace Zarvex::GDPR
