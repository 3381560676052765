/*
 * Runs the 3D preview controller inside a real engine frame and checks the pixels it leads to. The
 * controller renders a cube template into a texture that two raw images on a canvas show, while a
 * main camera draws the background behind them. The test sets everything up first, runs one frame,
 * then reads back both the preview texture and the screen. A separate layer keeps the cube out of
 * the main view.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "meta/preview3d/Renderer3DController.h"
#include "tests/render/GlTestContext.h"
#include "tests/render/PixelChecks.h"

using namespace Engine;
using namespace PixelChecks;
using Zarvex::Preview3D::CameraSettings;
using Zarvex::Preview3D::Renderer3DController;

namespace {

constexpr int kPreviewLayer = 8;
// Red cube and grey background are far apart compared with the 0.02 tolerance, so a pixel can
// match only one of them.
const glm::vec3 kCube{0.9f, 0.1f, 0.1f};
const glm::vec3 kBackground{0.3f, 0.3f, 0.3f};

class PreviewFrameTest : public GlFrameTest {
protected:
    void SetUp() override {
        GlFrameTest::SetUp();
        // A skip in the base SetUp returns only from the base code, so the missing device has to
        // be checked again here.
        if (!device) return;
        RegisterEngineComponentTypes(TypeRegistry::Main());
        // Layer names are shared state, so the name is set only when no layer carries it yet.
        if (LayerMask::NameToLayer("Renderer3D") < 0) LayerMask::SetLayerName(kPreviewLayer, "Renderer3D");
    }

    // Adds a 100 by 100 image. Both anchors sit at the canvas's bottom-left corner, so the size
    // delta is the full size and the centre is measured in canvas units from that corner, y up.
    static RawImage* AddRawImage(RectTransform* canvas, glm::vec2 center) {
        auto* go = GameObject::CreateWith<RectTransform>("preview image");
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetParent(canvas, false);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({100, 100});
        rt->SetAnchoredPosition(center);
        return go->AddComponent<RawImage>();
    }
};

// One cube template shown in two raw images: the texture holds the cube on a transparent clear
// colour, and the main camera, looking straight at the cube, does not draw it.
TEST_F(PreviewFrameTest, ACubeTemplateShowsInTwoRawImagesAndNotInTheMainView) {
    GameObject* mainGo = GameObject::Create("Main Camera");
    mainGo->SetTag(Camera::MainCameraTag);
    mainGo->transform()->SetPosition({0, 1, -10});
    auto* main = mainGo->AddComponent<Camera>();
    main->backgroundColor = glm::vec4(kBackground, 1.0f);
    // Clears bit 8 alone, so the main camera draws every layer but the preview's.
    main->cullingMask = ~(1u << kPreviewLayer);

    auto cube = Template::FromJson("PreviewCube", OrderedJson::parse(R"({"objects": [{"name": "Cube",
        "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Box"}},
                       {"type": "Engine.MeshRenderer"}]}]})"),
                                   "test");
    ASSERT_NE(cube, nullptr);
    auto* controller = GameObject::Create("Previews")->AddComponent<Renderer3DController>();
    auto canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>()->UpdateCanvasRect();
    auto* canvas = static_cast<RectTransform*>(canvasGo->transform());
    RawImage* left = AddRawImage(canvas, {60, 60});
    RawImage* right = AddRawImage(canvas, {260, 60});

    auto record =
        controller->StartRendering("cube", cube, {100, 100}, left, false, std::make_shared<CameraSettings>());
    ASSERT_NE(record, nullptr);
    // Passes the same id with no template or size, so the second image joins the rendering already
    // started.
    controller->StartRendering("cube", right);
    // An unlit material shows its colour whatever the lighting, so the pixels can be compared with
    // kCube directly. It is set after StartRendering because the cube object is reached through
    // the record.
    auto material = std::make_shared<Material>(MaterialShader::Unlit, "Cube");
    material->SetColor(glm::vec4(kCube, 1.0f));
    record->object3D->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The main camera now stands right in front of the cube.
    mainGo->transform()->SetPosition(record->GetPosition() + glm::vec3(0, 0, -3));

    EngineLoop::RunFrame();
    const auto& texture = record->renderTexture();
    // The requested size of 100 gives a texture 128 wide, so its centre is at 64 and the corner
    // samples sit one pixel in, at 1 and 126.
    ASSERT_EQ(texture->Width(), 128);
    const Bitmap pixels = device->ReadPixels(texture);
    ExpectColorNear(pixels.PixelAt(64, 64), kCube, 0.02f, "texture centre");
    // The alpha matters as much as the colour: opaque on the cube and zero at the corners lets the
    // raw images show only the cube over the scene.
    EXPECT_EQ(pixels.PixelAt(64, 64).a, 255);
    for (auto [x, y] : {std::pair{1, 1}, {126, 1}, {1, 126}, {126, 126}})
        EXPECT_EQ(pixels.PixelAt(x, y).a, 0) << "corner " << x << ", " << y;

    // Checked on the frame read back; the screenshot of it is there to look at.
    const Bitmap screen = device->ReadPixels();
    ASSERT_TRUE(device->Screenshot(OutputPath("preview-images")));
    // Raw images span x 10..110 and 210..310, rows 130..230 from the top.
    ExpectColorNear(screen.PixelAt(60, 180), kCube, 0.02f, "left image centre");
    ExpectColorNear(screen.PixelAt(260, 180), kCube, 0.02f, "right image centre");
    // Two pixels inside the left image's bottom-left corner at (10, 230), where the texture is
    // transparent and the main camera's grey comes through.
    ExpectColorNear(screen.PixelAt(12, 228), kBackground, 0.02f, "left image corner shows what is behind");
    // The screen centre lies in the gap between the images, columns 110 to 210. The main camera
    // faces the cube from 3 units away, so the cube would cover this pixel if its layer were
    // drawn.
    ExpectColorNear(screen.PixelAt(160, 120), kBackground, 0.02f,
                    "the main camera leaves the preview layer out");
    ExpectColorNear(screen.PixelAt(160, 60), kBackground, 0.02f,
                    "the main camera leaves the preview layer out");
}

}  // namespace
