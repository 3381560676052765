/*
 * Registers the six request kinds by name and number; a kind added to the enumeration needs an
 * entry here.
 */
#include "playerdata/backend/AuthType.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Api {

void RegisterAuthType(Engine::TypeRegistry& registry) {
    registry.Enum<AuthType>(
        "Zarvex.Api.AuthType",
        {{"PUBLIC", 0}, {"PLAYER", 1}, {"SIGNED", 2}, {"ADMIN", 3}, {"APP_ADMIN", 4}, {"ORG_ADMIN", 5}});
}

}  // namespace Zarvex::Api
