/*
 * Chooses the opening page of the consent pop-up and moves between its pages. A switch hides the
 * pages, then shows the wanted one and hands it its data, so one page at most is visible.
 */
#include "playerdata/consent/GdprPopupBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/consent/GDPRManager.h"

namespace Zarvex::GDPR {

void GdprPopupBehaviour::DisplayPopup(class GDPRManager* gdprManager) {
    GdprManager = gdprManager;
    // Without a manager or its storage the player is treated as new and gets the first page.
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
    // The enum value is the index into _pages, so the layout must list the pages in that order; an
    // empty slot leaves no page shown.
    AbstractPage* wanted = Page(page);
    if (!wanted) return;
    wanted->gameObject()->SetActive(true);
    // Coming back to an initialized main page does not rebuild its rows; the partners page takes
    // new data because its list depends on the purpose opened.
    if (!wanted->AlreadyInitialized)
        wanted->Init(this, data);
    else if (page == PageName::Partners)
        wanted->UpdateData(data);
}

void GdprPopupBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<GdprPopupBehaviour>("Zarvex.GDPR.GdprPopupBehaviour")
        .AddableComponent()
        .Field("_pages", &GdprPopupBehaviour::_pages)
        .Method("DisplayFirstPage", &GdprPopupBehaviour::DisplayFirstPage)
        .Method("DisplayMainPage", &GdprPopupBehaviour::DisplayMainPage);
}

}  // namespace Zarvex::GDPR
