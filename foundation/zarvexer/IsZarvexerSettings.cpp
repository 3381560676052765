/*
 * Enters the settings class in the type registry under its dotted name, with EnforceAndroid as a
 * named field.
 */
#include "foundation/zarvexer/IsZarvexerSettings.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IsZarvexer {

void IsZarvexerSettings::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<IsZarvexerSettings>("Zarvex.IsZarvexer.IsZarvexerSettings")
        .Field("EnforceAndroid", &IsZarvexerSettings::EnforceAndroid);
}

}  // namespace Zarvex::IsZarvexer
