/*
 * Loads a TrueType file through stb_truetype, draws glyphs on demand into one shared atlas and
 * arranges UTF-8 text into lines. LayOut decodes the text and asks Bake for each glyph; Bake
 * answers from its cache or packs a new bitmap into the atlas. When the atlas has no room, it is
 * cleared and the epoch rises, which makes LayOut start over. Layouts hold copies of atlas
 * coordinates, so one made under an older epoch no longer matches the pixels and must be laid out
 * again.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

namespace Engine {

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Font: cannot open \"" + path + "\"");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not be used here.
    std::shared_ptr<Font> font(new Font());
    // stb_truetype keeps a pointer into these bytes instead of copying them, so _data must stay
    // unchanged for as long as _info is in use.
    font->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->_info = std::make_unique<stbtt_fontinfo>();
    // An empty file takes the -1 path, so stb_truetype never reads from an empty buffer.
    const int offset = font->_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(font->_info.get(), font->_data.data(), offset)) {
        Debug::LogError("Font: \"" + path + "\" is not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(font->_info.get(), &font->_ascent, &font->_descent, &font->_lineGap);
    font->_atlas.assign(static_cast<size_t>(AtlasSize) * AtlasSize * 4, 0);
    // Colour is white from the start and stays so; baking and clearing touch the alpha byte alone.
    for (size_t i = 0; i < font->_atlas.size(); i += 4)
        font->_atlas[i] = font->_atlas[i + 1] = font->_atlas[i + 2] = 255;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The result is kept even when it is null, so a failed load is not tried again.
    static std::shared_ptr<Font> font = Load(DefaultPath);
    return font;
}

// Defined here because the header only forward-declares stbtt_fontinfo, and unique_ptr needs the
// complete type to delete it.
Font::~Font() = default;

std::vector<uint32_t> Font::DecodeUtf8(std::string_view s) {
    // Smallest code point allowed for each count of continuation bytes; anything below it is an
    // overlong encoding and is rejected.
    static const uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
        // continuation byte or an invalid lead.
        const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        bool ok = extra > 0 && i + extra < s.size();
        // Keeps the lead byte's payload bits: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. For E2
        // 82 AC, cp goes 0x2, 0x82, 0x20AC.
        uint32_t cp = ok ? (c & (0x3f >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = s[i + k];
            ok = (cc & 0xc0) == 0x80;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Testing ok first matters, since extra may be -1 and must not index the table. Surrogates
        // and values past 0x10FFFF are refused too.
        if (!ok || cp < minimum[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            out.push_back(0xfffd);
            ++i;  // resynchronise on the next byte
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

float Font::LineHeight(float size, float lineSpacing) const {
    const float scale = stbtt_ScaleForPixelHeight(_info.get(), size);
    // The descent is normally negative, below the baseline, so subtracting it adds to the height.
    return (_ascent - _descent + _lineGap) * scale * lineSpacing;
}

// Invalidates every reference Bake has returned as well as all atlas coordinates. The epoch tells
// holders of layouts about it, the revision tells whoever uploads the pixels.
void Font::ClearAtlas() {
    for (size_t i = 3; i < _atlas.size(); i += 4) _atlas[i] = 0;
    _baked.clear();
    _shelfX = _shelfY = 1;
    _shelfHeight = 0;
    ++_atlasRevision;
    ++_atlasEpoch;
}

const Font::Baked& Font::Bake(uint32_t codepoint, int pixelSize) {
    // Pixel size in the upper 32 bits, code point in the lower, so each size of a glyph has its
    // own entry.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    auto it = _baked.find(key);
    if (it != _baked.end()) return it->second;

    const float scale = stbtt_ScaleForPixelHeight(_info.get(), static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(_info.get(), static_cast<int>(codepoint), &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(_info.get(), static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    Baked baked;
    baked.Advance = advance * scale;
    // Blank glyphs such as the space, and glyphs too big for the atlas, get no bitmap: their
    // rectangle stays zero, but the advance is still cached.
    if (w > 0 && h > 0 && w < AtlasSize - 2 && h < AtlasSize - 2) {
        // Glyphs are packed left to right on shelves as tall as their tallest glyph, with a
        // one-pixel gap between neighbours. A full shelf starts the next one below.
        if (_shelfX + w + 1 > AtlasSize) {
            _shelfX = 1;
            _shelfY += _shelfHeight + 1;
            _shelfHeight = 0;
        }
        if (_shelfY + h + 1 > AtlasSize) {
            Debug::LogWarning("Font: the glyph atlas is full; starting it again");
            ClearAtlas();
        }
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
        stbtt_MakeCodepointBitmap(_info.get(), bitmap.data(), w, h, w, scale, scale,
                                  static_cast<int>(codepoint));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                _atlas[((static_cast<size_t>(_shelfY) + y) * AtlasSize + _shelfX + x) * 4 + 3] =
                    bitmap[y * w + x];
        // Pixel space is y up; the bitmap box is y down from the baseline.
        baked.Glyph.Rect = {static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w),
                            static_cast<float>(h)};
        const float inv = 1.0f / AtlasSize;
        // Rows are stored top first while v points up, so v is the glyph's bottom edge: with
        // _shelfY 1 and h 20 it is 1 - 21/1024.
        baked.Glyph.Uv = {_shelfX * inv, 1.0f - (_shelfY + h) * inv, w * inv, h * inv};
        _shelfX += w + 1;
        _shelfHeight = std::max(_shelfHeight, h);
        ++_atlasRevision;
    }
    return _baked.emplace(key, baked).first->second;
}

Font::Layout Font::LayOut(std::string_view utf8, float size, float maxWidth, bool wrap, float lineSpacing) {
    // Sizes are rounded to whole pixels, at least 1, so 23.6 and 24.2 share the glyphs baked for
    // 24.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size)));
    const float scale = stbtt_ScaleForPixelHeight(_info.get(), static_cast<float>(pixelSize));
    const std::vector<uint32_t> codepoints = DecodeUtf8(utf8);
    // If the atlas is cleared midway, glyphs already placed point at stale pixels, so the text is
    // laid out a second time against the fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int epoch = _atlasEpoch;
        Layout layout;
        layout.LineHeight = LineHeight(static_cast<float>(pixelSize), lineSpacing);
        layout.Ascent = _ascent * scale;
        Line line;
        size_t lastSpace = std::string::npos;  // glyph index in line of the last space
        float pen = 0.0f;
        uint32_t previous = 0;
        auto finishLine = [&](Line& done) {
            layout.Size.x = std::max(layout.Size.x, done.Width);
            layout.Lines.push_back(std::move(done));
            done = Line();
        };
        for (uint32_t cp : codepoints) {
            if (cp == '\n') {
                finishLine(line);
                pen = 0.0f;
                previous = 0;
                lastSpace = std::string::npos;
                continue;
            }
            if (cp == '\r') continue;
            const Baked& baked = Bake(cp, pixelSize);
            if (previous)
                pen += stbtt_GetCodepointKernAdvance(_info.get(), static_cast<int>(previous),
                                                     static_cast<int>(cp)) *
                       scale;
            // Spaces never trigger a wrap, and a word with no space before it on its line runs
            // past maxWidth unbroken.
            if (wrap && cp != ' ' && pen + baked.Glyph.Rect.x + baked.Glyph.Rect.z > maxWidth &&
                lastSpace != std::string::npos) {
                // Move the word after the last space onto a new line.
                Line next;
                // With "ab cd", every glyph and advance 10 wide and maxWidth 45, d would end at
                // 50. The space is at 20, so shift is 30: c moves from 30 to 0, the pen from 40 to
                // 10, and the kept line is 20 wide.
                const float shift = line.Pens[lastSpace].x + Bake(' ', pixelSize).Advance;
                for (size_t g = lastSpace + 1; g < line.Glyphs.size(); ++g) {
                    next.Pens.push_back({line.Pens[g].x - shift, 0.0f});
                    next.Glyphs.push_back(line.Glyphs[g]);
                }
                // The kept line ends where the space began.
                line.Width = line.Pens[lastSpace].x;
                line.Pens.resize(lastSpace);
                line.Glyphs.resize(lastSpace);
                finishLine(line);
                line = std::move(next);
                pen -= shift;
                lastSpace = std::string::npos;
            }
            if (cp == ' ') lastSpace = line.Glyphs.size();
            line.Pens.push_back({pen, 0.0f});
            line.Glyphs.push_back(baked.Glyph);
            pen += baked.Advance;
            // Trailing spaces move the pen but do not widen the line.
            if (cp != ' ') line.Width = std::max(line.Width, pen);
            previous = cp;
        }
        // Runs even with no glyphs pending, so empty text still yields one line and its height.
        finishLine(line);
        layout.Size.y = layout.LineHeight * static_cast<float>(layout.Lines.size());
        if (epoch == _atlasEpoch) return layout;  // no glyph moved while laying out
    }
    Debug::LogWarning("Font: text needs more glyphs than the atlas holds; some show wrongly");
    return LayOut(std::string_view(), size);
}

glm::vec2 Font::Measure(std::string_view utf8, float size, float maxWidth, bool wrap, float lineSpacing) {
    // Does a full layout, so measuring also bakes glyphs and can clear the atlas.
    return LayOut(utf8, size, maxWidth, wrap, lineSpacing).Size;
}

}  // namespace Engine
