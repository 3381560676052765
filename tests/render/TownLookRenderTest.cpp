// The town's look as drawn: the sky gradient of the palette in force behind the scene, the
// vertical fog, and world-space canvases (the opponents' plates) over the scene.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/camera/BackgroundController.h"
#include "game/camera/ColorPalette.h"
#include "tests/engine/TempFolder.h"
#include "tests/render/GlTestContext.h"
#include "tests/render/PixelChecks.h"

using namespace Engine;
using namespace PixelChecks;

namespace {

// The share of a row's pixels within tolerance of a colour.
float RowShareNear(const Bitmap& image, int y, glm::vec3 color, float tolerance = 0.03f) {
    // The row is a half-open box from y to y + 1 over the full width, and the count is divided by
    // that width. On a 320-pixel row a share above 0.99 needs at least 317 matching pixels, so
    // three may differ.
    return static_cast<float>(CountNear(image, 0, y, image.Width(), y + 1, color, tolerance)) / image.Width();
}

class TownLook : public GlFrameTest {
protected:
    // The base set-up comes first because it provides the device. Where there is none, nothing is
    // registered or loaded, and the tear-down checks the same condition. The cache is emptied
    // after the content root is set, so each test loads its assets afresh from that root.
    void SetUp() override {
        GlFrameTest::SetUp();
        if (!device) return;
        auto& registry = TypeRegistry::Main();
        RegisterEngineComponentTypes(registry);
        RegisterUiTypes(registry);
        Game::RegisterGameTypes(registry);
        Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Resources::ClearCache();
    }
    // The tests change loaded materials in memory (the sky's colours, the fog's _Color), so the
    // cache is dropped to keep those changes out of the next test. This happens before the base
    // tear-down, while the device is still there.
    void TearDown() override {
        if (device) Resources::ClearCache();
        GlFrameTest::TearDown();
    }

    // The game's town set-up: the shipped palettes over the shipped sky material, which the
    // render settings draw behind a camera clearing to the sky.
    Game::BackgroundController* AddTowns() {
        std::filesystem::create_directories(folder.Path());
        const auto file = folder.Path() / "Towns.json";
        std::string palettes;
        // Lists Town0 to Town5 in order, with a comma before each entry but the first, so the
        // index passed to SetBackground matches the number in the asset's name.
        for (int i = 0; i < 6; ++i)
            palettes += std::string(i ? "," : "") + R"({"asset": "Palettes/Town)" + std::to_string(i) + "\"}";
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // on disk before the load below reads it.
        std::ofstream(file) << R"({"objects": [{"name": "Town", "components": [
            {"type": "Engine.RenderSettings", "fields": {"skybox": {"asset": "Materials/Sky"}}},
            {"type": "BackgroundController", "fields": {"_colorPalettes": [)"
                            << palettes << R"(], "_skyboxMaterial": {"asset": "Materials/Sky"}}}]}]})";
        Scene& scene = SceneManager::CreateScene("Towns");
        // These are EXPECT checks because gtest's ASSERT macros can't be used in a function that
        // returns a value. A failed load can therefore still reach the return with null.
        EXPECT_TRUE(SceneFile::Load(file, scene));
        auto* towns = FindObjectOfType<Game::BackgroundController>();
        EXPECT_TRUE(towns);
        return towns;
    }
    static Camera* AddSkyCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        // The camera looks along +z from here, so an object at z = 0 is 5 units ahead. The
        // projection sums in the tests below rest on this distance.
        go->transform()->SetPosition({0, 0, -5});
        auto* camera = go->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::Skybox;
        camera->backgroundColor = {1, 0, 1, 1};  // would show if the sky were missing
        return camera;
    }
    // Runs exactly one frame, then saves it under the given name and reads it back. No other frame
    // runs in between, so the saved picture and the returned pixels show the same image.
    Bitmap Frame(const std::string& name) {
        EngineLoop::RunFrames(1);
        device->Screenshot(OutputPath(name));
        return device->ReadPixels();
    }
    static std::shared_ptr<Game::ColorPalette> Palette(int i) {
        return Resources::Load<Game::ColorPalette>("Palettes/Town" + std::to_string(i));
    }

