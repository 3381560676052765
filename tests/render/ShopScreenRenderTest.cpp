// The shipped shop as drawn in the game scene: the cells' 3D pictures and the runner preview hold
// drawn pixels, and each kind of selection changes only its own piece of the drawn runner.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "game/skins/SkinReferences.h"
#include "meta/preview3d/RenderObjectData.h"
#include "meta/preview3d/Renderer3DController.h"
#include "meta/shop/ShopItemUI.h"
#include "meta/shop/ShopPreviewManager.h"
#include "meta/shop/ShopSpecificRenderItem.h"
#include "meta/shop/SkinPreview.h"
#include "tests/meta/ShopWorld.h"
#include "tests/render/GlTestContext.h"
#include "tests/render/PixelChecks.h"

using namespace Zarvex::Shop;

namespace {

// A picture's pixels that something was drawn into (the previews clear to transparent).
int DrawnPixels(const Engine::Bitmap& image) {
    int drawn = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) drawn += image.PixelAt(x, y).a > 0 ? 1 : 0;
    return drawn;
}

// The pixels where two pictures of one size differ.
std::vector<glm::ivec2> Differences(const Engine::Bitmap& a, const Engine::Bitmap& b) {
    std::vector<glm::ivec2> differ;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelAt(x, y) != b.PixelAt(x, y)) differ.emplace_back(x, y);
    return differ;
}

// The game scene with its shop over a real store file, drawn into a hidden portrait window.
class ShopRender : public Tests::Shop {
protected:
    void SetUp() override {
        Tests::Shop::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        window = OpenHiddenTestWindow(360, 640, &error);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be had here: " << error;
        device = Engine::RenderDevice::Create(window->Width(), window->Height());
        ASSERT_NE(device, nullptr);
        Engine::Screen::SetResolution(window->Width(), window->Height(), 96.0f);
        Engine::RenderSettings::Reset();
        Engine::SceneRenderer::Attach(device.get());
        Engine::Application::SetHeadless(false);
    }
    void TearDown() override {
        if (device) {
            Engine::SceneRenderer::Attach(nullptr);
            Engine::Application::SetHeadless(true);
        }
        Tests::Shop::TearDown();
        Engine::RenderSettings::Reset();
        Engine::SystemInfo::SetScreen(1080, 1920, 320.0f);
        Engine::RenderTexture::ClearPool();
        device.reset();
        window.reset();
    }

    static std::string OutputPath(const std::string& name) {
        const char* dir = std::getenv("TEST_TMPDIR");
        return std::string(dir ? dir : "/tmp") + "/travor-render-" + name + ".png";
    }
    // The shop screen shown on the skins, its preview's opening animation played out.
    void Open() {
        Start();
        if (HasFatalFailure()) return;
        shop->OpenShopOnCategory(std::string_view("Skins"), 0);
        RunSeconds(1.0f);
        manager = ShopPreviewManager::Current();
        ASSERT_TRUE(manager);
        ASSERT_TRUE(manager->previewInstance());
        preview = manager->previewRenderer()->GetRenderer("preview");
        ASSERT_TRUE(preview && preview->renderTexture());
    }
    Engine::Bitmap Preview() { return device->ReadPixels(preview->renderTexture()); }
    void Own(const char* id) {
        shop->UnlockItem(shop->GetItem(id), false);
        ASSERT_TRUE(shop->SelectItem(shop->GetItem(id)));
    }
    // The record a cell's raw image shows.
    static std::shared_ptr<Engine::RenderTexture> Shown(const ShopItem& item) {
        const Engine::RawImage* raw =
            item.shopItemUi ? item.shopItemUi->rawImageToDrawTexture.Get() : nullptr;
        if (!raw || !raw->enabled() || !raw->texture) return nullptr;
        for (const auto& [status, record] : item.renderers)
            if (record && record->renderTexture() && record->renderTexture()->ColorTexture() == raw->texture)
                return record->renderTexture();
        return nullptr;
    }
    // The pixels of the window inside a raw image's rectangle that change when it is hidden: what
    // it adds to the drawn screen.
    int DrawnOnScreen(Engine::RawImage* raw) {
        Engine::EngineLoop::RunFrame();
        const Engine::Bitmap shown = device->ReadPixels();
        raw->SetEnabled(false);
        Engine::EngineLoop::RunFrame();
        const Engine::Bitmap hidden = device->ReadPixels();
        raw->SetEnabled(true);
        const Engine::Rect rect = raw->rectTransform()->WorldRect();  // y up, rows top first
        int drawn = 0;
        for (glm::ivec2 p : Differences(shown, hidden))
            drawn += rect.Contains({p.x + 0.5f, shown.Height() - p.y - 0.5f}) ? 1 : 0;
        return drawn;
    }
    // A point of the preview model in the preview texture's pixels (rows top first).
    glm::ivec2 InPreview(glm::vec3 world) {
        Engine::Camera* camera = manager->previewRenderer()->renderCamera();
        const glm::vec3 v = camera->WorldToViewportPoint(world);
        const int size = preview->renderTexture()->Width();
        return {static_cast<int>(v.x * size), static_cast<int>((1.0f - v.y) * size)};
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::RenderDevice> device;
    ShopPreviewManager* manager = nullptr;
    std::shared_ptr<Zarvex::Preview3D::RenderObjectData> preview;
};

TEST_F(ShopRender, TheShippedShopDrawsItsCellsAndTheRunnerPreview) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Engine::EngineLoop::RunFrame();
    ASSERT_TRUE(device->Screenshot(OutputPath("shop-skins")));
    ASSERT_TRUE(device->Screenshot(OutputPath("shop-preview"), preview->renderTexture()));
    int cells = 0;
    for (const auto& item : shop->GetAllItems()) {
        if (item->categoryName != "Skins") continue;
        auto texture = Shown(*item);
        if (!texture) continue;
        ++cells;
        const Engine::Bitmap picture = device->ReadPixels(texture);
        device->Screenshot(OutputPath("shop-cell-" + item->id), texture);
        EXPECT_GT(DrawnPixels(picture), picture.Width() * picture.Height() / 50) << item->id;
        EXPECT_GT(DrawnOnScreen(item->shopItemUi->rawImageToDrawTexture.Get()), 100) << item->id;
    }
    EXPECT_EQ(cells, 3);
    const Engine::Bitmap runner = Preview();
    EXPECT_GT(DrawnPixels(runner), runner.Width() * runner.Height() / 50);
    EXPECT_GT(DrawnOnScreen(manager->rawImg.Get()), 100);
    // The middle of the runner, where the raw image shows it.
    const glm::u8vec4 body = runner.PixelAt(runner.Width() / 2, runner.Height() / 2);
    ASSERT_EQ(body.a, 255);
    Engine::EngineLoop::RunFrame();
    const Engine::Bitmap screen = device->ReadPixels();
    const Engine::Rect rect = manager->rawImg->rectTransform()->WorldRect();
    PixelChecks::ExpectColorNear(screen.PixelAt(static_cast<int>(rect.x + rect.width / 2),
                                                screen.Height() - static_cast<int>(rect.y + rect.height / 2)),
                                 PixelChecks::Rgb(body), 0.05f, "runner preview's middle on screen");
}

