/*
 * Gives the reflection system the field names under which a language's code and its text map are
 * found in data.
 */
#include "playerdata/consent/LanguageLocalisation.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void LanguageLocalisation::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<LanguageLocalisation>("Zarvex.GDPR.LanguageLocalisation")
        .Field("isoCode", &LanguageLocalisation::isoCode)
        .Field("localisationMap", &LanguageLocalisation::localisationMap);
}

}  // namespace Zarvex::GDPR
