#include "playerdata/consent/GdprLabel.h"

#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Font.h"

namespace Zarvex::GDPR {

namespace {

// The font file a resource path names: the overlay's when present, else the content one. Paths
// that would leave the resources are refused.
std::optional<std::filesystem::path> FontFile(const std::string& resourcePath) {
    if (!Engine::Resources::IsValidPath(resourcePath)) return std::nullopt;
    std::error_code ignored;
    const std::filesystem::path overlay = Engine::Resources::OverlayRoot();
    if (!overlay.empty() && std::filesystem::is_regular_file(overlay / resourcePath, ignored))
        return overlay / resourcePath;
    const std::filesystem::path content = Engine::Resources::ContentRoot() / "Resources" / resourcePath;
    if (std::filesystem::is_regular_file(content, ignored)) return content;
    return std::nullopt;
}

// Every label of a page shares one loaded font per file; failures are remembered too, so a
// missing file logs once rather than once per label.
std::shared_ptr<Engine::Font> FontFor(const std::string& resourcePath) {
    static std::map<std::string, std::weak_ptr<Engine::Font>> loaded;
    static std::map<std::string, bool> failed;
    if (auto font = loaded[resourcePath].lock()) return font;
    if (failed.count(resourcePath)) return nullptr;
    std::shared_ptr<Engine::Font> font;
    if (auto file = FontFile(resourcePath)) font = Engine::Font::Load(file->string());
    if (!font) {
        Engine::Debug::LogWarning("[GDPRManager] Font: \"" + resourcePath +
                                  "\" cannot be loaded; the default font is used");
        failed[resourcePath] = true;
        return nullptr;
    }
    loaded[resourcePath] = font;
    return font;
}

}  // namespace

GdprLabel::GdprLabel() {
    raycastTarget = false;
    SetFontSize(36.0f);
}

void GdprLabel::SetFontAsset(std::shared_ptr<GdprFontAsset> asset) {
    _fontAsset = std::move(asset);
    SetFont(_fontAsset && !_fontAsset->fontFile.empty() ? FontFor(_fontAsset->fontFile) : nullptr);
}

std::vector<std::string> GdprLabel::LinkIds() const {
    std::vector<std::string> ids;
    for (const Engine::TextLink& link : links()) ids.push_back(link.id);
    return ids;
}

void GdprLabel::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<GdprLabel>("Zarvex.GDPR.GdprLabel").AddableComponent().Base<Engine::Text>();
}

}  // namespace Zarvex::GDPR
