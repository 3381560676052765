/*
 * Holds one identifier string for the whole process, empty until Set replaces it.
 */
#include "foundation/appid/ApplicationIdentifier.h"

namespace Zarvex::ApplicationId {
namespace {
std::string g_identifier;
}

const std::string& ApplicationIdentifier::Get() {
    // Returned by reference, so a caller that keeps the reference sees later Set calls.
    return g_identifier;
}
void ApplicationIdentifier::Set(std::string identifier) {
    g_identifier = std::move(identifier);
}

}  // namespace Zarvex::ApplicationId
