#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace Engine {

// A TrueType font with a glyph atlas filled on demand, one entry per glyph and pixel size. The
// atlas is plain pixels: the interface lays text out with it, the renderer uploads it.
class Font {
public:
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int AtlasSize = 1024;

    // Null, with a log line, when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The default sans font, loaded once; null when it is not installed.
    static std::shared_ptr<Font> Default();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Glyph {
        glm::vec4 Rect{0.0f};  // x, y (bottom-left), width, height; relative to the pen on the baseline, y up
        glm::vec4 Uv{0.0f};    // u, v, width, height in the atlas; v up
    };
    struct Line {
        float Width = 0.0f;
        std::vector<glm::vec2> Pens;  // pen position of each glyph, x from the line's start
        std::vector<Glyph> Glyphs;
    };
    struct Layout {
        std::vector<Line> Lines;
        float LineHeight = 0.0f;
        float Ascent = 0.0f;   // baseline of the first line below the top
        glm::vec2 Size{0.0f};  // widest line, and the lines' total height
    };

    // Lays UTF-8 text out in lines: at '\n', and at spaces past maxWidth when wrap is on.
    // Invalid UTF-8 bytes show as U+FFFD.
    Layout LayOut(std::string_view utf8, float size, float maxWidth = std::numeric_limits<float>::infinity(),
                  bool wrap = false, float lineSpacing = 1.0f);
    glm::vec2 Measure(std::string_view utf8, float size,
                      float maxWidth = std::numeric_limits<float>::infinity(), bool wrap = false,
                      float lineSpacing = 1.0f);
    float LineHeight(float size, float lineSpacing = 1.0f) const;

    // The atlas, AtlasSize square RGBA rows top first, white with the glyphs' coverage in alpha;
    // up to date with every glyph laid out so far.
    const std::vector<uint8_t>& AtlasPixels() const { return _atlas; }
    // Incremented whenever the atlas pixels change.
    int AtlasRevision() const { return _atlasRevision; }
    // Incremented whenever the atlas is cleared to make room, which moves every glyph.
    int AtlasEpoch() const { return _atlasEpoch; }

    static std::vector<uint32_t> DecodeUtf8(std::string_view utf8);

private:
    Font() = default;
    struct Baked {
        Font::Glyph Glyph;
        float Advance = 0.0f;
    };
    const Baked& Bake(uint32_t codepoint, int pixelSize);
    void ClearAtlas();

    std::vector<unsigned char> _data;
    std::unique_ptr<stbtt_fontinfo> _info;
    int _ascent = 0, _descent = 0, _lineGap = 0;
    std::unordered_map<uint64_t, Baked> _baked;
    std::vector<uint8_t> _atlas;  // RGBA, top row first
    int _atlasRevision = 0;
    int _atlasEpoch = 0;
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
};

}  // namespace Engine
