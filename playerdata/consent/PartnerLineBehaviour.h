#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

class GdprConfig;
class GdprLabel;

// One partner of the partners page and the link to its privacy policy.
class PartnerLineBehaviour : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<GdprLabel> partnerNameLabel;
    Engine::Ref<GdprLabel> LinkToUrlLabel;
    std::string _partnerUrl;

    void Init(const GdprConfig* config, const std::string& partnerName, const std::string& partnerUrl);
    void ClickOnLink();
};

}  // namespace Zarvex::GDPR
