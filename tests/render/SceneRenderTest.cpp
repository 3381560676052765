#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/ui/Font.h"
#include "tests/render/GlTestContext.h"
#include "tests/render/PixelChecks.h"

using namespace Engine;
using namespace PixelChecks;

namespace {

glm::quat Towards(glm::vec3 direction) {
    return glm::rotation(glm::vec3(0, 0, 1), glm::normalize(direction));
}

// A camera 5 in front of the origin looking at it (+z), a light from above-behind the camera.
SceneDrawList BaseScene() {
    SceneDrawList scene;
    scene.Camera.Position = {0, 0, -5};
    scene.Camera.BackgroundColor = {0.1f, 0.2f, 0.6f, 1.0f};
    scene.Light.Rotation = Towards({0, -1, 2});
    scene.Light.Color = {1, 1, 1};
    scene.Light.Intensity = 0.8f;
    scene.Light.AmbientColor = {0.2f, 0.2f, 0.2f};
    return scene;
}

}  // namespace

TEST_F(GlTest, LitFoggedBoxUnderOverlayOfTextAndImage) {
    const glm::vec3 albedo(0.8f, 0.3f, 0.2f);
    SceneDrawList scene = BaseScene();
    auto boxMaterial = std::make_shared<Material>(MaterialShader::Lit, "Box");
    boxMaterial->SetColor(glm::vec4(albedo, 1.0f));
    scene.Add(Mesh::Box(), boxMaterial, glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)));
    auto groundMaterial = std::make_shared<Material>(MaterialShader::Lit, "Ground");
    groundMaterial->SetColor({0.7f, 0.7f, 0.7f, 1.0f});
    scene.Add(Mesh::Plane(), groundMaterial, glm::translate(glm::mat4(1.0f), glm::vec3(0, -1, 0)));
    scene.Fog.Enabled = true;
    scene.Fog.Mode = FogMode::Linear;
    scene.Fog.Color = {0.5f, 0.5f, 0.5f, 1.0f};
    scene.Fog.StartDistance = 0.0f;
    scene.Fog.EndDistance = 20.0f;

    // An image file on disk, as content would ship it: four coloured quarters.
    const std::string imagePath = OutputPath("quarters-source");
    std::vector<uint8_t> pixels(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &pixels[(y * 8 + x) * 4];
            const bool right = x >= 4, bottom = y >= 4;
            p[0] = right ? 255 : 0;
            p[1] = bottom ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    ASSERT_TRUE(Bitmap(8, 8, pixels).WritePng(imagePath));
    auto image = Texture::FromFile(imagePath);
    ASSERT_NE(image, nullptr);

    OverlayDrawList overlay;
    overlay.AddQuad({8, 8, 304, 60}, {0, 0, 0, 0.5f});  // a half-transparent panel behind nothing
    auto& title =
        overlay.AddText("Travor Race ✓", {10, 190, 300, 40}, 28, {1, 1, 1, 1}, TextAlignment::Center);
    title.VerticalAlignment = TextVerticalAlignment::Middle;
    overlay.AddQuad({240, 10, 64, 64}, {1, 1, 1, 1}, image).Texture->Name = "quarters";

    device->Render(scene);
    device->DrawOverlay(overlay);
    const std::string shot = OutputPath("lit-box");
    ASSERT_TRUE(device->Screenshot(shot));
    const Bitmap frame = Bitmap::Load(shot);
    ASSERT_EQ(frame.Width(), 320);
    ASSERT_EQ(frame.Height(), 240);

    // The box's face towards the camera: lambert from the light, then linear fog at depth 4.
    const float facing = 2.0f / std::sqrt(5.0f);
    const glm::vec3 lit = albedo * (glm::vec3(0.2f) + glm::vec3(0.8f) * facing);
    const float visibility = scene.Fog.Visibility(4.0f);
    EXPECT_FLOAT_EQ(visibility, 0.8f);
    ExpectColorNear(frame.PixelAt(160, 120), glm::mix(glm::vec3(0.5f), lit, visibility), 0.02f, "box centre");

    // The sky keeps the clear colour, untouched by fog.
    ExpectColorNear(frame.PixelAt(2, 2), {0.1f, 0.2f, 0.6f}, 0.01f, "corner");

    // Text: white pixels inside its rectangle (rows counted from the top), none elsewhere.
    const int inText = CountNear(frame, 10, 240 - 230, 310, 240 - 190, {1, 1, 1}, 0.1f);
    EXPECT_GT(inText, 100);
    EXPECT_EQ(CountNear(frame, 0, 0, 320, 240, {1, 1, 1}, 0.1f), inText);

    // The image's quarters land where they belong (its top-left quarter is black, red to its right).
    ExpectColorNear(frame.PixelAt(240 + 16, 240 - 74 + 16), {0, 0, 0}, 0.02f, "image top-left");
    ExpectColorNear(frame.PixelAt(240 + 48, 240 - 74 + 16), {1, 0, 0}, 0.02f, "image top-right");
    ExpectColorNear(frame.PixelAt(240 + 16, 240 - 74 + 48), {0, 1, 0}, 0.02f, "image bottom-left");
    ExpectColorNear(frame.PixelAt(240 + 48, 240 - 74 + 48), {1, 1, 0}, 0.02f, "image bottom-right");
}
