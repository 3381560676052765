#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// Answers given but not yet accepted by the consent backend (offline, no token yet): kept in the
// local store under KEY until a send succeeds, and sent again at the next start.
struct PendingConsentSend {
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* KEY = "consent_pending_send";

    std::string user_consent;
    std::string popup_version;
    bool lat_user = false;
    std::string answer_date;
    std::string language;

    bool operator==(const PendingConsentSend&) const = default;
};

}  // namespace Zarvex::GDPR
