#pragma once
#include "engine/core/GameObject.h"
#include "playerdata/consent/AbstractPage.h"
#include "playerdata/consent/ContentSizeManager.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// The first-install page: accept everything, or go on to the purposes.
class FirstPage : public AbstractPage {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<ContentSizeManager> contentSizeManager;
    Engine::Ref<Engine::GameObject> goToDetails;

    void Init(GdprPopupBehaviour* mainBehaviour, const PageData& data) override;
    // Every purpose of the table in table order: mandatory 2, the others 1 (0 under limited
    // ad tracking).
    void AcceptAll();
    void CustomizeConsent();

private:
    Engine::Routine ResizeRoutine();
};

}  // namespace Zarvex::GDPR