TEST_F(ShopRender, EachKindOfSelectionChangesOnlyItsPartOfTheDrawnRunner) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    SkinPreview* runner = manager->previewInstance();
    // Stopped time: the animations and the bracelets' sparks hold still between two pictures.
    Engine::Time::SetTimeScale(0.0f);
    Engine::EngineLoop::RunFrame();
    const Engine::Bitmap dressed = Preview();
    Engine::GameObject* skin = runner->GetSkin();

    // A trail: the pixels that change lie around the hands, where the bracelets are.
    Own("trail_embers");
    Engine::EngineLoop::RunFrames(2);
    const Engine::Bitmap trail = Preview();
    device->Screenshot(OutputPath("shop-preview-trail"), preview->renderTexture());
    const std::vector<glm::ivec2> trailChanges = Differences(dressed, trail);
    const glm::ivec2 left = InPreview(runner->GetSkinReferences()->GetLeftHandTransform()->position());
    const glm::ivec2 right = InPreview(runner->GetSkinReferences()->GetRightHandTransform()->position());
    const float reach = dressed.Width() * 0.08f;
    int away = 0;
    for (glm::ivec2 p : trailChanges)
        away += glm::length(glm::vec2(p - left)) > reach && glm::length(glm::vec2(p - right)) > reach ? 1 : 0;
    EXPECT_GT(trailChanges.size(), 0u);
    EXPECT_EQ(away, 0) << "of " << trailChanges.size() << " changed pixels; hands at " << left.x << ","
                       << left.y << " and " << right.x << "," << right.y;
    EXPECT_EQ(runner->GetSkin(), skin);

    // A tag: only the picture of the runner's tag material changes, and nothing drawn outside the
    // runner's outline. The shipped tags have no picture files, so the tag gets one here. (The
    // skins' tag quad sits inside the body, so no tag shows in the drawn runner yet.)
    std::vector<std::uint8_t> red(4 * 4 * 4, 0);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    Engine::Sprite picture;
    picture.texture = Engine::Texture::FromPixels(4, 4, red.data());
    shop->GetItem("tag_wave")->previewImage = picture;
    Engine::Ref<Engine::GameObject> bracelet = runner->GetSkinReferences()->GetCurrentLeftBracelet();
    Own("tag_wave");
    Engine::EngineLoop::RunFrames(2);
    const Engine::Bitmap tag = Preview();
    const auto& materials = runner->GetSkinReferences()->GetSkinnedMeshRenderer()->materials();
    ASSERT_FALSE(materials.empty());
    EXPECT_EQ(materials.back()->MainTexture(), picture.texture);
    int outline = 0;
    for (glm::ivec2 p : Differences(trail, tag))
        outline += trail.PixelAt(p.x, p.y).a == 0 || tag.PixelAt(p.x, p.y).a == 0;
    EXPECT_EQ(outline, 0);
    EXPECT_EQ(runner->GetSkin(), skin);
    EXPECT_TRUE(bracelet);

    // A skin: a new model, drawn, with its opening animation.
    Own("skin_b");
    Engine::EngineLoop::RunFrame();
    EXPECT_NE(runner->GetSkin(), skin);
    ASSERT_TRUE(runner->GetAnimator());
    EXPECT_TRUE(runner->GetAnimator()->GetCurrentAnimatorStateInfo().IsName("PreviewSkin"));
    Engine::Time::SetTimeScale(1.0f);
    RunSeconds(1.0f);
    const Engine::Bitmap newSkin = Preview();
    device->Screenshot(OutputPath("shop-preview-skin"), preview->renderTexture());
    EXPECT_GT(Differences(tag, newSkin).size(), static_cast<std::size_t>(DrawnPixels(tag) / 4));
    EXPECT_GT(DrawnPixels(newSkin), newSkin.Width() * newSkin.Height() / 50);
}

}  // namespace
