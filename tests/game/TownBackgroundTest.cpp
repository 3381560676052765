/*
 * Checks how BackgroundController picks a town and applies its palette to the fog, sky and
 * building materials, either at once or blended over time. The fixture builds a scene from JSON
 * and loads the same materials and palettes by path, so the tests can compare what the controller
 * wrote with the palette it should have used. The index rules are tested as static functions
 * without a scene, and each scene test calls Init before it sets or switches a town.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "game/camera/BackgroundController.h"
#include "game/camera/ColorPalette.h"
#include "tests/game/RunnerFixture.h"

namespace {

using Game::BackgroundController;
using Game::ColorPalette;

// Six towns from the shipped palettes, each with a background and a foreground object, the
// two track roots and the shared sky, vertical-fog and building materials.
class TownBackground : public Tests::RunnerWorld {
protected:
    void SetUp() override {
        // The scene text names Engine.Button, so the UI types have to be registered before Build
        // reads it.
        Engine::RegisterUiTypes(Engine::TypeRegistry::Main());
        RunnerWorld::SetUp();
        Engine::RenderSettings::Reset();
        std::string palettes, backs, fronts;
        // The prefix puts a comma before each entry except the first, because JSON allows no
        // trailing comma. The object list below can end in one, as fixed objects follow it.
        for (int i = 0; i < 6; ++i) {
            const std::string n = std::to_string(i);
            palettes += std::string(i ? "," : "") + R"({"asset": "Palettes/Town)" + n + "\"}";
            backs += std::string(i ? "," : "") + R"({"ref": "bg)" + n + "\"}";
            fronts += std::string(i ? "," : "") + R"({"ref": "fg)" + n + "\"}";
        }
        std::string objects;
        for (int i = 0; i < 6; ++i) {
            const std::string n = std::to_string(i);
            objects += R"({"id": "bg)" + n + R"(", "name": "Bg)" + n + R"(", "active": false},)";
            objects += R"({"id": "fg)" + n + R"(", "name": "Fg)" + n + R"(", "active": false},)";
        }
        const auto document = Engine::OrderedJson::parse(R"({"objects": [)" + objects + R"(
          {"id": "normal", "name": "Normal"}, {"id": "daily", "name": "Daily", "active": false},
          {"name": "VerticalFog", "components": [{"id": "vfog", "type": "Engine.MeshRenderer",
            "fields": {"material": {"asset": "Materials/VerticalFog"}}}]},
          {"name": "DailyButton", "components": [{"id": "button", "type": "Engine.Button"}]},
          {"name": "Towns", "components": [{"type": "BackgroundController", "fields": {
            "_colorPalettes": [)" + palettes + R"(], "_backgroundSceneObjects": [)" +
                                                         backs + R"(], "_frontBGSceneObjects": [)" + fronts +
                                                         R"(],
            "_normalParent": {"ref": "normal"}, "_dailyParent": {"ref": "daily"},
            "_verticalFogRenderer": {"ref": "vfog"}, "_skyboxMaterial": {"asset": "Materials/Sky"},
            "_buildingMaterial": {"asset": "Materials/Building"}, "_dailyRaceButton": {"ref": "button"}}}]}]})");
        // Towns stands last in the document, which is why roots.back() leads to the controller. An
        // object added after it would break that lookup.
        const auto roots = Engine::SceneFile::Build(document, "towns", scene, nullptr);
        ASSERT_FALSE(roots.empty());
        towns = roots.back()->GetComponent<BackgroundController>();
        button = Engine::FindObjectOfType<Engine::Button>();
        ASSERT_TRUE(towns && button) << ::testing::PrintToString(log.Take());
        ASSERT_EQ(towns->TownCount(), 6);
        sky = Engine::Resources::Load<Engine::Material>("Materials/Sky");
        fog = Engine::Resources::Load<Engine::Material>("Materials/VerticalFog");
        building = Engine::Resources::Load<Engine::Material>("Materials/Building");
        ASSERT_TRUE(sky && fog && building);
    }
    void TearDown() override {
        // The tests change shared render settings and cached materials, so both are reset to keep
        // one test's colours out of the next.
        Engine::RenderSettings::Reset();
        Engine::Resources::ClearCache();
        RunnerWorld::TearDown();
    }
    // Looks at root objects only. An unknown name reads as inactive, so a misspelt one would let
    // an EXPECT_FALSE pass.
    bool Active(const std::string& name) {
        for (auto* go : scene->GetRootGameObjects())
            if (go->name() == name) return go->activeSelf();
        return false;
    }
    // Tests compare this pointer with the controller's, which works only while Load returns the
    // same cached object for a repeated path.
    std::shared_ptr<ColorPalette> Palette(int i) {
        return Engine::Resources::Load<ColorPalette>("Palettes/Town" + std::to_string(i));
    }
    // Colours are compared exactly, so this suits a palette applied at once and not one that is
    // still blending.
    void ExpectLook(const ColorPalette& p) {
        EXPECT_EQ(Engine::RenderSettings::fogColor, p.FogColor);
        EXPECT_EQ(fog->GetColor("_Color"), p.VerticalFogColor);
        EXPECT_EQ(sky->GetColor("_Color2"), p.SkyboxTopColor);
        EXPECT_EQ(sky->GetColor("_Color1"), p.SkyboxBotColor);
        EXPECT_FLOAT_EQ(sky->GetFloat("_Intensity"), p.SkyboxIntensity);
        EXPECT_FLOAT_EQ(sky->GetFloat("_Exponent"), p.SkyboxExponent);
        EXPECT_EQ(building->GetColor("_EmissionColor"), p.BuildingColor);
    }

    BackgroundController* towns = nullptr;
    Engine::Button* button = nullptr;
    std::shared_ptr<Engine::Material> sky, fog, building;
};

TEST(TownIndex, SwitchAndSkipTargets) {
    // An index past the end goes to town 1 and a negative one to town 0. With a single town, index
    // 4 gives 0, since there is no town 1.
    const struct {
        int index, towns, target;
    } switches[] = {{0, 6, 0}, {1, 6, 1}, {5, 6, 5}, {6, 6, 1}, {11, 6, 1}, {-3, 6, 0}, {4, 1, 0}, {0, 2, 0}};
    for (const auto& c : switches)
        EXPECT_EQ(BackgroundController::TargetTown(c.index, c.towns), c.target)
            << c.index << " of " << c.towns;
    // The wrap leaves out town 0, so 5 of 6 goes to 1. A lone town has no daily city to move to
    // and gives 0.
    const struct {
        int current, towns, next;
    } skips[] = {{5, 6, 1}, {0, 6, 1}, {1, 6, 2}, {4, 6, 5}, {3, 1, 0}};
    for (const auto& c : skips)
        EXPECT_EQ(BackgroundController::NextDailyTown(c.current, c.towns), c.next) << c.current;
}

TEST_F(TownBackground, SetBackgroundAppliesThePaletteAndShowsOnlyThatTown) {
    towns->Init();
    ExpectLook(*Palette(0));
    EXPECT_TRUE(Active("Bg0") && Active("Fg0"));
    towns->SetBackground(3);
    ExpectLook(*Palette(3));
    EXPECT_EQ(towns->GetCurrentBackground(), Palette(3));
    EXPECT_FALSE(Active("Bg0") || Active("Fg0"));
    EXPECT_TRUE(Active("Bg3") && Active("Fg3"));
    // Skip moves on among the daily cities only, and wraps from the last to the first.
    for (int expected : {1, 2, 3, 4, 5, 1}) {
        // The first skip is expected to reach 1 although town 3 is showing, so skipping does not
        // count from the town that SetBackground displayed.
        towns->SkipBackground();
        EXPECT_EQ(towns->GetCurrentIndex(), expected);
        ExpectLook(*Palette(expected));
    }
    // Empties the log so that the last check sees only what the out-of-range call writes.
    log.Take();
    towns->SetBackground(6);
    EXPECT_EQ(towns->GetCurrentBackground(), Palette(1));
    EXPECT_FALSE(log.Take().empty());
}

TEST_F(TownBackground, SwitchSwapsAfterHalfASecondAndBlendsForTwo) {
    towns->Init();
    const auto from = *Palette(0);
    const auto to = *Palette(2);
    towns->StartRoutine(towns->ChangeOnBackGroundIndex(2));
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(Active("Bg0"));  // the current background goes at once
    EXPECT_TRUE(Active("Normal"));
    // The first step is taken at once, toward the target by the per-frame factor.
    const float f = 1.0f * Engine::Time::fixedDeltaTime();
    // With a step of 0.02, a red going from 0.2 to 0.7 would read 0.2 + 0.5 x 0.02 = 0.21. No
    // frame has run yet, so StartRoutine itself must have run the routine up to its first wait.
    EXPECT_NEAR(Engine::RenderSettings::fogColor.r, from.FogColor.r + (to.FogColor.r - from.FogColor.r) * f,
                1e-5f);

    Engine::EngineLoop::RunFrames(20);  // 0.4 s: not swapped yet
    EXPECT_FALSE(Active("Bg2"));
    EXPECT_TRUE(Active("Normal"));
    Engine::EngineLoop::RunFrames(10);  // past 0.5 s
    EXPECT_TRUE(Active("Bg2") && Active("Fg2"));
    EXPECT_FALSE(Active("Normal"));
    EXPECT_TRUE(Active("Daily"));
    EXPECT_FALSE(button->interactable());
    // Town 2 is already visible, but the index keeps naming the old town until the blend is over.
    EXPECT_EQ(towns->GetCurrentIndex(), 0);

    Engine::EngineLoop::RunFrames(80);  // past 2 s
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(towns->GetCurrentIndex(), 2);
    // A fixed fraction per frame gets close without reaching the palette.
    const float fogNow = Engine::RenderSettings::fogColor.g;
    // These strict comparisons need Town0 and Town2 to differ in fog green and sky intensity. At
    // 0.02 a step, 100 steps leave about 0.98^100 = 0.13 of the gap.
    EXPECT_LT(std::abs(fogNow - to.FogColor.g), std::abs(from.FogColor.g - to.FogColor.g));
    EXPECT_NE(fogNow, to.FogColor.g);
    EXPECT_LT(std::abs(sky->GetFloat("_Intensity") - to.SkyboxIntensity),
              std::abs(from.SkyboxIntensity - to.SkyboxIntensity));

    // And back to the classic town.
    towns->StartRoutine(towns->ChangeOnBackGroundIndex(0));
    // 110 frames of 0.02 s make 2.2 s, which covers both the swap at 0.5 s and the end of the
    // blend at 2 s.
    Engine::EngineLoop::RunFrames(110);
    EXPECT_EQ(towns->GetCurrentIndex(), 0);
    EXPECT_TRUE(Active("Normal") && Active("Bg0"));
    EXPECT_FALSE(Active("Daily") || Active("Bg2"));
}

}  // namespace
