#include "engine/render/FontAtlasTexture.h"

#include <unordered_map>

namespace Engine {

namespace {

struct Entry {
    std::weak_ptr<Font> font;  // a font freed and another made at its address starts afresh
    std::shared_ptr<Texture> texture;
    int revision = 0;
};

std::unordered_map<const Font*, Entry>& Entries() {
    static std::unordered_map<const Font*, Entry> entries;
    return entries;
}

}  // namespace

const std::shared_ptr<Texture>& FontAtlasTexture::Of(const std::shared_ptr<Font>& font) {
    auto& entries = Entries();
    // The textures of freed fonts go at once; there are only a few fonts.
    std::erase_if(entries, [](const auto& item) { return item.second.font.expired(); });
    auto found = entries.find(font.get());
    if (found == entries.end() || found->second.font.lock() != font) {
        Entry entry;
        entry.font = font;
        entry.texture = Texture::FromPixels(Font::AtlasSize, Font::AtlasSize, font->AtlasPixels().data());
        entry.texture->Name = "Font atlas";
        entry.revision = font->AtlasRevision();
        found = entries.insert_or_assign(font.get(), std::move(entry)).first;
    } else if (found->second.revision != font->AtlasRevision()) {
        found->second.texture->SetPixels(font->AtlasPixels().data());
        found->second.revision = font->AtlasRevision();
    }
    return found->second.texture;
}

}  // namespace Engine
