/*
 * Registers a label reference and its two text keys, so layout data can say which label shows
 * which text.
 */
#include "playerdata/consent/LocalizedText.h"

#include "engine/reflection/TypeBuilder.h"
#include "playerdata/consent/GdprLabel.h"

namespace Zarvex::GDPR {

void LocalizedText::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<LocalizedText>("Zarvex.GDPR.LocalizedText")
        .Field("TextLabel", &LocalizedText::TextLabel)
        .Field("TextKey", &LocalizedText::TextKey)
        .Field("LatTextKey", &LocalizedText::LatTextKey);
}

}  // namespace Zarvex::GDPR
