#pragma once
#include <string>

namespace Zarvex::GDPR {

// A font resource of the pop-up ("GDPRInternal/Fonts/" + name): the font file to draw with.
struct GdprFontAsset {
    std::string fontFile;
};

}  // namespace Zarvex::GDPR
