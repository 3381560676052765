/*
 * Renders one sphere through two cameras that differ in layer mask, background and target, then
 * reads pixels back to see which picture received it, and separately checks the pool behind
 * temporary render textures. The drawing test works in a fixed order: preview into the target,
 * main view into the window, overlay quad last. The pool is static state that outlives a test, so
 * the two pool tests empty it before counting and again at the end.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTexture.h"
#include "tests/render/GlTestContext.h"
#include "tests/render/PixelChecks.h"

using namespace Engine;
using namespace PixelChecks;

namespace {
// A layer index, not a mask: the cameras test bit 1u << 8.
constexpr int kPreviewLayer = 8;

}  // namespace

// One object on its own layer, drawn into a pooled target by a preview camera, shown on a quad;
// the main camera, whose mask leaves that layer out, must not see it.
TEST_F(GlTest, PreviewObjectOnItsOwnLayerReachesOnlyTheRenderTexture) {
    auto target = RenderTexture::GetTemporary(256, 256);
    ASSERT_EQ(target->Width(), 256);
    ASSERT_EQ(target->Height(), 256);

    auto green = std::make_shared<Material>(MaterialShader::Unlit, "Preview");
    green->SetColor({0.0f, 0.8f, 0.1f, 1.0f});
    SceneDrawList scene;
    scene.Add(Mesh::Sphere(), green, glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)), kPreviewLayer);

    // Both views start as copies of the same list, so they hold the same sphere and differ just in
    // their camera settings.
    SceneDrawList preview = scene;
    preview.Camera.Position = {0, 0, -5};
    preview.Camera.CullingMask = 1u << kPreviewLayer;
    preview.Camera.BackgroundColor = {0, 0, 0, 0};
    preview.Camera.TargetTexture = target;
    device->Render(preview);

    SceneDrawList main = scene;
    main.Camera.Position = {0, 0, -5};
    main.Camera.CullingMask = ~(1u << kPreviewLayer);
    main.Camera.BackgroundColor = {0.3f, 0.3f, 0.3f, 1.0f};
    device->Render(main);

    const Bitmap inTarget = device->ReadPixels(target);
    EXPECT_TRUE(IsNear(inTarget.PixelAt(128, 128), {0.0f, 0.8f, 0.1f})) << "object in the render texture";
    EXPECT_EQ(inTarget.PixelAt(2, 2).a, 0) << "the preview's clear colour is transparent";

    // Read before the overlay is drawn, so this picture holds the main camera's output alone.
    const Bitmap before = device->ReadPixels();
    EXPECT_TRUE(IsNear(before.PixelAt(160, 120), {0.3f, 0.3f, 0.3f})) << "main camera sees no object";

    OverlayDrawList overlay;
    overlay.AddQuad({20, 20, 128, 128}, {1, 1, 1, 1}, target->ColorTexture());
    device->DrawOverlay(overlay);
    const std::string shot = OutputPath("render-texture");
    ASSERT_TRUE(device->Screenshot(shot));
    const Bitmap frame = Bitmap::Load(shot);
    // The quad spans 20..148 on both axes from the bottom-left, so its middle is x 84 and row 240
    // - 84 = 156.
    EXPECT_TRUE(IsNear(frame.PixelAt(20 + 64, 240 - 20 - 64), {0.0f, 0.8f, 0.1f}))
        << "preview shown on the quad";
    EXPECT_TRUE(IsNear(frame.PixelAt(22, 240 - 22), {0.3f, 0.3f, 0.3f})) << "transparent preview corner";
    EXPECT_TRUE(IsNear(frame.PixelAt(160, 120), {0.3f, 0.3f, 0.3f})) << "still nothing at the screen centre";
    RenderTexture::ReleaseTemporary(target);
}

TEST(RenderTexturePool, RoundsUpToPowersOfTwoAndReusesReleasedTargets) {
    struct Case {
        // Zero and negative requests give 1, and 100000 is capped at 8192 instead of rounding up
        // to 131072.
        int request, expected;
    } cases[] = {{1, 1}, {2, 2}, {3, 4}, {200, 256}, {256, 256}, {257, 512}, {0, 1}, {-5, 1}, {100000, 8192}};
    for (const auto& c : cases) EXPECT_EQ(RenderTexture::NextPowerOfTwo(c.request), c.expected) << c.request;

    RenderTexture::ClearPool();
    auto a = RenderTexture::GetTemporary(200, 100);
    EXPECT_EQ(a->Width(), 256);
    EXPECT_EQ(a->Height(), 128);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::PooledCount(), 1u);
    // Matching uses the rounded size: the 200 x 100 request was stored as 256 x 128. Taking the
    // target out leaves the pool empty.
    EXPECT_EQ(RenderTexture::GetTemporary(256, 128), a) << "same size comes back from the pool";
    EXPECT_EQ(RenderTexture::PooledCount(), 0u);
    EXPECT_NE(RenderTexture::GetTemporary(256, 256), a) << "another size is a new target";
    RenderTexture::ClearPool();
}

TEST(RenderTexturePool, ReleasingTwiceOrAForeignTargetIsIgnoredWithAWarning) {
    RenderTexture::ClearPool();
    Debug::SetPrintToStderr(false);
    std::vector<std::string> warnings;
    // The listener captures the local vector by reference, so it must be removed before the test
    // returns.
    const int listener =
        Debug::AddListener([&](LogType type, const std::string& message, const std::string&) {
            if (type == LogType::Warning) warnings.push_back(message);
        });
    auto pooled = RenderTexture::GetTemporary(64, 64);
    RenderTexture::ReleaseTemporary(pooled);
    RenderTexture::ReleaseTemporary(pooled);
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(64, 64));
    RenderTexture::ReleaseTemporary(nullptr);
    Debug::RemoveListener(listener);
    EXPECT_EQ(RenderTexture::PooledCount(), 1u) << "one target, pooled once";
    // Four releases give two warnings: the first is valid and null is ignored silently. The
    // assertion also guards the indexing below.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("already released"), std::string::npos);
    EXPECT_NE(warnings[1].find("did not come from GetTemporary"), std::string::npos);
    // Two callers must never share one target.
    EXPECT_NE(RenderTexture::GetTemporary(64, 64), RenderTexture::GetTemporary(64, 64));
    RenderTexture::ClearPool();
}
