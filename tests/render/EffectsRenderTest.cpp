/*
 * Renders small hand-built draw lists through the device and checks single pixels of the frame
 * read back. Scene lists exercise shadows, lines, particles, layer culling and the camera's
 * viewport, and overlay lists exercise clipping, blending and screenshots. Each test gets a fresh
 * 320 by 240 window and device from GlTest, so the centre pixel is (160, 120). Bitmap rows count
 * from the top, while overlay coordinates start at the bottom left.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "tests/render/GlTestContext.h"
#include "tests/render/PixelChecks.h"

using namespace Engine;
using namespace PixelChecks;

namespace {
// The shortest rotation that turns +z, the forward axis of cameras and lights here, to the given
// direction. The direction need not be unit length but must not be zero, as it is normalized.
glm::quat Towards(glm::vec3 direction) {
    return glm::rotation(glm::vec3(0, 0, 1), glm::normalize(direction));
}
}  // namespace

// A box floating over the ground under a slanted sun, seen from straight above by an
// orthographic camera: the ground where the box's shadow falls gets only ambient light.
TEST_F(GlTest, DirectionalLightCastsTheBoxShadowOnTheGround) {
    SceneDrawList scene;
    scene.Camera.Projection = CameraProjection::Orthographic;
    scene.Camera.OrthographicSize = 5.0f;  // 24 pixels a unit on a 240-high screen
    scene.Camera.Position = {0, 10, 0};
    // Turning +z down to -y is a rotation about the x axis, so world x still runs to the right on
    // screen.
    scene.Camera.Rotation = Towards({0, -1, 0});
    // At this 45 degree slant a point at height y casts its shadow y units further along x. The
    // box spans x -0.5 to 0.5 and y 1 to 2, so its shadow runs from -0.5 + 1 = 0.5 to 0.5 + 2 =
    // 2.5.
    scene.Light.Rotation = Towards({1, -1, 0});
    scene.Light.Color = {1, 1, 1};
    scene.Light.Intensity = 1.0f;
    scene.Light.AmbientColor = {0.2f, 0.2f, 0.2f};
    auto grey = std::make_shared<Material>(MaterialShader::Lit, "Ground");
    grey->SetColor({0.8f, 0.8f, 0.8f, 1.0f});
    scene.Add(Mesh::Plane(), grey, glm::mat4(1.0f));
    scene.Add(Mesh::Box(), grey, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.5f, 0)));

    device->Render(scene);
    const Bitmap frame = device->ReadPixels();
    ASSERT_TRUE(frame.WritePng(OutputPath("shadow")));
    // The cosine between the sun's direction and the ground's normal, about 0.707. Sunlit ground
    // is then 0.8 * (0.2 + 0.707) = 0.726, against 0.16 in the shadow.
    const float facing = std::sqrt(0.5f);
    // The shadow covers x from 0.5 to 2.5 on the ground; x = -2 is in the sun.
    ExpectColorNear(frame.PixelAt(160 + 36, 120), glm::vec3(0.8f * 0.2f), 0.02f, "ground in the shadow");
    // 48 pixels at 24 a unit is x = -2. The shadow sample's 36 pixels are x = 1.5, the middle of
    // the shadow. Both lie clear of the box itself, which covers columns 148 to 172 from above.
    ExpectColorNear(frame.PixelAt(160 - 48, 120), glm::vec3(0.8f * (0.2f + facing)), 0.02f,
                    "ground in the sun");

    scene.Light.Shadows = false;
    device->Render(scene);
    ExpectColorNear(device->ReadPixels().PixelAt(160 + 36, 120), glm::vec3(0.8f * (0.2f + facing)), 0.02f,
                    "no shadow when the light casts none");
}

TEST_F(GlTest, LineRendererDrawsAWideRibbonBlendingItsColours) {
    SceneDrawList scene;
    scene.Camera.Position = {0, 0, -5};
    scene.Camera.BackgroundColor = {0, 0, 0, 1};
    LineStrip line;
    line.Points = {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}};
    line.StartWidth = line.EndWidth = 0.5f;
    line.StartColor = {1, 0, 0, 1};
    line.EndColor = {0, 0, 1, 1};
    scene.Lines.push_back(line);
    // The copy keeps the width and the bright colours, so it would show plainly at y = 1 if its
    // layer were drawn.
    LineStrip hidden = line;
    hidden.Points = {{-3, 1, 0}, {3, 1, 0}};
    hidden.Layer = 5;
    scene.Lines.push_back(hidden);
    // Every layer bit stays set except bit 5, the hidden line's layer.
    scene.Camera.CullingMask = ~(1u << 5);

    device->Render(scene);
    const Bitmap frame = device->ReadPixels();
    ASSERT_TRUE(frame.WritePng(OutputPath("line")));
    // The middle lies halfway between the end colours, so red and blue are each 0.5.
    ExpectColorNear(frame.PixelAt(160, 120), {0.5f, 0, 0.5f}, 0.03f, "middle of the line");
    const glm::vec3 left = Rgb(frame.PixelAt(100, 120)), right = Rgb(frame.PixelAt(220, 120));
    EXPECT_GT(left.r, left.b) << "start colour on the left";
    EXPECT_GT(right.b, right.r) << "end colour on the right";
    ExpectColorNear(frame.PixelAt(160, 100), {0, 0, 0}, 0.01f, "beside the line");
    // 42 rows above the centre is where the line at y = 1 would appear.
    ExpectColorNear(frame.PixelAt(160, 120 - 42), {0, 0, 0}, 0.01f, "the line on a culled layer");
}

TEST_F(GlTest, ParticlesDrawAsCameraFacingQuadsInTheirColour) {
    SceneDrawList scene;
    scene.Camera.Position = {0, 0, -5};
    scene.Camera.BackgroundColor = {0, 0, 0, 1};
    ParticleSystem trail;
    // With no speed the particle stays at the origin, and equal start and end values keep its age
    // from affecting the result.
    trail.StartSpeed = 0.0f;
    trail.StartSize = trail.EndSize = 1.0f;
    trail.StartColor = {1, 1, 0, 1};
    trail.EndColor = {1, 1, 0, 1};
    trail.Emit(1);
    scene.Particles.push_back(&trail);

    device->Render(scene);
    Bitmap frame = device->ReadPixels();
    ExpectColorNear(frame.PixelAt(160, 120), {1, 1, 0}, 0.01f, "particle");
    ExpectColorNear(frame.PixelAt(160, 60), {0, 0, 0}, 0.01f, "outside the particle");

    // The scene holds a pointer to the system, so the new layer counts in the next render without
    // adding it again. The system must outlive the renders for the same reason.
    trail.Layer = 3;
    scene.Camera.CullingMask = ~(1u << 3);
    device->Render(scene);
    ExpectColorNear(device->ReadPixels().PixelAt(160, 120), {0, 0, 0}, 0.01f, "particles on a culled layer");
}

TEST_F(GlTest, CameraViewportRectLimitsWhereItClearsAndDraws) {
    // Gives the left half a known black, which the render into the right half has to leave alone.
    device->Clear({0, 0, 0, 1});
    SceneDrawList scene;
    scene.Camera.Rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half
    scene.Camera.BackgroundColor = {0, 1, 0, 1};
    device->Render(scene);
    const Bitmap frame = device->ReadPixels();
    ExpectColorNear(frame.PixelAt(40, 120), {0, 0, 0}, 0.01f, "left half untouched");
    ExpectColorNear(frame.PixelAt(280, 120), {0, 1, 0}, 0.01f, "right half cleared");
}

TEST_F(GlTest, OverlayClipsAndBlendsInOrder) {
    device->Clear({0, 0, 0, 1});
    OverlayDrawList overlay;
    auto& clipped = overlay.AddQuad({0, 0, 320, 240}, {1, 0, 0, 1});
    clipped.Clip = glm::vec4(0, 0, 100, 240);
    // Covers x 50 to 150, so it overlaps the clipped red up to x = 100 and lies on black beyond.
    // Drawn in the other order, the opaque red would hide the blue at x = 75.
    overlay.AddQuad({50, 0, 100, 240}, {0, 0, 1, 0.5f});
    device->DrawOverlay(overlay);
    const Bitmap frame = device->ReadPixels();
    ExpectColorNear(frame.PixelAt(20, 120), {1, 0, 0}, 0.01f, "inside the clip");
    ExpectColorNear(frame.PixelAt(75, 120), {0.5f, 0, 0.5f}, 0.02f, "half blue over red");
    ExpectColorNear(frame.PixelAt(125, 120), {0, 0, 0.5f}, 0.02f, "half blue over black");
    ExpectColorNear(frame.PixelAt(200, 120), {0, 0, 0}, 0.01f, "outside the clip");
}

TEST_F(GlTest, ScreenshotFileHoldsWhatWasDrawn) {
    OverlayDrawList overlay;
    device->Clear({0, 0, 0, 1});
    overlay.AddQuad({0, 0, 160, 120}, {1, 1, 1, 1});  // the bottom-left quarter
    device->DrawOverlay(overlay);
    const std::string path = OutputPath("screenshot");
    ASSERT_TRUE(device->Screenshot(path));
    const Bitmap file = Bitmap::Load(path);
    const Bitmap now = device->ReadPixels();
    // PNG is lossless, so the loaded file must match the frame exactly, without a tolerance.
    EXPECT_EQ(file.Pixels(), now.Pixels());
    // Row 230 is near the bottom, inside the white quad, and row 10 is near the top. A vertically
    // flipped file would swap the two colours.
    EXPECT_EQ(file.PixelAt(10, 230), glm::u8vec4(255));
    EXPECT_EQ(file.PixelAt(10, 10), glm::u8vec4(0, 0, 0, 255));

    EXPECT_FALSE(Bitmap().WritePng(path)) << "an empty image writes nothing";
    EXPECT_EQ(Bitmap::Load(path).Pixels(), now.Pixels()) << "and leaves the file alone";
}
