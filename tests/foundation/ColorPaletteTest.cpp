/*
 * Tests a palette that paints shared materials from named saves, each save holding parallel lists
 * of material names and colors. The fixture builds a small palette, and the tests apply saves by
 * index or name, then read the colors back from the materials. Others change the set of materials
 * or saves and check that the lists and the selected index stay in step. The last test starts from
 * a palette without saves, to show what validation fills in and repairs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/render/Material.h"
#include "foundation/palette/ColorPaletteScriptable.h"

using namespace Zarvex::Palette;
using Engine::Color;

namespace {

const Color Red{1.0f, 0.0f, 0.0f, 1.0f};
const Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
const Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

// Two materials ("Bg", "Text") and three saves: "Day" lists both, "Night" only "Text", "Dusk" both.
class ColorPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The materials come first because a save created without a list of names takes those the
        // palette has at that moment. "Night" is pushed in directly so that it can leave out "Bg".
        palette.AddMaterial("Bg", bg);
        palette.AddMaterial("Text", text);
        palette.CreateSave("Day", Red);
        palette.saves.push_back(ColorPaletteSave{"Night", {"Text"}, {Blue}});
        palette.CreateSave("Dusk", Grey, std::vector<std::string>{"Text", "Bg", "Text"});
    }
    std::shared_ptr<Engine::Material> bg =
        std::make_shared<Engine::Material>(Engine::MaterialShader::Unlit, "Bg");
    std::shared_ptr<Engine::Material> text =
        std::make_shared<Engine::Material>(Engine::MaterialShader::Unlit, "Text");
    ColorPaletteScriptable palette;
};

TEST_F(ColorPaletteTest, ApplyingASavePaintsItsMaterialsAndWhiteForThoseItLacks) {
    EXPECT_TRUE(palette.ApplySave(0));
    EXPECT_EQ(bg->Color(), Red);
    EXPECT_EQ(text->Color(), Red);

    EXPECT_TRUE(palette.ApplySave(std::string("Night")));
    // "Night" has no entry for "Bg", so the red from the previous save is replaced by white and
    // does not linger.
    EXPECT_EQ(bg->Color(), Engine::Colors::White);
    EXPECT_EQ(text->Color(), Blue);
    EXPECT_EQ(palette.selectedSave, 0) << "by name leaves the selection";
    EXPECT_FALSE(palette.ApplySave(std::string("Nope")));

    EXPECT_TRUE(palette.ApplySave(2));
    EXPECT_EQ(palette.selectedSave, 2);
    EXPECT_EQ(palette.saves[2].materialNames, (std::vector<std::string>{"Text", "Bg"}))
        << "a name listed twice is kept once";
    EXPECT_EQ(bg->Color(), Grey);

    Engine::LogCapture logs;
    // The saves have indexes 0 to 2, so 3 is refused with an error and the selection stays where
    // it was.
    EXPECT_FALSE(palette.ApplySave(3));
    EXPECT_EQ(palette.selectedSave, 2);
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "no save at index 3"), 1);
}

TEST_F(ColorPaletteTest, MissingMaterialIsReportedAndTheOthersArePainted) {
    // The name stays in the list while its material is gone. This counts as a plain log line and
    // not an error, and applying the save still succeeds.
    palette.materials[0] = nullptr;
    Engine::LogCapture logs;
    EXPECT_TRUE(palette.ApplySave(1));
    EXPECT_EQ(logs.Messages(Engine::LogType::Log),
              (std::vector<std::string>{"Color Palette: Material `Bg` is null, can't apply color."}));
    EXPECT_EQ(text->Color(), Blue);
}

TEST_F(ColorPaletteTest, MaterialsComeAndGoInEverySave) {
    auto extra = std::make_shared<Engine::Material>();
    EXPECT_FALSE(palette.AddMaterial("Bg", extra));
    EXPECT_EQ(palette.materials.size(), 2u);
    EXPECT_TRUE(palette.AddMaterial("Glow", extra));
    // A new material is appended to each save in white, which keeps the name and color lists
    // equally long.
    for (const ColorPaletteSave& save : palette.saves) {
        ASSERT_EQ(save.materialNames.back(), "Glow") << save.name;
        EXPECT_EQ(save.materialColors.back(), Engine::Colors::White);
    }
    EXPECT_EQ(palette.GetMaterial("Glow"), extra);

    EXPECT_TRUE(palette.RemoveMaterial("Bg"));
    EXPECT_FALSE(palette.RemoveMaterial("Bg"));
    EXPECT_EQ(palette.materialNames, (std::vector<std::string>{"Text", "Glow"}));
    // Removing "Bg" moves "Text" from index 1 to 0, so indexes held from before a removal no
    // longer fit.
    EXPECT_EQ(palette.GetMaterial(0), text);
    EXPECT_EQ(palette.saves[2].materialNames, (std::vector<std::string>{"Text", "Glow"}));
    // "Dusk" listed "Text" before "Bg", so the color at index 1 had to go with the name. Grey
    // stays with "Text" and white with "Glow".
    EXPECT_EQ(palette.saves[2].materialColors, (std::vector<Color>{Grey, Engine::Colors::White}));

    Engine::LogCapture logs;
    EXPECT_EQ(palette.GetMaterial("Bg"), nullptr);
    EXPECT_EQ(palette.GetMaterial(5), nullptr);
    // One error for the unknown name and one for the index out of range.
    EXPECT_EQ(logs.Count(Engine::LogType::Error), 2);
}

TEST_F(ColorPaletteTest, DuplicateAndDeleteMoveTheCurrentSave) {
    palette.ApplySave(1);
    EXPECT_TRUE(palette.DuplicateCurrentSave("Night copy"));
    // The copy is appended after the three existing saves and becomes the selected one.
    EXPECT_EQ(palette.selectedSave, 3);
    palette.saves[3].materialColors[0] = Red;
    EXPECT_EQ(palette.saves[1].materialColors[0], Blue) << "the copy has its own lists";

    palette.selectedSave = 2;
    EXPECT_TRUE(palette.DeleteCurrentSave());
    // Deleting index 2 puts the selection back to the first save, and the copy moves down from 3
    // to 2.
    EXPECT_EQ(palette.selectedSave, 0);
    ASSERT_EQ(palette.saves.size(), 3u);
    EXPECT_EQ(palette.saves[2].name, "Night copy");
}

TEST(ColorPaletteValidationTest, EmptyPaletteGetsAWhiteSaveAndBadSelectionsAreRepaired) {
    ColorPaletteScriptable palette;
    auto mat = std::make_shared<Engine::Material>();
    mat->SetColor(Red);
    palette.materialNames = {"Only"};
    palette.materials = {mat};
    // There are no saves yet, so asking for the current one creates "White" from the palette's
    // material names. The returned pointer is into the palette's own data.
    ColorPaletteSave* save = palette.GetCurrentSave();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->name, "White");
    EXPECT_EQ(save->materialNames, (std::vector<std::string>{"Only"}));
    EXPECT_EQ(mat->Color(), Red) << "a valid selection is not applied";

    // Index 7 does not exist. The repair selects save 0 and, unlike the call above, also applies
    // it, so the red material turns white.
    palette.selectedSave = 7;
    palette.OnValidate();
    EXPECT_EQ(palette.selectedSave, 0);
    EXPECT_EQ(mat->Color(), Engine::Colors::White);
}

}  // namespace
