/*
 * Turns a string with optional style tags into positioned, coloured runs of glyphs. Setters only
 * mark the content as changed; the first read of a result then parses the tags into characters
 * with styles, asks the font for lines, and walks both together to cut the lines into runs. Parsed
 * text, layout and preferred sizes are cached separately, the last two checked against a shared
 * content revision. A change of colour alone repaints the existing runs without a new layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextReading.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

using Engine::TextReading::AppendUtf8;

constexpr auto EqualsNoCase = Engine::TextReading::EqualsIgnoreCase;

// A tag's value, with its quotes taken off.
std::string_view Unquote(std::string_view v) {
    // The size test keeps a lone quote from being taken as both the opening and the closing one;
    // unmatched quotes stay in the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

// Computes nothing itself: the layout and preferred size caches notice that their stored revision
// differs and refresh on the next read.
void Text::ContentChanged() {
    _parsed = false;
    ++_contentRevision;
}

void Text::SetText(std::string_view value) {
    if (value == _text) return;
    _text.assign(value);
    ContentChanged();
}

void Text::SetCharArray(std::u16string_view characters) {
    _scratch.clear();
    for (size_t i = 0; i < characters.size(); ++i) {
        uint32_t c = characters[i];
        if (c == 0) break;
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < characters.size() && characters[i + 1] >= 0xdc00 &&
            characters[i + 1] <= 0xdfff) {
            // Joins a surrogate pair into one code point: d83d de00 gives 10000 + (3d << 10) + 200
            // = 1f600, all in hex.
            c = 0x10000 + ((c - 0xd800) << 10) + (characters[i + 1] - 0xdc00);
            ++i;
        } else if (c >= 0xd800 && c <= 0xdfff) {
            c = 0xfffd;  // a lone surrogate
        }
        AppendUtf8(_scratch, c);
    }
    if (_scratch == _text) return;
    // The old text's storage becomes the next conversion buffer, so both are reused from call to
    // call.
    std::swap(_scratch, _text);
    ContentChanged();
}

std::shared_ptr<Font> Text::font() const {
    return _font ? _font : Font::Default();
}

void Text::SetFont(std::shared_ptr<Font> value) {
    if (value == _font) return;
    _font = std::move(value);
    ContentChanged();
}

void Text::SetFontSize(float value) {
    if (value == _fontSize) return;
    _fontSize = value;
    ContentChanged();
}

void Text::SetAlignment(TextAnchor value) {
    if (value == _alignment) return;
    _alignment = value;
    ContentChanged();
}

void Text::SetEnableWordWrapping(bool value) {
    if (value == _wrap) return;
    _wrap = value;
    ContentChanged();
}

void Text::SetLineSpacing(float value) {
    if (value == _lineSpacing) return;
    _lineSpacing = value;
    ContentChanged();
}

void Text::SetSupportRichText(bool value) {
    if (value == _richText) return;
    _richText = value;
    ContentChanged();
}

void Text::SetResizeTextForBestFit(bool value) {
    if (value == _bestFit) return;
    _bestFit = value;
    ContentChanged();
}

void Text::SetResizeTextMinMax(float minSize, float maxSize) {
    // Limits given in the wrong order are swapped, so the minimum never ends up above the maximum.
    if (maxSize < minSize) std::swap(minSize, maxSize);
    if (minSize == _minSize && maxSize == _maxSize) return;
    _minSize = minSize;
    _maxSize = maxSize;
    ContentChanged();
}

// Fills _codepoints and _styleOf in step, one entry for each shown character, with the second
// holding an index into _styles. LayOutIfNeeded relies on that pairing.
void Text::Parse() const {
    if (_parsed) return;
    _parsed = true;
    _visible.clear();
    _codepoints.clear();
    _styleOf.clear();
    // Style 0 is the plain one, used by text before the first tag.
    _styles.assign(1, Style{});
    _links.clear();

    std::vector<Color> colorStack;
    Style current;
    int currentStyle = 0;
    // Each accepted tag adds a new entry rather than editing the last, so characters already
    // recorded keep their look.
    auto styleChanged = [&] {
        _styles.push_back(current);
        currentStyle = static_cast<int>(_styles.size()) - 1;
    };
    auto appendLiteral = [&](std::string_view chunk) {
        for (uint32_t cp : Font::DecodeUtf8(chunk)) {
            _codepoints.push_back(cp);
            _styleOf.push_back(currentStyle);
            AppendUtf8(_visible, cp);
            // Characters inside a link also build up its visible text, without any tags nested in
            // it.
            if (current.link >= 0) AppendUtf8(_links[current.link].text, cp);
        }
    };
    // Applies a tag (the text between '<' and '>'); false when it is no tag we know.
    auto applyTag = [&](std::string_view tag) {
        const bool closing = !tag.empty() && tag.front() == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        const size_t eq = body.find('=');
        std::string_view name = body.substr(0, eq);
        std::string_view value =
            eq == std::string_view::npos ? std::string_view() : Unquote(body.substr(eq + 1));
        if (closing) {
            if (eq != std::string_view::npos) return false;
            if (EqualsNoCase(name, "color")) {
                // Colours nest through the stack: closing a blue tag inside a red one returns to
                // red, and closing the red one returns to the text's own colour. Bold, italic,
                // underline and links don't nest, so one closing tag ends them.
                if (!colorStack.empty()) colorStack.pop_back();
                current.hasColor = !colorStack.empty();
                if (current.hasColor) current.color = colorStack.back();
            } else if (EqualsNoCase(name, "link")) {
                current.link = -1;
            } else if (EqualsNoCase(name, "u")) {
                current.underline = false;
            } else if (EqualsNoCase(name, "b")) {
                current.bold = false;
            } else if (EqualsNoCase(name, "i")) {
                current.italic = false;
            } else {
                return false;
            }
            return true;
        }
        if (EqualsNoCase(name, "color") && eq != std::string_view::npos) {
            Color c;
            // A colour that can't be read rejects the tag, which is then shown as written.
            if (!Colors::Parse(value.data(), value.data() + value.size(), c)) return false;
            colorStack.push_back(c);
            current.color = c;
            current.hasColor = true;
        } else if (EqualsNoCase(name, "link") && eq != std::string_view::npos) {
            _links.push_back({std::string(value), std::string()});
            current.link = static_cast<int>(_links.size()) - 1;
        } else if (eq == std::string_view::npos && EqualsNoCase(name, "u")) {
            current.underline = true;
        } else if (eq == std::string_view::npos && EqualsNoCase(name, "b")) {
            current.bold = true;
        } else if (eq == std::string_view::npos && EqualsNoCase(name, "i")) {
            current.italic = true;
        } else {
            return false;
        }
        return true;
    };

    std::string_view s = _text;
    size_t literalStart = 0, i = 0;
    // With rich text off the loop is skipped and the final append takes the whole string as a
    // literal.
    while (_richText && i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = s.find('>', i + 1);
        if (close == std::string_view::npos) break;
        const size_t nextOpen = s.find('<', i + 1);
        // In "a < b <b>c</b>" the first '<' meets another before any '>', so it stays in the
        // pending literal. When there is no later '<', npos is the largest size and the test fails
        // as wanted.
        if (nextOpen < close) {  // "<" with another tag before its ">": a literal
            i = nextOpen;
            continue;
        }
        // The pending literal is flushed before the tag is applied, so it keeps the style in force
        // before the tag.
        appendLiteral(s.substr(literalStart, i - literalStart));
        if (applyTag(s.substr(i + 1, close - i - 1)))
            styleChanged();
        else
            appendLiteral(s.substr(i, close + 1 - i));  // unknown tag: shown as written
        literalStart = close + 1;
        i = close + 1;
    }
    // Adds what follows the last tag, including a '<' that is never closed.
    appendLiteral(s.substr(literalStart));
}

const std::string& Text::visibleText() const {
    Parse();
    return _visible;
}

const std::vector<TextLink>& Text::links() const {
    Parse();
    return _links;
}

Font* Text::FontForLayout() const {
    Font* f = font().get();
    if (!f) {
        // The flag is shared by all texts, so a missing font is logged once and not on every
        // layout.
        static bool warned = false;
        if (!warned) Debug::LogError("Text: no font to lay out with; texts show nothing");
        warned = true;
    }
    return f;
}

// Reuses the runs while the content revision, rectangle size, font and atlas epoch all match. The
// epoch matters because the glyphs hold atlas coordinates.
void Text::LayOutIfNeeded() const {
    RectTransform* rt = rectTransform();
    const Rect area = rt ? rt->rect() : Rect();
    Font* f = FontForLayout();
    if (_laidOutRevision == _contentRevision && _laidOutSize == area.size() && _laidOutFont == f &&
        (!f || _laidOutEpoch == f->AtlasEpoch())) {
        if (_laidOutColor != color) Recolor();
        return;
    }
    Parse();
    _laidOutRevision = _contentRevision;
    _laidOutSize = area.size();
    _laidOutFont = f;
    ++_layoutRevision;
    _runs.clear();
    _runStyles.clear();
    _sizeUsed = _fontSize;
    // Nothing to draw still counts as a finished layout: the key is stored, so the work isn't
    // repeated on each read.
    if (!f || _codepoints.empty()) {
        _laidOutEpoch = f ? f->AtlasEpoch() : -1;
        _laidOutColor = color;
        return;
    }

    const float maxWidth = _wrap ? area.width : std::numeric_limits<float>::infinity();
    Font::Layout layout;
    if (_bestFit) {
        // The largest whole size that fits; sizes grow monotonically, so a binary search finds it.
        int lo = std::max(1, static_cast<int>(std::ceil(_minSize)));
        // Limits are rounded inward to whole sizes of at least 1: 10.5 to 20.7 searches 11 to 20.
        int hi = std::max(lo, static_cast<int>(std::floor(_maxSize)));
        auto fits = [&](int size) {
            glm::vec2 s = f->Measure(_visible, static_cast<float>(size), maxWidth, _wrap, _lineSpacing);
            return s.x <= area.width + 0.01f && s.y <= area.height + 0.01f;
        };
        // The smallest size stands when none fits. From 10 to 40 with 27 the largest that fits,
        // the search tries 25, 33, 29, 27 and 28, and keeps 27.
        int best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        _sizeUsed = static_cast<float>(best);
    }
    layout = f->LayOut(_visible, _sizeUsed, maxWidth, _wrap, _lineSpacing);
    // Read after LayOut, so an epoch change during that call doesn't make this fresh layout look
    // stale.
    _laidOutEpoch = f->AtlasEpoch();

    const float fx = AnchorFractionX(_alignment);
    const float fy = AnchorFractionFromTop(_alignment);
    // Local y points up. With a height of 100, a text of 40 and a fraction of 0.5, the first line
    // starts 30 below the top edge.
    const float top = area.yMax() - (area.height - layout.Size.y) * fy;

    // Walk the characters beside the glyphs: lines skip '\r', and end at a '\n' or at the
    // space a wrap dropped.
    size_t cursor = 0;
    auto skipCarriageReturns = [&] {
        while (cursor < _codepoints.size() && _codepoints[cursor] == '\r') ++cursor;
    };
    for (size_t li = 0; li < layout.Lines.size(); ++li) {
        const Font::Line& line = layout.Lines[li];
        // Each line is aligned on its own: a width of 60 in 100 at fraction 0.5 starts 20 in from
        // the left.
        const float x0 = area.x + (area.width - line.Width) * fx;
        const float lineTop = top - layout.LineHeight * static_cast<float>(li);
        const float baseY = lineTop - layout.Ascent;
        TextRun* run = nullptr;
        int runStyle = -1;
        for (size_t g = 0; g < line.Glyphs.size(); ++g) {
            skipCarriageReturns();
            // The fallbacks keep both lookups in range if there are more glyphs than characters.
            const uint32_t cp = cursor < _codepoints.size() ? _codepoints[cursor] : 0xfffd;
            const int styleIndex = cursor < _styleOf.size() ? _styleOf[cursor] : 0;
            ++cursor;
            const Style& style = _styles[styleIndex];
            // A run starts with each line and at each change of style, so a link or colour that
            // wraps gets one run per line.
            if (!run || styleIndex != runStyle) {
                TextRun next;
                next.fontSize = _sizeUsed;
                next.line = static_cast<int>(li);
                next.linkIndex = style.link;
                next.underline = style.underline;
                next.bold = style.bold;
                next.italic = style.italic;
                next.baseline = {x0 + line.Pens[g].x, baseY};
                next.rect = Rect(x0 + line.Pens[g].x, lineTop - layout.LineHeight, 0.0f, layout.LineHeight);
                _runs.push_back(std::move(next));
                _runStyles.push_back(styleIndex);
                // The pointer is taken again after each push_back, which may move the runs in
                // memory.
                run = &_runs.back();
                runStyle = styleIndex;
            }
            AppendUtf8(run->text, cp);
            const Font::Glyph& glyph = line.Glyphs[g];
            const glm::vec2 pen{x0 + line.Pens[g].x, baseY};
            // The glyph's box is relative to the pen, so the pen position is added to place it in
            // local space.
            run->glyphs.push_back(
                {{pen.x + glyph.Rect.x, pen.y + glyph.Rect.y, glyph.Rect.z, glyph.Rect.w}, glyph.Uv});
            // The run reaches the next pen, or the glyph's own end at the end of the line.
            const float end = g + 1 < line.Glyphs.size()
                                  ? x0 + line.Pens[g + 1].x
                                  : std::max(pen.x + glyph.Rect.x + glyph.Rect.z, x0 + line.Width);
            run->rect.width = std::max(run->rect.width, end - run->rect.x);
        }
        skipCarriageReturns();
        // Takes just one separator, so in "a\n\nb" the second newline is left for the empty line
        // between them.
        if (cursor < _codepoints.size() && (_codepoints[cursor] == '\n' || _codepoints[cursor] == ' '))
            ++cursor;
    }
    // The runs were built without their final colours, which are filled in here.
    Recolor();
}

// Touches only colours, leaving glyphs and the layout revision as they are. A tag's colour keeps
// its own red, green and blue, while its alpha is scaled: 0.8 under a text alpha of 0.5 gives 0.4.
void Text::Recolor() const {
    _laidOutColor = color;
    for (size_t i = 0; i < _runs.size(); ++i) {
        const Style& style = _styles[_runStyles[i]];
        _runs[i].color = style.hasColor
                             ? Color(style.color.r, style.color.g, style.color.b, style.color.a * color.a)
                             : color;
    }
}

const std::vector<TextRun>& Text::runs() const {
    LayOutIfNeeded();
    return _runs;
}

float Text::fontSizeUsed() const {
    LayOutIfNeeded();
    return _sizeUsed;
}

// Lays out first, so the number returned already counts any pending change.
unsigned Text::layoutRevision() const {
    LayOutIfNeeded();
    return _layoutRevision;
}

bool Text::ClipRect(Rect& out) const {
    return RectMask2D::ClipRectFor(gameObject(), out);
}

// Brings the point into local space, where the run boxes are, and returns the first linked run
// that contains it. A link wrapped over two lines can be hit on either.
int Text::FindIntersectingLink(glm::vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return -1;
    const glm::vec3 local = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    for (const TextRun& run : runs())
        if (run.linkIndex >= 0 && run.rect.Contains({local.x, local.y})) return run.linkIndex;
    return -1;
}

std::string Text::FindIntersectingLinkId(glm::vec2 screenPoint) const {
    const int index = FindIntersectingLink(screenPoint);
    // The index came from runs(), which has parsed the text, so _links is up to date here.
    return index >= 0 ? _links[index].id : std::string();
}

// Measured without wrapping and at the set font size, so neither the rectangle nor best fit
// affects it.
float Text::preferredWidth() const {
    if (_preferredRevision != _contentRevision) {
        Parse();
        Font* f = FontForLayout();
        _preferredWidth =
            f && !_codepoints.empty()
                ? f->Measure(_visible, _fontSize, std::numeric_limits<float>::infinity(), false, _lineSpacing)
                      .x
                : 0.0f;
        _preferredRevision = _contentRevision;
    }
    return _preferredWidth;
}

// Wrapped height depends on the width, so the cache also remembers the width it was measured at.
// Without wrapping that width is infinity, which compares equal to itself, so resizing the
// rectangle doesn't measure again.
float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    const float width = _wrap && rt ? rt->rect().width : std::numeric_limits<float>::infinity();
    if (_preferredHeightRevision != _contentRevision || _preferredHeightFor != width) {
        Parse();
        Font* f = FontForLayout();
        _preferredHeight =
            f && !_codepoints.empty() ? f->Measure(_visible, _fontSize, width, _wrap, _lineSpacing).y : 0.0f;
        _preferredHeightRevision = _contentRevision;
        _preferredHeightFor = width;
    }
    return _preferredHeight;
}

void Text::RegisterType(TypeRegistry& registry) {
    constexpr auto Hidden = MemberFlags::NonPublic | MemberFlags::Serialized;

    // The fields are registered as plain members, so loading goes past the setters; the callback
    // at the end marks the content as changed in their place.
    registry.Class<Text>("Engine.Text")
        .AddableComponent()
        .Base<Graphic>()
        .Field("text", &Text::_text, Hidden)
        .Field("fontSize", &Text::_fontSize, Hidden)
        .Field("alignment", &Text::_alignment, Hidden)
        .Field("enableWordWrapping", &Text::_wrap, Hidden)
        .Field("lineSpacing", &Text::_lineSpacing, Hidden)
        .Field("supportRichText", &Text::_richText, Hidden)
        .Field("resizeTextForBestFit", &Text::_bestFit, Hidden)
        .Field("resizeTextMinSize", &Text::_minSize, Hidden)
        .Field("resizeTextMaxSize", &Text::_maxSize, Hidden)
        .OnAfterDeserialize(&Text::ContentChanged);
}

}  // namespace Engine
