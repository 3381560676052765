/*
 * Drives the first-install page: it sets up its buttons and layout, then either closes the pop-up
 * with a full set of answers or moves on to the main page.
 */
#include "playerdata/consent/FirstPage.h"

#include "engine/reflection/TypeBuilder.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprPopupBehaviour.h"

namespace Zarvex::GDPR {

void FirstPage::Init(GdprPopupBehaviour* mainBehaviour, const PageData& data) {
    AbstractPage::Init(mainBehaviour, data);
    // Under limited ad tracking the way to the details is hidden.
    if (goToDetails) goToDetails->SetActive(!AskLat());
    if (isActiveAndEnabled()) StartRoutine(ResizeRoutine());
}

Engine::Routine FirstPage::ResizeRoutine() {
    // ForceResize ignores a hidden component, and this wait gives the page a frame to settle
    // before asking.
    co_await Engine::WaitForNextFrame{};
    if (contentSizeManager) contentSizeManager->ForceResize();
}

void FirstPage::AcceptAll() {
    ConsentMap answers;
    if (GdprConfig) {
        // With IsLat false, a mandatory and an optional purpose give 2 and 1; with IsLat true they
        // give 2 and 0.
        for (const auto& purpose : GdprConfig->StaticConfig.Purposes)
            answers[purpose.Id] = purpose.Mandatory ? 2 : (IsLat ? 0 : 1);
    }
    if (MainBehaviour) MainBehaviour->ClosePopup(answers);
}

void FirstPage::CustomizeConsent() {
    if (MainBehaviour) MainBehaviour->DisplayMainPage();
}

void FirstPage::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<FirstPage>("Zarvex.GDPR.FirstPage")
        .AddableComponent()
        .Base<AbstractPage>()
        .Field("contentSizeManager", &FirstPage::contentSizeManager)
        .Field("goToDetails", &FirstPage::goToDetails)
        .Method("AcceptAll", &FirstPage::AcceptAll)
        .Method("CustomizeConsent", &FirstPage::CustomizeConsent);
}

}  // namespace Zarvex::GDPR
