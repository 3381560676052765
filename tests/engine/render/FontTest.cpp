/*
 * Checks font loading, UTF-8 decoding, line layout and the glyph atlas. Measure and LayOut are
 * tested against each other and against ratios rather than fixed widths, so the results hold for
 * whichever default font is found. The tests that need that font use the fixture and are skipped
 * without it; decoding and failed loading are plain tests that run anyway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/render/FontAtlasTexture.h"
#include "engine/ui/Font.h"

using namespace Engine;

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Printing is turned off before the load, so a missing font ends in a skip without
        // messages on stderr.
        Debug::SetPrintToStderr(false);
        font = Font::Default();
        if (!font) GTEST_SKIP() << Font::DefaultPath << " is not installed";
    }
    std::shared_ptr<Font> font;
};

TEST(FontUtf8, DecodesAndReplacesInvalidBytes) {
    // An invalid sequence gives one U+FFFD for each of its bytes: the cut-off \xe2\x9c gives two
    // and the encoded surrogate three. The literal with \x80 is split because a "b" directly after
    // it would be read as another hex digit.
    struct Case {
        const char* what;
        std::string text;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two bytes", "\xc3\xa9", {0xe9}},
        {"three bytes", "\xe2\x9c\x93", {0x2713}},
        {"four bytes", "\xf0\x9f\x8f\x83", {0x1f3c3}},
        {"lone continuation",
         "a\x80"
         "b",
         {'a', 0xfffd, 'b'}},
        {"cut short at the end", "a\xe2\x9c", {'a', 0xfffd, 0xfffd}},
        {"overlong", "\xc0\xaf", {0xfffd, 0xfffd}},
        {"surrogate", "\xed\xa0\x80", {0xfffd, 0xfffd, 0xfffd}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.text), c.expected) << c.what;
}

TEST_F(FontTest, MeasuresLinesAndGrowsWithSize) {
    const glm::vec2 one = font->Measure("Race", 20);
    const glm::vec2 two = font->Measure("Race\nRace", 20);
    const glm::vec2 big = font->Measure("Race", 40);
    EXPECT_GT(one.x, 20.0f);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_NEAR(big.x, 2 * one.x, 2.0f);
    // The last argument is the line spacing; it scales the height of even a single line.
    EXPECT_FLOAT_EQ(font->Measure("Race", 20, INFINITY, false, 1.5f).y, 1.5f * one.y);
    EXPECT_EQ(font->Measure("", 20).x, 0.0f);
}

TEST_F(FontTest, WrapsAtSpacesToFitTheWidth) {
    // At one and a half words wide, one word fits and two don't, so three words need three lines.
    // Taking the width from the font itself keeps this true for other fonts.
    const float word = font->Measure("running", 20).x;
    const auto layout = font->LayOut("running running running", 20, word * 1.5f, /*wrap=*/true);
    ASSERT_EQ(layout.Lines.size(), 3u);
    for (const auto& line : layout.Lines) {
        EXPECT_NEAR(line.Width, word, 0.5f);
        EXPECT_NEAR(line.Pens.front().x, 0.0f, 1e-4f) << "each line starts at its left";
    }
    EXPECT_EQ(font->LayOut("running running running", 20, word * 1.5f, false).Lines.size(), 1u);
    // A word longer than the width stays whole on its line.
    EXPECT_EQ(font->LayOut("running", 20, word / 2, true).Lines.size(), 1u);
}

TEST_F(FontTest, GlyphsLandInTheAtlasAsCoverage) {
    const auto layout = font->LayOut("W", 32);
    ASSERT_EQ(layout.Lines.size(), 1u);
    ASSERT_EQ(layout.Lines[0].Glyphs.size(), 1u);
    const Font::Glyph glyph = layout.Lines[0].Glyphs[0];
    // Rect holds position and size, so z and w are the glyph's width and height in pixels, and
    // Uv.z is its width in the atlas.
    EXPECT_GT(glyph.Rect.z, 10.0f);
    EXPECT_GT(glyph.Rect.w, 10.0f);
    EXPECT_GE(glyph.Rect.y, -1.0f) << "W sits on the baseline";
    EXPECT_GT(glyph.Uv.z, 0.0f);
    EXPECT_EQ(FontAtlasTexture::Of(font)->Width(), Font::AtlasSize);
}

TEST(FontLoad, MissingOrBrokenFilesGiveNull) {
    Debug::SetPrintToStderr(false);
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    const auto path = std::filesystem::temp_directory_path() / "travor-not-a-font.ttf";
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before Load opens it.
    std::ofstream(path) << "this is not a font";
    EXPECT_EQ(Font::Load(path.string()), nullptr);
    std::filesystem::remove(path);
}
