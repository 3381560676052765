#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "engine/reflection/OrderedJson.h"
#include "engine/scene/Template.h"
#include "playerdata/consent/AbstractPage.h"
#include "playerdata/consent/ContentSizeManager.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// The partners of one purpose with links to their privacy policies, built anew at each showing.
class PartnersPage : public AbstractPage {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::shared_ptr<const Engine::Template> partnerLineTemplate;
    Engine::Ref<Engine::Transform> partnersParent;
    Engine::Ref<ContentSizeManager> contentScrollView;

    void Init(GdprPopupBehaviour* mainBehaviour, const PageData& data) override;
    void UpdateData(const PageData& data) override;
    void ClosePage();
};

}  // namespace Zarvex::GDPR
