// The staff editor's canvas, built from its content templates, drawn over the race track.
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "game/GameTypes.h"
#include "ingame_editor/console/ConsoleColors.h"
#include "tests/ingame_editor/EditorFixture.h"
#include "tests/render/GlTestContext.h"
#include "tests/render/PixelChecks.h"

namespace EditorTests {
namespace {

constexpr int Width = 270;
constexpr int Height = 480;

// Pixels of rows y0..y1 (counted from the top) within tolerance of a colour.
int RowsNear(const Engine::Bitmap& frame, int y0, int y1, glm::vec3 color, float tolerance) {
    return PixelChecks::CountNear(frame, 0, y0, frame.Width(), y1, color, tolerance);
}

class EditorPanelRender : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Engine::RegisterEngineComponentTypes(Engine::TypeRegistry::Main());
        Game::RegisterGameTypes(Engine::TypeRegistry::Main());
        Engine::Template::ClearCache();
        std::string error;
        window = OpenHiddenTestWindow(Width, Height, &error);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be had here: " << error;
        device = Engine::RenderDevice::Create(window->Width(), window->Height());
        ASSERT_NE(device, nullptr);
        Engine::Application::SetHeadless(false);
        Engine::Screen::SetResolution(Width, Height, 96.0f);
        Engine::RenderSettings::Reset();
        Engine::SceneRenderer::Attach(device.get());
    }
    void TearDown() override {
        if (device) {
            Engine::SceneRenderer::Attach(nullptr);
            Engine::EngineLoop::Shutdown();
            Engine::Application::SetHeadless(true);
            Engine::RenderSettings::Reset();
            Engine::SystemInfo::SetScreen(1080, 1920, 320.0f);
        }
        Engine::RenderTexture::ClearPool();
        device.reset();
        window.reset();
        EditorFixture::TearDown();
        Engine::Template::ClearCache();
    }

    // The race track of the sandbox scene, seen from behind the start, lit by a sun.
    static void BuildTrack(Engine::Scene& scene) {
        ASSERT_TRUE(Engine::SceneFile::Load(Engine::SceneFile::ScenePath("Sandbox"), scene));
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera", &scene);
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0.0f, 4.0f, -8.0f});
        camera->transform()->SetRotation(glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0)));
        camera->AddComponent<Engine::Camera>()->backgroundColor = {0.19f, 0.3f, 0.47f, 1.0f};
        Engine::GameObject* sun = Engine::GameObject::Create("Sun", &scene);
        sun->transform()->SetRotation(glm::rotation(glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0, -1, 2))));
        sun->AddComponent<Engine::Light>()->intensity = 0.8f;
    }
    Engine::Bitmap Frame(const std::string& name) {
        Engine::EngineLoop::RunFrames(1);
        const char* dir = std::getenv("TEST_TMPDIR");
        const std::string shot = std::string(dir ? dir : "/tmp") + "/travor-render-" + name + ".png";
        EXPECT_TRUE(device->Screenshot(shot));
        return Engine::Bitmap::Load(shot);
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::RenderDevice> device;
};

TEST_F(EditorPanelRender, TheOpenPanelCoversTheTrackWithItsRowsAndTheClosedOneLeavesItShowing) {
    Start([](Engine::Scene& scene) {
        BuildTrack(scene);
        AddTuning("Alpha");
    });
    const glm::vec3 sky(0.19f, 0.3f, 0.47f);
    const glm::vec3 panel(0.12f, 0.12f, 0.14f);
    const int all = Width * Height;

    // Closed: the track under its sky; the open button is there but transparent.
    Engine::Bitmap closed = Frame("editor-closed");
    ASSERT_EQ(closed.Width(), Width);
    EXPECT_GT(RowsNear(closed, 0, Height / 4, sky, 0.03f), Width * Height / 8);
    EXPECT_LT(RowsNear(closed, 0, Height, panel, 0.03f), all / 20);

    // Open on the member panel, the groups collapsed.
    Editor().Show();
    if (Editor().displayConsoleByDefault) Editor().Switch();  // a fresh install opens on the console
    Engine::EngineLoop::RunFrames(2);
    Engine::Bitmap open = Frame("editor-panel");
    // The panel's ground hides the track almost entirely (the scene shows through a few percent).
    EXPECT_EQ(RowsNear(open, 0, Height, sky, 0.03f), 0);
    EXPECT_GT(RowsNear(open, 0, Height, panel, 0.03f), all / 4);
    // The usable tab at the top (the panel's own is dimmed) and the footer's buttons.
    const glm::vec3 field(0.2f, 0.2f, 0.22f);
    EXPECT_GT(RowsNear(open, 0, Height * 6 / 100, field, 0.03f), Width * Height * 15 / 1000);
    EXPECT_GT(RowsNear(open, Height * 92 / 100, Height, field, 0.03f), Width * Height * 3 / 100);
    // The group rows (collapsed) in their ground colour below the tabs.
    int rows = 0;
    for (glm::vec3 ground : {glm::vec3(0.18f, 0.18f, 0.2f), glm::vec3(0.24f, 0.24f, 0.27f),
                             glm::vec3(0.3f, 0.3f, 0.32f), glm::vec3(0.27f, 0.27f, 0.29f)})
        rows += RowsNear(open, Height * 6 / 100, Height * 92 / 100, ground, 0.012f);
    EXPECT_GT(rows, all / 20);

    // Closed again: the track is back.
    Editor().Hide();
    Engine::Bitmap again = Frame("editor-closed-again");
    EXPECT_GT(RowsNear(again, 0, Height / 4, sky, 0.03f), Width * Height / 8);
}

TEST_F(EditorPanelRender, TheConsoleViewShowsItsToolbarAndItsShadedRowsOverTheTrack) {
    Start([](Engine::Scene& scene) { BuildTrack(scene); });
    for (int i = 0; i < 3; ++i) Engine::Debug::LogWarning("console row " + std::to_string(i));
    // Drained, and the toasts and the vignette of start-up lines are gone.
    Engine::EngineLoop::RunFrames(200);
    Editor().Show();  // a fresh install opens on the console
    ASSERT_TRUE(Editor().displayConsoleByDefault);
    Engine::EngineLoop::RunFrames(2);
    Engine::Bitmap console = Frame("editor-console");
    const glm::vec3 sky(0.19f, 0.3f, 0.47f);
    EXPECT_EQ(RowsNear(console, 0, Height, sky, 0.03f), 0);
    // The toolbar below the tabs: type filters, pause, clear and share in the field colour.
    const glm::vec3 field(0.2f, 0.2f, 0.22f);
    EXPECT_GT(RowsNear(console, Height * 65 / 1000, Height * 105 / 1000, field, 0.03f),
              Width * Height * 1 / 100);
    // The list: its dark ground, and one shaded row of every two.
    const int listTop = Height * 17 / 100, listBottom = Height * 55 / 100;
    EXPECT_GT(RowsNear(console, listTop, listBottom, glm::vec3(0.05f, 0.05f, 0.06f), 0.01f), Width * 40);
    const Engine::Color shaded = Zarvex::IngameEditor::Console::ConsoleColors::RowShaded;
    EXPECT_GT(RowsNear(console, listTop, listBottom, glm::vec3(shaded.r, shaded.g, shaded.b), 0.01f),
              Width * 10);
}

}  // namespace
}  // namespace EditorTests
