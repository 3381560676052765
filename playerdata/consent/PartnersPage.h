#pragma once
#include <memory>

#include "engine/reflection/OrderedJson.h"
#include "engine/core/Transform.h"
#include "playerdata/consent/AbstractPage.h"
#include "playerdata/consent/ContentSizeManager.h"

namespace Zarvex::GDPR {

// The partners of one purpose with links to their privacy policies, built anew at each showing.
class PartnersPage : public AbstractPage {
public:
    std::shared_ptr<const Engine::OrderedJson> partnerLineTemplate;
    Engine::Ref<Engine::Transform> partnersParent;
    Engine::Ref<ContentSizeManager> contentScrollView;

    void Init(GdprPopupBehaviour* mainBehaviour, const PageData& data) override;
    void UpdateData(const PageData& data) override;
    void ClosePage();
    bool InvokeOperation(const std::string& operation, const std::string& argument) override;
};

}  // namespace Zarvex::GDPR
