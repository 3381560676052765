/*
 * Builds small scenes from game objects and components, runs an engine frame over them and
 * compares the drawn pixels with colours worked out by hand. The fixture's helpers create the
 * camera, meshes, canvas and graphics; a test then adjusts the returned components before
 * EngineLoop::RunFrame, since the frame draws the state it finds. Results are read afterwards,
 * from a screenshot file or straight from the device. Canvas positions count up from the bottom
 * while bitmap rows count down from the top, so a canvas height y lies at row 240 - y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/render/GlTestContext.h"
#include "tests/render/PixelChecks.h"

using namespace Engine;
using namespace PixelChecks;

namespace {

// The engine's frames on the simulated clock, drawing into the test's 320 x 240 window.
class SceneFrameTest : public GlFrameTest {
protected:
    // The rotation is left at its default, which looks along +z, so a camera at z = -5 faces
    // objects at the origin. The returned pointer lets a test narrow the culling mask afterwards.
    static Camera* AddMainCamera(glm::vec3 position, glm::vec4 background) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        auto* camera = go->AddComponent<Camera>();
        camera->backgroundColor = background;
        return camera;
    }
    // Creates a new material on each call, so colouring one mesh leaves the others alone. Pass
    // Unlit when the expected pixel should equal the given colour without any lighting arithmetic.
    static MeshRenderer* AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh, glm::vec3 color,
                                 MaterialShader shader = MaterialShader::Lit) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>(shader, name));
        renderer->sharedMaterial()->SetColor(glm::vec4(color, 1.0f));
        return renderer;
    }
    // The object is created with a RectTransform as its transform, which is what makes the
    // static_cast below valid. The canvas rect is updated at once rather than left for the first
    // frame.
    static RectTransform* AddCanvas() {
        auto* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<Canvas>()->UpdateCanvasRect();
        return static_cast<RectTransform*>(go->transform());
    }
    // Places a graphic by its centre, measured from the parent's bottom-left corner. With both
    // anchors on that corner, the size delta is the full size: size 64 at centre 272 covers
    // 240..304. Under another parent, such as a mask, the centre is relative to that parent.
    template <class TGraphic>
    static TGraphic* AddGraphic(RectTransform* parent, glm::vec2 size, glm::vec2 center) {
        auto* go = GameObject::CreateWith<RectTransform>("graphic");
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetParent(parent, false);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return go->AddComponent<TGraphic>();
    }
};

}  // namespace

TEST_F(SceneFrameTest, LitFoggedBoxUnderACanvasImageAndText) {
    AddMainCamera({0, 0, -5}, {0.1f, 0.2f, 0.6f, 1.0f});
    const glm::vec3 albedo(0.8f, 0.3f, 0.2f);
    // At scale 2 the box reaches from -1 to 1, so its near face is at z = -1, a depth of 4 from
    // the camera.
    AddMesh("Box", Mesh::Box(), albedo)->transform()->SetLocalScale(glm::vec3(2.0f));
    GameObject* sun = GameObject::Create("Sun");
    // Turns the light's forward axis, +z, to point down and away from the camera, so it strikes
    // the face the camera sees.
    sun->transform()->SetRotation(glm::rotation(glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0, -1, 2))));
    Light* light = sun->AddComponent<Light>();
    light->color = {1, 1, 1, 1};
    light->intensity = 0.8f;
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // Linear fog from 0 to 20 leaves (20 - 4) / 20 = 0.8 of the surface colour at the box's near
    // face.
    RenderSettings::fogStartDistance = 0.0f;
    RenderSettings::fogEndDistance = 20.0f;

    // Four coloured quarters as an interface image in the bottom-right corner.
    std::vector<uint8_t> pixels(8 * 8 * 4);
    // Red marks the right half and green the lower rows, giving black, red, green and yellow
    // quarters. A flipped or mirrored image would therefore put a wrong colour at some sample
    // point.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &pixels[(y * 8 + x) * 4];
            p[0] = x >= 4 ? 255 : 0;
            p[1] = y >= 4 ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    RectTransform* canvas = AddCanvas();
    Image* image = AddGraphic<Image>(canvas, {64, 64}, {272, 42});
    Sprite sprite;
    sprite.name = "quarters";
    sprite.size = {8, 8};
    // Point filtering keeps the borders between quarters hard when 8 texels are stretched over 64
    // pixels.
    sprite.texture = Texture::FromPixels(8, 8, pixels.data(), TextureFilter::Point);
    image->sprite = sprite;
    // Text goes through an overlay pass on top of the interface.
    const int textPass = SceneRenderer::AddOverlayPass([](RenderDevice& d) {
        OverlayDrawList overlay;
        overlay.AddText("Travor Race", {10, 190, 300, 40}, 28, {1, 1, 1, 1}, TextAlignment::Center);
        d.DrawOverlay(overlay);
    });

    EngineLoop::RunFrame();
    // The pass is registered with the static renderer, so it is removed by its handle once the
    // frame is drawn; otherwise it would run in later frames too.
    SceneRenderer::RemoveOverlayPass(textPass);
    const std::string shot = OutputPath("scene-frame");
    ASSERT_TRUE(device->Screenshot(shot));
    const Bitmap frame = Bitmap::Load(shot);
    ASSERT_EQ(frame.Width(), 320);

    // Cosine between the face's normal (0, 0, -1) and the direction back to the light, (0, 1, -2)
    // / sqrt(5): about 0.894.
    const float facing = 2.0f / std::sqrt(5.0f);
    const glm::vec3 lit = albedo * (glm::vec3(0.2f) + glm::vec3(0.8f) * facing);
    // The light factor is 0.2 + 0.8 * 0.894 = 0.916, so red is 0.8 * 0.916 = 0.732 before fog.
    // Mixing in 20% of the grey fog gives 0.1 + 0.586 = 0.686.
    ExpectColorNear(frame.PixelAt(160, 120), glm::mix(glm::vec3(0.5f), lit, 0.8f), 0.02f, "box centre");
    ExpectColorNear(frame.PixelAt(2, 2), {0.1f, 0.2f, 0.6f}, 0.01f, "corner");
    // The text rectangle covers y 190..230 from the bottom, which is rows 10..50 here.
    const int inText = CountNear(frame, 10, 240 - 230, 310, 240 - 190, {1, 1, 1}, 0.1f);
    EXPECT_GT(inText, 100);
    // An equal count over the whole frame means no white pixel lies outside the text rectangle.
    EXPECT_EQ(CountNear(frame, 0, 0, 320, 240, {1, 1, 1}, 0.1f), inText);
    // The image spans x 240..304 and rows 240-74..240-10; its top half is the texture's top rows.
    ExpectColorNear(frame.PixelAt(256, 182), {0, 0, 0}, 0.02f, "image top-left");
    ExpectColorNear(frame.PixelAt(288, 182), {1, 0, 0}, 0.02f, "image top-right");
    ExpectColorNear(frame.PixelAt(256, 214), {0, 1, 0}, 0.02f, "image bottom-left");
    ExpectColorNear(frame.PixelAt(288, 214), {1, 1, 0}, 0.02f, "image bottom-right");

    // Headless, a frame draws nothing: the last picture stays in the buffer.
    device->Clear({1, 0, 1, 1});
    // Magenta appears nowhere in this scene, so finding it at the centre after the frame shows
    // that neither the box nor a background clear was drawn over it.
    Application::SetHeadless(true);
    EngineLoop::RunFrame();
    ExpectColorNear(device->ReadPixels().PixelAt(160, 120), {1, 0, 1}, 0.01f, "headless frame");
}

TEST_F(SceneFrameTest, PreviewLayerReachesOnlyItsRenderTexture) {
    constexpr int previewLayer = 8;
    Camera* main = AddMainCamera({0, 0, -5}, {0.0f, 0.0f, 0.0f, 1.0f});
    main->cullingMask = ~(1u << previewLayer);

    // The previewed object sits in front of the main camera too, on the preview layer.
    MeshRenderer* item = AddMesh("Item", Mesh::Sphere(), {0.1f, 0.9f, 0.2f}, MaterialShader::Unlit);
    item->transform()->SetLocalScale(glm::vec3(2.0f));
    item->gameObject()->SetLayer(previewLayer);

    GameObject* previewObject = GameObject::Create("Preview Camera");
    // Nearer than the main camera, at z = -3, and looking at the same sphere. Each camera's mask
    // alone decides whether it draws the item.
    previewObject->transform()->SetPosition({0, 0, -3});
    auto* preview = previewObject->AddComponent<Camera>();
    preview->cullingMask = 1u << previewLayer;
    preview->backgroundColor = {1, 1, 1, 1};
    auto target = RenderTexture::GetTemporary(200, 256);
    // The requested width of 200 is rounded up to 256, so the target is square and (128, 128) is
    // its middle.
    ASSERT_EQ(target->Width(), 256);
    ASSERT_EQ(target->Height(), 256);
    preview->targetTexture = target;

    RectTransform* canvas = AddCanvas();
    RawImage* raw = AddGraphic<RawImage>(canvas, {100, 100}, {60, 60});
    // The raw image samples the very texture the preview camera draws into. As one frame is run,
    // the checks below pass only if the preview is rendered before the canvas.
    raw->texture = target->ColorTexture();

    EngineLoop::RunFrame();
    const Bitmap texture = device->ReadPixels(target);
    ExpectColorNear(texture.PixelAt(128, 128), {0.1f, 0.9f, 0.2f}, 0.02f, "preview centre");
    ExpectColorNear(texture.PixelAt(2, 2), {1, 1, 1}, 0.01f, "preview background");

    const Bitmap screen = device->ReadPixels();
    ASSERT_TRUE(device->Screenshot(OutputPath("preview-frame")));
    ExpectColorNear(screen.PixelAt(160, 120), {0, 0, 0}, 0.01f, "main camera does not see the item");
    // Counting starts at x = 110, the raw image's right edge, so the item's legitimate copy inside
    // it is left out.
    EXPECT_EQ(CountNear(screen, 110, 0, 320, 240, {0.1f, 0.9f, 0.2f}, 0.05f), 0);
    // The raw image (x 10..110, rows 130..230) shows the texture: the item in its middle.
    ExpectColorNear(screen.PixelAt(60, 180), {0.1f, 0.9f, 0.2f}, 0.02f, "raw image centre");
    ExpectColorNear(screen.PixelAt(12, 228), {1, 1, 1}, 0.02f, "raw image corner");

    // Released after the last read, because a pooled target may be handed to the next caller
    // asking for that size.
    RenderTexture::ReleaseTemporary(target);
}

// Interface texts on a canvas over a black frame: each run in its colour, tags included, faded
// by its group and cut by its mask. Screen rows count from the top, the canvas's from the bottom.
TEST_F(SceneFrameTest, InterfaceTextDrawsItsRunsInTheirColoursInsideItsRect) {
    if (!Font::Default()) GTEST_SKIP() << "the default font is not installed";
    AddMainCamera({0, 0, -5}, {0, 0, 0, 1});
    RectTransform* canvas = AddCanvas();
    auto addText = [&](RectTransform* parent, glm::vec2 size, glm::vec2 center, const std::string& content,
                       glm::vec4 color) {
        Text* text = AddGraphic<Text>(parent, size, center);
        text->SetFontSize(40);
        text->SetText(content);
        text->color = color;
        return text;
    };
    // Red with one green word, in the top band (canvas y 180..240).
    addText(canvas, {300, 60}, {160, 210}, "Run <color=#00FF00>fast</color> now", {1, 0, 0, 1});
    // Blue at half alpha through a group, in the middle band (y 100..160).
    Text* faded = addText(canvas, {300, 60}, {160, 130}, "Fade", {0, 0, 1, 1});
    // Over the black frame, blue 1.0 at alpha 0.5 comes out as 0.5, the value the table below
    // expects.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // White under a mask over the left half of the bottom band (x 0..160, y 0..60).
    auto* maskGo = GameObject::CreateWith<RectTransform>("mask");
    auto* mask = static_cast<RectTransform*>(maskGo->transform());
    mask->SetParent(canvas, false);
    mask->SetAnchors({0, 0}, {0, 0});
    mask->SetSizeDelta({160, 60});
    mask->SetAnchoredPosition({80, 30});
    maskGo->AddComponent<RectMask2D>();
    // The text's rectangle is twice as wide as the mask and spans x 0..320, so letters running
    // past x = 160 have to be clipped.
    addText(mask, {320, 60}, {160, 30}, "WWWWWWWWWWWW", {1, 1, 1, 1});

    EngineLoop::RunFrame();
    const std::string shot = OutputPath("interface-text");
    ASSERT_TRUE(device->Screenshot(shot));
    const Bitmap frame = Bitmap::Load(shot);
    ASSERT_EQ(frame.Width(), 320);

    struct Case {
        const char* what;
        glm::vec3 color;
        int x0, y0, x1, y1;  // where it must all be, screen rows from the top
    };
    // Canvas bands are turned into rows here: y 100..160 becomes rows 80..140. The first two cases
    // share a box because the tag colours a word within the same text.
    for (const Case& c : std::vector<Case>{{"red run", {1, 0, 0}, 10, 0, 310, 60},
                                           {"green tag", {0, 1, 0}, 10, 0, 310, 60},
                                           {"faded blue", {0, 0, 0.5f}, 10, 80, 310, 140},
                                           {"masked white", {1, 1, 1}, 0, 180, 160, 240}}) {
        const int inside = CountNear(frame, c.x0, c.y0, c.x1, c.y1, c.color, 0.06f);
        EXPECT_GT(inside, 30) << c.what;
        // Comparing with the count inside the box catches stray pixels anywhere else, such as
        // white text escaping its mask.
        EXPECT_EQ(CountNear(frame, 0, 0, 320, 240, c.color, 0.06f), inside) << c.what << " outside its rect";
    }
    // Full blue would appear if the text ignored its group, and the tolerance of 0.1 keeps the
    // expected 0.5 from matching.
    EXPECT_EQ(CountNear(frame, 0, 0, 320, 240, {0, 0, 1}, 0.1f), 0) << "the group's alpha reaches the text";
}
