/*
 * Checks the shop's 3D views: the runner that wears the selected skin, trail and tag, and the
 * displayer that draws a single item. Open() brings up the Skins category and hands out the
 * preview manager; Own() then unlocks and selects an item, and the test looks at which parts of
 * the model changed. Identity is compared throughout, by object or texture, because reuse matters
 * as much as looks. The displayer test needs no open shop screen, only the items that Start()
 * provides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/skins/SkinReferences.h"
#include "meta/preview3d/RenderObjectData.h"
#include "meta/preview3d/Renderer3DController.h"
#include "meta/shop/ShopItemDisplayer.h"
#include "meta/shop/ShopPreviewManager.h"
#include "meta/shop/ShopViewCanvasReferencer.h"
#include "meta/shop/SkinPreview.h"
#include "meta/shop/UnlockedItemsText.h"
#include "tests/meta/ShopWorld.h"

using namespace Zarvex::Shop;

namespace {

class ShopPreview : public Tests::Shop {
protected:
    // The shop screen shown on the Skins category, its runner preview dressed.
    ShopPreviewManager* Open() {
        Start();
        // Null makes the caller's own assertion stop the test, since a fatal failure in a helper
        // ends only that helper.
        if (HasFatalFailure()) return nullptr;
        shop->OpenShopOnCategory(std::string_view("Skins"), 0);
        // The preview sets its category animation one frame after it is enabled, so its state can
        // be relied on only after these frames.
        Engine::EngineLoop::RunFrame();
        Engine::EngineLoop::RunFrame();
        return ShopPreviewManager::Current();
    }
    // Unlocking has to come before selecting. The assertion leaves only this helper, so the
    // calling test runs on after a failure.
    void Own(const char* id) {
        shop->UnlockItem(shop->GetItem(id), false);
        ASSERT_TRUE(shop->SelectItem(shop->GetItem(id)));
    }
    // The state can only be asked whether it has a given name, so the known names are tried in
    // turn. "<other>" means a state outside this list.
    static std::string State(SkinPreview* preview) {
        Engine::Animator* animator = preview->GetAnimator();
        if (!animator) return "<none>";
        for (const char* name : {"Idle", "PreviewSkin", "PreviewTrail", "PreviewTag"})
            if (animator->GetCurrentAnimatorStateInfo().IsName(name)) return name;
        return "<other>";
    }
    // The tag is the main texture of the mesh's last material. Null covers a missing mesh, an
    // empty material list and an empty last slot alike.
    static std::shared_ptr<Engine::Texture> Tag(SkinPreview* preview) {
        Engine::SkinnedMeshRenderer* mesh = preview->GetSkinReferences()->GetSkinnedMeshRenderer();
        return mesh && !mesh->materials().empty() && mesh->materials().back()
                   ? mesh->materials().back()->MainTexture()
                   : nullptr;
    }
};

TEST_F(ShopPreview, TheRunnerWearsTheSelectionAndEachKindOfItemChangesOnlyItsPart) {
    ShopPreviewManager* manager = Open();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->previewRenderer());
    EXPECT_EQ(manager->previewRenderer()->gameObject()->name(), "ShopPreview");
    SkinPreview* preview = manager->previewInstance();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(preview->GetSkin());
    ASSERT_TRUE(preview->GetSkinReferences());
    EXPECT_EQ(State(preview), "PreviewSkin");  // the active category's animation, one frame after enabling
    // The screen's owned counter of coin trails, as shipped.
    auto* counter = Engine::FindObjectOfType<UnlockedItemsText>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->GetComponent<Engine::Text>()->text(), "0/1");
    const int layer = Engine::LayerMask::NameToLayer("Renderer3D");
    // The whole model must be on the renderer's layer, including parts attached to it such as the
    // bracelet.
    EXPECT_EQ(preview->GetSkin()->layer(), layer);
    ASSERT_TRUE(preview->GetSkinReferences()->GetCurrentLeftBracelet());  // the default trail
    EXPECT_EQ(preview->GetSkinReferences()->GetCurrentLeftBracelet()->layer(), layer);

    // The shipped tags have no picture files yet; give them pictures.
    std::vector<std::uint8_t> pixel{255, 0, 0, 255};
    for (const char* id : {"tag_star", "tag_bolt"}) {
        Engine::Sprite picture;
        // Each pass makes a separate texture of one four-byte pixel. The contents are equal, but
        // the checks compare texture objects, so the two tags can still be told apart.
        picture.texture = Engine::Texture::FromPixels(1, 1, pixel.data());
        shop->GetItem(id)->previewImage = picture;
    }

    Engine::GameObject* skin = preview->GetSkin();
    // The bracelet is held by a Ref, which turns false once the object is destroyed; the skin's
    // plain pointer is only ever compared.
    Engine::Ref<Engine::GameObject> bracelet = preview->GetSkinReferences()->GetCurrentLeftBracelet();
    Own("tag_bolt");
    EXPECT_EQ(Tag(preview), shop->GetItem("tag_bolt")->previewImage->texture);
    EXPECT_EQ(preview->GetSkin(), skin);
    EXPECT_EQ(preview->GetSkinReferences()->GetCurrentLeftBracelet(), bracelet.Get());

    Own("trail_embers");
    // The old bracelet is checked after a frame has run, so that its destruction has taken effect.
    Engine::EngineLoop::RunFrame();
    EXPECT_FALSE(bracelet);  // replaced
    ASSERT_TRUE(preview->GetSkinReferences()->GetCurrentLeftBracelet());
    EXPECT_EQ(preview->GetSkin(), skin);
    EXPECT_EQ(Tag(preview), shop->GetItem("tag_bolt")->previewImage->texture);

    Own("skin_b");
    Engine::EngineLoop::RunFrame();
    ASSERT_TRUE(preview->GetSkin());
    EXPECT_NE(preview->GetSkin(), skin);
    // The Skins category is still showing, so the new model has to play that category's animation
    // too.
    EXPECT_EQ(State(preview), "PreviewSkin");
    // The new skin is dressed again in the selected trail and tag.
    EXPECT_TRUE(preview->GetSkinReferences()->GetCurrentLeftBracelet());
    EXPECT_EQ(Tag(preview), shop->GetItem("tag_bolt")->previewImage->texture);

    // Each category shown plays its animation; the tabs of other names play none.
    shop->ShowCategory(std::string_view("Trails"));
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(State(preview), "PreviewTrail");
    // "Main" is a category without an animation, so the last state stays instead of falling back
    // to Idle.
    manager->SetAnimatorTriggerForCategory("Main");
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(State(preview), "PreviewTrail");

    // Showing the preview again reuses its record and model.
    auto* record = manager->previewRenderer()->GetRenderer("preview").get();
    manager->gameObject()->SetActive(false);
    manager->gameObject()->SetActive(true);
    EXPECT_EQ(manager->previewRenderer()->GetRenderer("preview").get(), record);
    EXPECT_EQ(manager->previewInstance(), preview);
}

TEST_F(ShopPreview, ADisplayerDrawsItsItemOnlyWhileShown) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Engine::GameObject* object = Engine::GameObject::Create("Displayer");
    // Switched off before the components are added, so that nothing can draw until the image has
    // been assigned.
    object->SetActive(false);
    auto* raw = object->AddComponent<Engine::RawImage>();
    auto* displayer = object->AddComponent<ShopItemDisplayer>();
    displayer->rawImg = raw;
    ShopItem* item = shop->GetItem("skin_b");  // locked: drawn in its owned look
    // SetItem takes the shared pointer held by the shop's list, while GetItem gives a plain one,
    // so the loop finds the entry that owns the same item.
    for (const auto& each : shop->GetAllItems())
        if (each.get() == item) displayer->SetItem(each);
    ASSERT_EQ(displayer->item.get(), item);
    EXPECT_FALSE(raw->texture);  // hidden: nothing drawn
    // Showing the object draws the item stored earlier, at once and without a frame.
    object->SetActive(true);
    EXPECT_TRUE(raw->texture);
    // A new item while hidden is only stored.
    object->SetActive(false);
    // Cleared by hand, so that a draw made while hidden would leave a texture behind and be
    // noticed.
    raw->texture = nullptr;
    displayer->SetItem(shop->GetAllItems().front());
    EXPECT_FALSE(raw->texture);
}

}  // namespace
