/*
 * Builds small UI trees and checks the quads UiRenderer::BuildOverlay makes of them: order, pixel
 * rectangle, colour, texture coordinates and clip. The trees come from the fixture's MakeRect and
 * MakeImage, which take a size, then the position of the centre inside the parent. Quads() builds
 * a fresh list at each call, so a test can change a component and look again without running a
 * frame. Rectangles, clips and texture coordinates are compared as x, y, width, height.
 */
#include <gtest/gtest.h>

#include "engine/render/OverlayDrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/UiFixture.h"

using namespace Engine;

namespace {

class UiOverlayTest : public UiFixture {
protected:
    // Items holds variants, so entries that are not quads are skipped while the draw order of the
    // rest is kept. Indexes in the tests therefore count quads, not list items.
    std::vector<OverlayDrawList::Quad> Quads() {
        OverlayDrawList list;
        UiRenderer::BuildOverlay(list);
        std::vector<OverlayDrawList::Quad> quads;
        for (auto& item : list.Items)
            if (auto* q = std::get_if<OverlayDrawList::Quad>(&item)) quads.push_back(*q);
        return quads;
    }
    // The result is dereferenced unchecked by the tests, so pass only a rectangle that carries an
    // Image, such as one from MakeImage.
    Image* ImageOn(RectTransform* rt) { return rt->gameObject()->GetComponent<Image>(); }

    // 4 x 4 pixels of four bytes make the 64 bytes. The tests only compare the pointer, to tell
    // this texture from none.
    std::shared_ptr<Texture> texture = Texture::FromPixels(4, 4, std::vector<uint8_t>(64, 255).data());
};

}  // namespace

