#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "playerdata/consent/GdprFontAsset.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// A text label of the consent pop-up: the engine's rich text (link tags included) in the font
// of the player's language. Its link hit test is the text's own, on the laid-out runs.
class GdprLabel : public Engine::Text {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    GdprLabel();

    const std::shared_ptr<GdprFontAsset>& fontAsset() const { return _fontAsset; }
    // Draws with the asset's font file (a resource path); the default font stays when the
    // asset is null or its file cannot be loaded.
    void SetFontAsset(std::shared_ptr<GdprFontAsset> asset);

    // The ids of the text's links, in order (the indices FindIntersectingLink answers).
    std::vector<std::string> LinkIds() const;

private:
    std::shared_ptr<GdprFontAsset> _fontAsset;
};

}  // namespace Zarvex::GDPR
