#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

class GdprLabel;

// A label of a page and the key of its text (LatTextKey under limited ad tracking, when set).
struct LocalizedText {
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<GdprLabel> TextLabel;
    std::string TextKey;
    std::string LatTextKey;
};

}  // namespace Zarvex::GDPR
