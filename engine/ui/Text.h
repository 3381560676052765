#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/ICharArrayLabel.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class TypeRegistry;
class Font;

// One glyph to draw: its box in the text's local space (x, y bottom-left, width, height; y up)
// and its place in the font's atlas (u, v, width, height; v up).
struct TextGlyph {
    glm::vec4 rect{0.0f};
    glm::vec4 uv{0.0f};
};

// A stretch of one line in one style, laid out: what a drawing pass needs, with no GL in it.
struct TextRun {
    std::string text;  // the run's characters, UTF-8
    // The text's colour, or its colour tag's (whose alpha is multiplied by the text's alpha so
    // fades reach tagged words too). A drawing pass multiplies it by the state tint and the
    // canvas groups' alpha, as for any graphic.
    Color color{1.0f};
    float fontSize = 0.0f;  // the size laid out with (best fit's choice)
    int line = 0;
    int linkIndex = -1;  // index into Text::links(), -1 outside any link
    bool underline = false;
    bool bold = false;
    bool italic = false;
    Rect rect;             // local box: the line's height, from the first pen to the last glyph's end
    glm::vec2 baseline{};  // first pen position on the baseline, local
    std::vector<TextGlyph> glyphs;
};

struct TextLink {
    std::string id;
    std::string text;  // the visible characters of the link
};

// A text label: UTF-8 in a font at a size and colour, aligned in its rectangle, optionally
// wrapped at spaces, with line spacing and best fit (the largest whole size between the min
// and max that fits the rectangle). With rich text on, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, <link="id">, <u>, <b> and <i> tags style the text and are not shown; any
// other '<' shows as written. The layout is computed when first read after a change and
// kept until the text, a setting, the rectangle's size or the font's atlas changes.
class Text : public Graphic, public ICharArrayLabel, public ILayoutElement {
public:
    static void RegisterType(TypeRegistry& registry);

    const std::string& text() const { return _text; }
    void SetText(std::string_view value);
    // Shows the characters up to the first 0 (the whole buffer when there is none); reuses the
    // text's storage, so a countdown can write every frame without allocating.
    void SetCharArray(std::u16string_view characters) override;

    // Null reads as the default font.
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> value);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float value);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor value);
    bool enableWordWrapping() const { return _wrap; }
    void SetEnableWordWrapping(bool value);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float value);
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    bool resizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool value);
    float resizeTextMinSize() const { return _minSize; }
    float resizeTextMaxSize() const { return _maxSize; }
    void SetResizeTextMinMax(float minSize, float maxSize);

    // The shown characters: the text without its tags.
    const std::string& visibleText() const;
    // The laid-out runs, in reading order.
    const std::vector<TextRun>& runs() const;
    // The link tags, in order of appearance.
    const std::vector<TextLink>& links() const;
    // The size the text is laid out at (best fit may choose another than fontSize).
    float fontSizeUsed() const;
    // Bumped whenever the runs are laid out again, so a drawing pass can keep its meshes.
    unsigned layoutRevision() const;
    // The screen rectangle the masks above let the text show in; false when nothing clips it.
    bool ClipRect(Rect& out) const;

    // The index of the link under a screen point, -1 when none.
    int FindIntersectingLink(glm::vec2 screenPoint) const;
    // The id of the link under a screen point, empty when none.
    std::string FindIntersectingLinkId(glm::vec2 screenPoint) const;

    // The whole text on its lines (width), and its height when wrapped at the rectangle's
    // current width (or on its own lines without wrapping), at fontSize.
    float preferredWidth() const override;
    float preferredHeight() const override;
    glm::vec2 PreferredSize() const override { return {preferredWidth(), preferredHeight()}; }

private:
    struct Style {
        Color color{1.0f};
        bool hasColor = false;
        int link = -1;
        bool underline = false, bold = false, italic = false;
    };
    void ContentChanged();
    void Parse() const;
    void LayOutIfNeeded() const;
    void Recolor() const;
    Font* FontForLayout() const;

    std::string _text;
    std::string _scratch;  // SetCharArray's conversion buffer, reused
    std::shared_ptr<Font> _font;
    float _fontSize = 14.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    float _lineSpacing = 1.0f;
    bool _richText = true;
    bool _bestFit = false;
    float _minSize = 10.0f;
    float _maxSize = 40.0f;

    // Parsed form: the shown text re-encoded (invalid bytes as U+FFFD) and each character's style.
    mutable bool _parsed = false;
    mutable std::string _visible;
    mutable std::vector<uint32_t> _codepoints;
    mutable std::vector<int> _styleOf;
    mutable std::vector<Style> _styles;
    mutable std::vector<TextLink> _links;

    // Layout cache.
    mutable unsigned _contentRevision = 1;
    mutable unsigned _laidOutRevision = 0;
    mutable glm::vec2 _laidOutSize{-1.0f};
    mutable int _laidOutEpoch = -1;
    mutable const Font* _laidOutFont = nullptr;
    mutable Color _laidOutColor{-1.0f};
    mutable std::vector<TextRun> _runs;
    mutable std::vector<int> _runStyles;  // each run's style
    mutable float _sizeUsed = 0.0f;
    mutable unsigned _layoutRevision = 0;

    mutable unsigned _preferredRevision = 0;
    mutable float _preferredWidth = 0.0f;
    mutable float _preferredHeightFor = -1.0f;  // the width the height was measured at
    mutable float _preferredHeight = 0.0f;
    mutable unsigned _preferredHeightRevision = 0;
};

}  // namespace Engine
