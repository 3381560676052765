#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IOperationTarget.h"

namespace Zarvex::GDPR {

class GdprConfig;
class GdprLabel;

// One partner of the partners page and the link to its privacy policy.
class PartnerLineBehaviour : public Engine::Component, public Engine::IOperationTarget {
public:
    Engine::Ref<GdprLabel> partnerNameLabel;
    Engine::Ref<GdprLabel> LinkToUrlLabel;
    std::string _partnerUrl;

    void Init(const GdprConfig* config, const std::string& partnerName, const std::string& partnerUrl);
    void ClickOnLink();
    bool InvokeOperation(const std::string& operation, const std::string& argument) override;
};

}  // namespace Zarvex::GDPR
