/*
 * Registers the reply type with its two text fields, binding each registered name to the member it
 * fills.
 */
#include "playerdata/backend/AuthResponse.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Login {

void AuthResponse::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AuthResponse>("Zarvex.Login.ZarLoginAPIClient+AuthResponse")
        .Field("id", &AuthResponse::id)
        .Field("token", &AuthResponse::token);
}

}  // namespace Zarvex::Login
