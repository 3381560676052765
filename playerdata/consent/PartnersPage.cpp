/*
 * Builds one row per partner name from the page data and clears the rows again on closing. Init
 * passes its data on to UpdateData, which only appends, so the emptying in ClosePage is what keeps
 * one purpose's partners out of the next showing.
 */
#include "playerdata/consent/PartnersPage.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprLabel.h"
#include "playerdata/consent/GdprPopupBehaviour.h"
#include "playerdata/consent/PartnerLineBehaviour.h"

namespace Zarvex::GDPR {

void PartnersPage::Init(GdprPopupBehaviour* mainBehaviour, const PageData& data) {
    AbstractPage::Init(mainBehaviour, data);
    UpdateData(data);
}

void PartnersPage::UpdateData(const PageData& data) {
    if (GdprConfig && partnerLineTemplate && partnersParent && data.partners) {
        for (const auto& name : *data.partners) {
            auto url = GdprConfig->StaticConfig.GetPartnerUrl(name);
            // A name without an address in the partner table gets no row; the others still appear.
            if (!url) continue;
            Engine::GameObject* lineObject = Engine::Instantiate(*partnerLineTemplate, partnersParent.Get());
            auto* line = lineObject ? lineObject->GetComponent<PartnerLineBehaviour>() : nullptr;
            if (!line) {
                Engine::Debug::LogError(
                    "[GDPRManager] The partner line template has no PartnerLineBehaviour.");
                // Each row comes from the same template, so the next copy would lack the component
                // too; one error is logged instead of one per partner.
                break;
            }
            line->Init(GdprConfig.get(), name, *url);
            ApplyFont(line->LinkToUrlLabel.Get());
        }
    }
    // Runs after the rows exist, and also when none were built.
    if (contentScrollView) contentScrollView->ForceResize();
}

void PartnersPage::ClosePage() {
    if (MainBehaviour) MainBehaviour->DisplayMainPage();
    if (!partnersParent) return;
    // Walks a copy of the child list, so destroying rows cannot disturb the loop.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(partnersParent->children()))
        Engine::Object::Destroy(child->gameObject());
}

void PartnersPage::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<PartnersPage>("Zarvex.GDPR.PartnersPage")
        .AddableComponent()
        .Base<AbstractPage>()
        .Field("partnerLineTemplate", &PartnersPage::partnerLineTemplate)
        .Field("partnersParent", &PartnersPage::partnersParent)
        .Field("contentScrollView", &PartnersPage::contentScrollView)
        .Method("ClosePage", &PartnersPage::ClosePage);
}

}  // namespace Zarvex::GDPR
