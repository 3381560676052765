#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "playerdata/consent/GdprFontAsset.h"

namespace Zarvex::GDPR {

// A text label of the consent pop-up: rich text with link tags (<link="id">...</link>) and
// the font of the player's language. Where the text is laid out, `linkHitTest` answers the
// link under a screen point; until then no point is on a link.
class GdprLabel : public Engine::Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    std::shared_ptr<GdprFontAsset> font;
    std::function<int(const GdprLabel&, glm::vec2)> linkHitTest;

    GdprLabel() { raycastTarget = false; }

    // The index of the link under the point, -1 when none.
    int FindIntersectingLink(glm::vec2 screenPoint) const;
    // The ids of the text's links, in order.
    std::vector<std::string> LinkIds() const;
};

}  // namespace Zarvex::GDPR