// Images and raw images become quads in pixels, in tree order; inactive objects, disabled
// graphics and a world-space canvas draw nothing.
TEST_F(UiOverlayTest, GraphicsBecomeQuadsInTreeOrder) {
    // The centre (300, 500) less half the size (200, 100) gives the corner (100, 400) expected
    // below.
    RectTransform* panel = MakeImage("panel", {400, 200}, {300, 500});
    ImageOn(panel)->color = {1, 0, 0, 1};
    RectTransform* icon = MakeImage("icon", {50, 50}, {100, 100}, panel);
    // The tint reaches the quad through its colour: 0.5 grey is expected although the image's own
    // colour is not set here.
    ImageOn(icon)->stateTint = {0.5f, 0.5f, 0.5f, 1};
    RectTransform* preview = MakeRect("preview", root(), {256, 256}, {800, 800});
    auto* raw = preview->gameObject()->AddComponent<RawImage>();
    raw->texture = texture;
    raw->uvRect = {0, 0, 0.5f, 1};
    MakeImage("hidden", {10, 10}, {5, 5})->gameObject()->SetActive(false);
    ImageOn(MakeImage("disabled", {10, 10}, {5, 5}))->SetEnabled(false);

    auto* world = GameObject::CreateWith<RectTransform>("World canvas");
    world->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    // This image is active and enabled, so only its canvas's render mode keeps it out of the three
    // quads.
    MakeImage("in the world", {10, 10}, {5, 5}, static_cast<RectTransform*>(world->transform()));

    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].Rect, glm::vec4(100, 400, 400, 200));
    EXPECT_EQ(quads[0].Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(quads[0].Texture, nullptr);
    // The panel's corner (100, 400) plus the offset (100, 100) puts the centre at (200, 500); less
    // half of 50 that is (175, 475).
    EXPECT_EQ(quads[1].Rect, glm::vec4(175, 475, 50, 50)) << "placed inside its parent";
    EXPECT_EQ(quads[1].Color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(quads[2].Rect, glm::vec4(672, 672, 256, 256));
    EXPECT_EQ(quads[2].Texture, texture);
    EXPECT_EQ(quads[2].UvRect, glm::vec4(0, 0, 0.5f, 1));
    EXPECT_FALSE(quads[2].Clip.has_value());

    // A later sibling covers an earlier one.
    panel->SetAsLastSibling();
    // With the panel moved last, the textured preview comes first, and what comes later is painted
    // over it.
    EXPECT_EQ(Quads().front().Texture, texture);
}

TEST_F(UiOverlayTest, CanvasesDrawBySortingOrder) {
    ImageOn(MakeImage("base", {10, 10}, {5, 5}))->color = {1, 0, 0, 1};
    auto* top = GameObject::CreateWith<RectTransform>("Popup canvas");
    Canvas* popup = top->AddComponent<Canvas>();
    // The canvases are created in the order base, popup, background but must draw as background,
    // base, popup, so creation order cannot pass for sorting order. The colours tell them apart:
    // blue, red, green.
    popup->sortingOrder = 10;
    auto* below = GameObject::CreateWith<RectTransform>("Background canvas");
    below->AddComponent<Canvas>()->sortingOrder = -1;
    ImageOn(MakeImage("popup", {10, 10}, {5, 5}, static_cast<RectTransform*>(top->transform())))->color = {
        0, 1, 0, 1};
    ImageOn(MakeImage("back", {10, 10}, {5, 5}, static_cast<RectTransform*>(below->transform())))->color = {
        0, 0, 1, 1};
    EngineLoop::RunFrame();

    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].Color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(quads[1].Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(quads[2].Color, glm::vec4(0, 1, 0, 1));
}

TEST_F(UiOverlayTest, GroupsFadeAndMasksClipTheirSubtrees) {
    RectTransform* viewport = MakeRect("viewport", root(), {200, 100}, {500, 500});
    viewport->gameObject()->AddComponent<RectMask2D>();
    auto* group = viewport->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    RectTransform* row = MakeImage("row", {300, 50}, {100, 50}, viewport);
    ImageOn(row)->color = {1, 1, 1, 0.8f};
    RectTransform* inner = MakeRect("inner", row, {300, 50}, {150, 25});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    MakeImage("cell", {20, 20}, {10, 10}, inner);
    // Its centre lands at (-100, -50), wholly outside the viewport, yet it still counts among the
    // three quads: the mask attaches a clip rectangle and does not drop quads.
    RectTransform* outside = MakeImage("outside", {20, 20}, {-500, -500}, viewport);

    auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    // The row's own alpha 0.8 times the viewport group's 0.5.
    EXPECT_FLOAT_EQ(quads[0].Color.a, 0.4f);
    EXPECT_FLOAT_EQ(quads[1].Color.a, 0.25f) << "groups multiply down the tree";
    for (const auto& q : quads) {
        ASSERT_TRUE(q.Clip.has_value());
        EXPECT_EQ(*q.Clip, glm::vec4(400, 450, 200, 100));
    }
    (void)outside;

    innerGroup->ignoreParentGroups = true;
    // The cell now takes 0.5 from the inner group alone, where it had 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Quads()[1].Color.a, 0.5f);
    // At alpha 0 the row and the outside image give no quad at all, so the cell moves from index 1
    // to 0.
    group->alpha = 0.0f;
    quads = Quads();
    ASSERT_EQ(quads.size(), 1u) << "only the subtree that ignores the faded group shows";
    EXPECT_FLOAT_EQ(quads[0].Color.a, 0.5f);
}

TEST_F(UiOverlayTest, FilledAndSlicedImages) {
    Sprite sprite;
    sprite.name = "bar";
    sprite.size = {40, 20};
    sprite.texture = texture;
    sprite.uvRect = {0, 0, 1, 1};

    Image* bar = ImageOn(MakeImage("bar", {200, 20}, {100, 10}));
    bar->sprite = sprite;
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // A quarter of 200 pixels is 50. The texture coordinates shrink by the same share, so the
    // sprite is cut off and not squeezed.
    bar->SetFillAmount(0.25f);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].Rect, glm::vec4(0, 0, 50, 20));
    EXPECT_EQ(quads[0].UvRect, glm::vec4(0, 0, 0.25f, 1));
    // Origin 1 fills from the right edge: the quad starts at 200 - 50 = 150 and the texture at 1 -
    // 0.25 = 0.75.
    bar->fillOrigin = 1;
    quads = Quads();
    EXPECT_EQ(quads[0].Rect, glm::vec4(150, 0, 50, 20));
    EXPECT_EQ(quads[0].UvRect, glm::vec4(0.75f, 0, 0.25f, 1));
    bar->SetFillAmount(0.0f);
    EXPECT_TRUE(Quads().empty());

    // Sliced: 10-pixel borders stay 10 pixels on a 100 x 60 panel; the centre stretches.
    bar->type = Image::Type::Sliced;
    // The fill amount is still 0 from the step above; nine quads show that it counts only for the
    // Filled type.
    bar->sprite->border = {10, 10, 10, 10};
    bar->rectTransform()->SetSizeDelta({100, 60});
    quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    // Resizing moves the rectangle's corner, so the slices are measured from wherever it now lies.
    const glm::vec4 origin(bar->rectTransform()->WorldRect().x, bar->rectTransform()->WorldRect().y, 0, 0);
    EXPECT_EQ(quads[0].Rect - origin, glm::vec4(0, 0, 10, 10));
    EXPECT_EQ(quads[4].Rect - origin, glm::vec4(10, 10, 80, 40));
    EXPECT_EQ(quads[8].Rect - origin, glm::vec4(90, 50, 10, 10));
    // Borders are measured in sprite pixels: 10 of 40 across is 0.25 and 10 of 20 down is 0.5. The
    // two vertical borders use up the whole height, which leaves the centre 0.
    EXPECT_EQ(quads[0].UvRect, glm::vec4(0, 0, 0.25f, 0.5f));
    EXPECT_EQ(quads[4].UvRect, glm::vec4(0.25f, 0.5f, 0.5f, 0.0f))
        << "a 20-pixel-high sprite has no middle row";

    // Preserve aspect: a 40 x 20 sprite in a 100 x 100 rectangle keeps 2:1, centred.
    bar->type = Image::Type::Simple;
    bar->preserveAspect = true;
    bar->rectTransform()->SetSizeDelta({100, 100});
    quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    const Rect r = bar->rectTransform()->WorldRect();
    // The scale is the smaller of 100 / 40 and 100 / 20, so 2.5, giving 100 x 50; the 50 spare
    // pixels are split into 25 above and 25 below.
    EXPECT_EQ(quads[0].Rect, glm::vec4(r.x, r.y + 25, 100, 50));
}
