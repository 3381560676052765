#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace Engine {

// The GPU side of a font's glyph atlas: one texture per font, refreshed from the atlas pixels
// whenever they changed. Main thread.
class FontAtlasTexture {
public:
    // The font's atlas texture, up to date with every glyph laid out so far.
    static const std::shared_ptr<Texture>& Of(const std::shared_ptr<Font>& font);
};

}  // namespace Engine
