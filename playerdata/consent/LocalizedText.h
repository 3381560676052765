#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace Zarvex::GDPR {

class GdprLabel;

// A label of a page and the key of its text (LatTextKey under limited ad tracking, when set).
struct LocalizedText {
    Engine::Ref<GdprLabel> TextLabel;
    std::string TextKey;
    std::string LatTextKey;
};

}  // namespace Zarvex::GDPR