    TempFolder folder;
};

TEST_F(TownLook, TheSkyShowsThePaletteInForceTopAndBottom) {
    Game::BackgroundController* towns = AddTowns();
    ASSERT_TRUE(towns);
    AddSkyCamera();
    struct Case {
        int town;
        const char* name;
    };
    for (const Case& c : {Case{0, "sky-classic"}, Case{3, "sky-daily"}}) {
        towns->SetBackground(c.town);
        const Bitmap image = Frame(c.name);
        const auto palette = Palette(c.town);
        ASSERT_TRUE(palette);
        // Row 0 is the top of the image, so the gradient's two ends are looked for in the first
        // and last rows.
        EXPECT_GT(RowShareNear(image, 0, glm::vec3(palette->SkyboxTopColor)), 0.99f) << c.name;
        EXPECT_GT(RowShareNear(image, image.Height() - 1, glm::vec3(palette->SkyboxBotColor)), 0.99f)
            << c.name;
    }
    // The daily city really looks different from the classic town.
    EXPECT_GT(glm::length(glm::vec3(Palette(3)->SkyboxTopColor) - glm::vec3(Palette(0)->SkyboxTopColor)),
              0.1f);
}

// AddTowns is not called here, so no render settings name a sky although the camera asks for one.
// The whole view should then be the camera's magenta, and the middle row stands for it.
TEST_F(TownLook, WithoutASkyMaterialTheCameraClearsToItsBackground) {
    AddSkyCamera();
    const Bitmap image = Frame("sky-none");
    EXPECT_GT(RowShareNear(image, image.Height() / 2, {1, 0, 1}), 0.99f);
}

TEST_F(TownLook, VerticalFogIsThickAtTheBottomAndGoneAtTheTop) {
    AddTowns()->SetBackground(0);
    AddSkyCamera();
    GameObject* fog = GameObject::Create("VerticalFog");
    fog->AddComponent<MeshFilter>()->mesh = Mesh::Quad();
    auto* renderer = fog->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Resources::Load<Material>("Materials/VerticalFog"));
    ASSERT_TRUE(renderer->sharedMaterial());
    // The test sets a strong red of its own, so the checks below know the exact colour to compare
    // with, whatever the asset holds.
    const glm::vec3 fogColor(0.9f, 0.2f, 0.2f);
    renderer->sharedMaterial()->SetColor("_Color", glm::vec4(fogColor, 1.0f));
    fog->transform()->SetLocalScale({40, 4, 1});  // the view's width, most of its height
    const Bitmap image = Frame("vertical-fog");
    const int mid = image.Width() / 2;
    // Just above the quad's bottom edge the fog covers the sky; near its top the sky shows again.
    const float top = image.Height() * 0.5f,
                half = image.Height() * 0.5f * 2.0f / 5.0f / std::tan(glm::radians(30.0f));
    // The quad reaches 2 units up and down at 5 units ahead. At 240 rows, half is 120 x 2 / 5 /
    // tan 30 = 83 pixels, and 95% of that is 79. The samples are thus rows 198 and 41, just inside
    // the quad's lower and upper edges, since rows count downwards.
    const glm::vec3 low = Rgb(image.PixelAt(mid, static_cast<int>(top + half * 0.95f)));
    const glm::vec3 high = Rgb(image.PixelAt(mid, static_cast<int>(top - half * 0.95f)));
    EXPECT_LT(glm::length(low - fogColor), 0.15f);
    EXPECT_GT(glm::length(high - fogColor), 0.4f);
}

TEST_F(TownLook, WorldSpaceCanvasesDrawWhereTheirPlaceProjects) {
    Camera* camera = AddSkyCamera();
    // Black matches none of the three plate colours, so the counts below hold plate pixels only.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    auto plate = [](glm::vec3 at, glm::vec3 color) {
        auto* go = GameObject::CreateWith<RectTransform>("Plate");
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta({100, 100});
        go->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
        rt->SetPosition(at);
        rt->SetLocalScale(glm::vec3(0.01f));  // one unit wide
        // The coloured image sits on a child of the canvas. It has the same 100 x 100 size and
        // takes on the parent's 0.01 scale, so it fills the plate's one unit.
        auto* child = GameObject::CreateWith<RectTransform>("Background");
        auto* crt = static_cast<RectTransform*>(child->transform());
        crt->SetParent(rt, false);
        crt->SetSizeDelta({100, 100});
        child->AddComponent<Image>()->color = glm::vec4(color, 1.0f);
        return go;
    };
    plate({-1.5f, 0, 0}, {0, 1, 0});  // left of the view's centre, 5 units ahead
    plate({0, 0, -10}, {1, 0, 0});    // behind the camera: not drawn
    plate({1.5f, 0, 5}, {0, 0, 1});   // right, farther: smaller
    const Bitmap image = Frame("world-canvas");
    auto count = [&](glm::vec3 color) {
        int n = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (glm::length(Rgb(image.PixelAt(x, y)) - color) < 0.05f) ++n;
        return n;
    };
    // 320 x 240 at 60 degrees: 5 units ahead, one unit spans 240 / (2 tan 30 x 5) = 41.6 pixels.
    const int green = count({0, 1, 0}), blue = count({0, 0, 1});
    // The allowance is the side times 8, which is about two pixels along each of the four edges.
    // Green is expected at 1731 give or take 333 pixels. Blue is twice as far away, so its side
    // halves to 20.8 and it is expected at 433 give or take 166.
    EXPECT_NEAR(green, 41.6 * 41.6, 41.6 * 8);
    EXPECT_NEAR(blue, 20.8 * 20.8, 20.8 * 8);
    EXPECT_EQ(count({1, 0, 0}), 0);
    // The green plate's centre projects 1.5 units left of the centre: 62 pixels.
    EXPECT_LT(glm::length(Rgb(image.PixelAt(160 - 62, 120)) - glm::vec3(0, 1, 0)), 0.05f);
}

}  // namespace

namespace {

// Returns the whole content as one string, and an empty string when the file can't be opened.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(TownLook, AtQuitTheSkyGoesBackToTheClassicTownInMemoryOnly) {
    const std::filesystem::path asset =
        std::filesystem::path(TRAVOR_CONTENT_DIR) / "Resources/Materials/Sky.json";
    // Read before the towns are loaded, so it holds the content from before anything could have
    // changed the sky.
    const std::string before = FileText(asset);
    Game::BackgroundController* towns = AddTowns();
    ASSERT_TRUE(towns);
    AddSkyCamera();
    // Another town goes in force first, so that quitting has something to undo. The quit handler
    // is called directly, which leaves the loop able to draw the frame that shows the result.
    towns->SetBackground(4);
    towns->OnApplicationQuit();
    const Bitmap image = Frame("sky-after-quit");
    EXPECT_GT(RowShareNear(image, 0, glm::vec3(Palette(0)->SkyboxTopColor)), 0.99f);
    EXPECT_EQ(FileText(asset), before);
}

}  // namespace
