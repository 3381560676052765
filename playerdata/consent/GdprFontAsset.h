#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// A font resource of the pop-up ("GDPRInternal/Fonts/" + name): the font file to draw with.
struct GdprFontAsset {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string fontFile;
};

}  // namespace Zarvex::GDPR
