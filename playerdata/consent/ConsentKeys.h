#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// Typed selector of the purpose ids ("debug_maintain" ... "product_functionality").
enum class ConsentKeys : std::int32_t {
    DebugMaintain = 0,
    FirstPartyAnalytics = 1,
    ThirdPartyAnalytics = 2,
    InAppMonetisation = 3,
    UserAcquisition = 4,
    RevenueAttribution = 5,
    InstallAttribution = 6,
    ProductFunctionality = 7,
};

// Registers the enumeration with the type registry.
void RegisterConsentKeys(Engine::TypeRegistry& registry);

}  // namespace Zarvex::GDPR
