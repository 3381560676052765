/*
 * Checks the UI text component through what it reports: visible text, laid-out runs, links, the
 * font size used and the preferred size. A test puts a Text on the fixture's canvas, changes it
 * through setters or its rectangle, and reads the result back, sometimes again after a further
 * change to see whether the layout followed or was kept. Expected sizes come from a second,
 * unwrapped Text instead of fixed numbers, so those checks don't depend on one font's metrics.
 * Without a default font the tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;

class UiTextTest : public UiFixture {
protected:
    // The base SetUp runs first because the tests build on its canvas. Skipping here, and not in a
    // helper, keeps the test body from running, so no test goes on to measure text without a font.
    void SetUp() override {
        UiFixture::SetUp();
        if (!Text().font()) GTEST_SKIP() << "the default font is not installed";
    }
    // A text of `size` centred at `center` on the canvas.
    Text* MakeText(const std::string& content, glm::vec2 size = {400.0f, 200.0f},
                   glm::vec2 center = {540.0f, 960.0f}) {
        auto* rt = MakeRect("Text", root(), size, center);
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->SetFontSize(32.0f);
        text->SetText(content);
        return text;
    }
    // Spaces at which a line was broken are not part of a run, so the result can lack spaces that
    // the visible text has. Callers must allow for that when they compare.
    static std::string Joined(const Text& text) {
        std::string all;
        for (const TextRun& run : text.runs()) all += run.text;
        return all;
    }
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per code
    // point in valid text: "caf\xc3\xa9" has five bytes and counts 4.
    static size_t CodepointCount(const std::string& utf8) {
        return static_cast<size_t>(
            std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xc0) != 0x80; }));
    }
    // What a plain text of `content` measures at `size`, unwrapped.
    glm::vec2 Measure(const std::string& content, float size) {
        // The huge rectangle and the disabled wrapping leave just the explicit line breaks. The
        // probe is a real object on the same canvas, so it is switched off after measuring and
        // does not stay visible beside the text under test.
        Text* probe = MakeText(content, {10000.0f, 10000.0f});
        probe->SetFontSize(size);
        probe->SetEnableWordWrapping(false);
        glm::vec2 s = probe->PreferredSize();
        probe->gameObject()->SetActive(false);
        return s;
    }
    // Run rectangles are in the text's local space. The canvas covers the screen in pixels, so the
    // x and y of the transformed point can be used directly as a screen point.
    static glm::vec2 ScreenCenterOf(const Text& text, const TextRun& run) {
        glm::vec3 p = text.rectTransform()->TransformPoint({run.rect.center().x, run.rect.center().y, 0.0f});
        return {p.x, p.y};
    }
};

TEST_F(UiTextTest, TagsStyleTheTextAndUnknownOnesShowAsWritten) {
    struct Case {
        std::string source;
        bool rich;
        std::string visible;
    };
    // A tag that is not known, or whose value can't be read, stays in the visible text. In the
    // "#nothex" case the opening tag is shown but its closing tag is still removed. A tag without
    // its ">" is plain text, as is every tag when rich text is off, and the invalid byte \xff
    // turns into U+FFFD (\xef\xbf\xbd).
    const std::vector<Case> cases = {
        {"<color=#FF0000>red</color> plain", true, "red plain"},
        {"<color=#00FF0080>half</color>", true, "half"},
        {"<color=yellow>named</color>", true, "named"},
        {"<color=\"#0000FF\">quoted</color>", true, "quoted"},
        {"<u><link=\"terms\">Terms</link></u>", true, "Terms"},
        {"<b>bold</b> <i>it</i>", true, "bold it"},
        {"<size=40>big</size>", true, "<size=40>big</size>"},
        {"<color=#nothex>x</color>", true, "<color=#nothex>x"},
        {"a < b <color=red>c</color>", true, "a < b c"},
        {"open <color=red", true, "open <color=red"},
        {"<color=#FF0000>red</color>", false, "<color=#FF0000>red</color>"},
        {"caf\xc3\xa9 \xff!", true, "caf\xc3\xa9 \xef\xbf\xbd!"},
    };
    // One Text serves all cases, so each case must set the rich text switch again and not rely on
    // what the case before it left.
    Text* text = MakeText("");
    for (const Case& c : cases) {
        text->SetSupportRichText(c.rich);
        text->SetText(c.source);
        EXPECT_EQ(text->visibleText(), c.visible) << c.source;
        // The runs are compared without spaces because a case that wraps loses the spaces at its
        // line breaks; the exact spacing is already checked through visibleText().
        std::string withoutSpaces = c.visible;
        std::erase(withoutSpaces, ' ');
        std::string shown = Joined(*text);
        std::erase(shown, ' ');
        EXPECT_EQ(shown, withoutSpaces) << c.source;
    }
}

TEST_F(UiTextTest, RunsCarryTagColoursLinksAndTheTextsOwnColour) {
    Text* text =
        MakeText("Read <color=#FF000080>the <link=\"terms\">terms</link></color> now", {900.0f, 100.0f});
    // Half alpha on the text itself shows how the two colours combine: a run without a tag takes
    // this colour whole, while a tagged run takes the tag's RGB and multiplies the alphas, here
    // 128/255 * 0.5, about 0.25.
    text->color = Color(0.0f, 0.0f, 1.0f, 0.5f);
    const auto& runs = text->runs();
    // The rectangle is wide enough for one line, so the splits come from style alone: before the
    // colour tag, at the start of the link inside it, and where both end.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Read ");
    EXPECT_EQ(runs[0].color, text->color);
    EXPECT_EQ(runs[1].text, "the ");
    const float tagAlpha = 128.0f / 255.0f;
    EXPECT_EQ(runs[1].color, Color(1.0f, 0.0f, 0.0f, tagAlpha * 0.5f));  // the tag's alpha times the text's
    EXPECT_EQ(runs[2].text, "terms");
    EXPECT_EQ(runs[2].linkIndex, 0);
    EXPECT_EQ(runs[2].color, runs[1].color);
    EXPECT_EQ(runs[3].text, " now");
    EXPECT_EQ(runs[3].linkIndex, -1);
    ASSERT_EQ(text->links().size(), 1u);
    EXPECT_EQ(text->links()[0].id, "terms");
    EXPECT_EQ(text->links()[0].text, "terms");
    // Glyphs and code points must match one to one, spaces included, as long as a run's text is
    // what its glyphs show.
    for (const TextRun& run : runs) EXPECT_EQ(run.glyphs.size(), CodepointCount(run.text)) << run.text;

    // A colour change recolours without laying out again.
    const unsigned revision = text->layoutRevision();
    text->color = Colors::White;
    // The runs are read before the revision is compared, so a layout put off until the next read
    // would be noticed too.
    EXPECT_EQ(text->runs()[0].color, Colors::White);
    EXPECT_EQ(text->runs()[1].color, Color(1.0f, 0.0f, 0.0f, tagAlpha));
    EXPECT_EQ(text->layoutRevision(), revision);
}

TEST_F(UiTextTest, AlignmentPlacesLinesInTheRectangle) {
    Text* text = MakeText("one\nlonger line", {600.0f, 300.0f});
    const Rect area = text->rectTransform()->rect();
    // The factors say which share of the free space lies left of a line and above the block: 0
    // puts all of it on the far side, 0.5 splits it, 1 puts all of it before the text.
    struct Case {
        TextAnchor anchor;
        float fx, fyFromTop;
    };
    for (const Case& c : std::vector<Case>{{TextAnchor::UpperLeft, 0.0f, 0.0f},
                                           {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           {TextAnchor::LowerRight, 1.0f, 1.0f}}) {
        text->SetAlignment(c.anchor);
        const auto& runs = text->runs();
        ASSERT_EQ(runs.size(), 2u);
        const float lineHeight = runs[0].rect.height;
        // Both lines are taken to be equally high. For MiddleCenter in the 300-high rectangle the
        // block's top is then (300 - block) * 0.5 below the upper edge; y grows upwards, hence the
        // subtraction from yMax.
        const float block = 2.0f * lineHeight;
        EXPECT_NEAR(runs[0].rect.yMax(), area.yMax() - (area.height - block) * c.fyFromTop, 0.01f);
        EXPECT_NEAR(runs[1].rect.yMax(), runs[0].rect.yMin(), 0.01f);
        // Each line is aligned by its own width, not by that of the longest line, so "one" and
        // "longer line" start at different x unless the text is left-aligned.
        for (const TextRun& run : runs) {
            const float lineWidth = run.rect.width;
            EXPECT_NEAR(run.rect.x, area.x + (area.width - lineWidth) * c.fx, 1.0f) << run.text;
        }
    }
}

TEST_F(UiTextTest, WrappingBreaksAtSpacesWithinTheWidthAndLineSpacingSpreadsLines) {
    const std::string words = "the quick brown fox jumps over the lazy dog";
    Text* text = MakeText(words, {220.0f, 600.0f});
    const auto& wrapped = text->runs();
    ASSERT_GT(wrapped.size(), 2u);
    std::string rejoined;
    for (size_t i = 0; i < wrapped.size(); ++i) {
        // Without tags there is one run for each line, so the run's index must equal its line
        // number.
        EXPECT_EQ(wrapped[i].line, static_cast<int>(i));
        // A glyph's rect holds x, y, width and height, so x + z is its right edge. It is made
        // relative to the rectangle's left edge before the comparison with the width.
        const TextGlyph& last = wrapped[i].glyphs.back();
        EXPECT_LE(last.rect.x + last.rect.z - text->rectTransform()->rect().x, 220.0f + 0.01f)
            << wrapped[i].text;
        rejoined += (i ? " " : "") + wrapped[i].text;
    }
    EXPECT_EQ(rejoined, words);  // only the breaking spaces are gone
    // The height is noted before the spacing changes, to have the initial value that the doubled
    // spacing is compared with.
    const float single = wrapped[0].rect.height;

    text->SetLineSpacing(2.0f);
    EXPECT_NEAR(text->runs()[0].rect.height, 2.0f * single, 0.5f);

    text->SetEnableWordWrapping(false);
    ASSERT_EQ(text->runs().size(), 1u);
    // With wrapping off the line may run past the 220 of the rectangle; it is neither cut nor
    // shrunk.
    EXPECT_GT(text->runs()[0].rect.width, 220.0f);
}

TEST_F(UiTextTest, BestFitPicksTheLargestWholeSizeThatFits) {
    Text* text = MakeText("Fit me", {300.0f, 80.0f});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinMax(10.0f, 200.0f);
    const float best = text->fontSizeUsed();
    EXPECT_EQ(best, std::floor(best));
    // Measures with a separate plain text, so the chosen size is checked independently of the
    // best-fit search. The 0.01 leaves room for float rounding at the edges.
    auto fits = [&](float size) {
        glm::vec2 s = Measure("Fit me", size);
        return s.x <= 300.01f && s.y <= 80.01f;
    };
    // Both checks are needed: the first alone would accept a size that is too small, the second
    // alone one that is too large.
    EXPECT_TRUE(fits(best));
    EXPECT_FALSE(fits(best + 1.0f));
    for (const TextRun& run : text->runs()) EXPECT_EQ(run.fontSize, best);

    // Nothing fits: the minimum size.
    text->SetText(std::string(400, 'W'));
    EXPECT_EQ(text->fontSizeUsed(), 10.0f);
    // A larger rectangle lays out again without any setter.
    text->SetText("Fit me");
    text->rectTransform()->SetSizeDelta({600.0f, 160.0f});
    // The change of the rectangle must be noticed when the size is read, since nothing tells the
    // text about it here. Both sides of the rectangle doubled, so a larger size than before has to
    // fit.
    EXPECT_GT(text->fontSizeUsed(), best);
}

TEST_F(UiTextTest, LinkHitTestFindsTheLinkUnderTheScreenPoint) {
    Text* text = MakeText(
        "Read the <u><link=\"terms\">Terms</link></u> and <link=\"privacy\">the full Privacy Policy</link>.",
        {200.0f, 400.0f});
    // Groups the runs by link id, with "" for runs outside a link. The map keeps pointers into the
    // text's run list, so nothing that rebuilds that list may happen while they are in use; the
    // later move and scale rely on this.
    std::map<std::string, std::vector<const TextRun*>> byId;
    for (const TextRun& run : text->runs())
        byId[run.linkIndex >= 0 ? text->links()[run.linkIndex].id : ""].push_back(&run);
    ASSERT_EQ(byId["terms"].size(), 1u);
    EXPECT_TRUE(byId["terms"][0]->underline);
    ASSERT_GE(byId["privacy"].size(), 2u) << "the long link wraps onto more lines";
    // This covers the plain runs as well: at their centres the hit test must give the empty id,
    // not the nearest link.
    for (const auto& [id, runs] : byId)
        for (const TextRun* run : runs)
            EXPECT_EQ(text->FindIntersectingLinkId(ScreenCenterOf(*text, *run)), id) << run->text;
    // The text spans x 440 to 640 and y 760 to 1160 on the screen, so this point lies far outside
    // it.
    EXPECT_EQ(text->FindIntersectingLink({10.0f, 10.0f}), -1);

    // Moved and scaled, the hit test still follows the screen.
    text->rectTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    text->rectTransform()->SetAnchoredPosition({300.0f, 500.0f});
    // ScreenCenterOf goes through the transform again, so the point tested is where the run lies
    // after the change, while its local rectangle is the same.
    EXPECT_EQ(text->FindIntersectingLinkId(ScreenCenterOf(*text, *byId["terms"][0])), "terms");
}

TEST_F(UiTextTest, CharacterBufferEndsAtTheFirstZero) {
    Text* text = MakeText("");
    struct Case {
        std::u16string buffer;
        std::string shown;
    };
    // Buffers with a zero inside need an explicit length, as a plain literal would already end at
    // the zero: 5 + 1 + 7 = 13 units for the first. A surrogate pair becomes one four-byte UTF-8
    // sequence, and a lone surrogate becomes U+FFFD without swallowing the "x" after it.
    const std::vector<Case> cases = {
        {std::u16string(u"12:05\0garbage", 13), "12:05"},
        {u"no end", "no end"},
        {std::u16string(u"\0rest", 5), ""},
        {u"\u00e9\U0001F600", "\xc3\xa9\xf0\x9f\x98\x80"},
        {std::u16string(1, static_cast<char16_t>(0xd800)) + u"x", "\xef\xbf\xbdx"},
    };
    for (const Case& c : cases) {
        text->SetCharArray(c.buffer);
        EXPECT_EQ(text->text(), c.shown);
    }
    text->SetCharArray(u"59");
    const unsigned revision = text->layoutRevision();
    // Builds "59", a zero and leftover characters: a different buffer with the same visible text,
    // as when a longer text was in it before.
    std::u16string same = u"59";
    same.push_back(0);
    same += u"old";
    text->SetCharArray(same);
    EXPECT_EQ(text->layoutRevision(), revision) << "the same visible text lays out nothing";
}

TEST_F(UiTextTest, PreferredSizeDrivesAFitterAndFollowsTheWrapWidth) {
    Text* text = MakeText("a few words to measure", {200.0f, 10.0f});
    auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // With only the vertical fit set, the width stays 200 and the height becomes that of the
    // wrapped text. More than 1.5 line heights means that it took at least two lines.
    fitter->Fit();
    const float wrappedHeight = text->rectTransform()->rect().height;
    const glm::vec2 oneLine = Measure(text->text(), 32.0f);
    EXPECT_GT(wrappedHeight, oneLine.y * 1.5f);
    EXPECT_FLOAT_EQ(wrappedHeight, text->preferredHeight());

    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // One pass may still take the height from the old, wrapped width, so a second pass is needed
    // before both sides match the single line.
    fitter->Fit();
    fitter->Fit();  // the height follows the new width
    EXPECT_FLOAT_EQ(text->rectTransform()->rect().width, oneLine.x);
    EXPECT_FLOAT_EQ(text->rectTransform()->rect().height, oneLine.y);
    EXPECT_EQ(text->runs().size(), 1u);
}
