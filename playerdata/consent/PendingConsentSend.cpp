/*
 * Registers the fields of an unsent consent answer with the type registry. The snake_case names
 * given here are the registered ones, so renaming one affects how answers already stored under the
 * old name are matched.
 */
#include "playerdata/consent/PendingConsentSend.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

void PendingConsentSend::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<PendingConsentSend>("Zarvex.GDPR.PendingConsentSend")
        .Field("user_consent", &PendingConsentSend::user_consent)
        .Field("popup_version", &PendingConsentSend::popup_version)
        .Field("lat_user", &PendingConsentSend::lat_user)
        .Field("answer_date", &PendingConsentSend::answer_date)
        .Field("language", &PendingConsentSend::language);
}

}  // namespace Zarvex::GDPR
