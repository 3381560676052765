/*
 * Checks that ShopRendererController builds, places, finds and replaces the preview objects of
 * shop items. The fixture gets one controller by name, and the tests ask it for records, then read
 * the container, item, root object and render texture back from them. With a container template
 * the container is the record's root and the item hangs under its holder; without one the item is
 * its own root. Tests about replaced or rejected objects run a frame before they look at what is
 * left.
 */
#include <gtest/gtest.h>

#include "meta/shop/Shop3DItemContainer.h"
#include "meta/shop/ShopRendererController.h"
#include "meta/shop/ShopSpecificRenderItem.h"
#include "tests/meta/PreviewRun.h"

using namespace Zarvex::Shop;
using Engine::GameObject;

namespace {

// A stage whose holder sits one unit above its root.
std::shared_ptr<const Engine::Template> ContainerTemplate(bool withComponent = true) {
    // The ref is resolved by id, so the component's holder field ends up pointing at the child
    // object. The child's y of 1 is the offset the position check below expects.
    auto document = Engine::OrderedJson::parse(R"({"objects": [{"id": "root", "name": "Stage", "components": [
        {"type": "Zarvex.Shop.Shop3DItemContainer", "fields": {"holder": {"ref": "holder"}}}],
        "children": [{"id": "holder", "name": "Holder", "transform": {"position": {"x": 0, "y": 1, "z": 0}}}]}]})");
    // Only the component goes; the root and its Holder child stay, so the failure under test is
    // the missing component alone.
    if (!withComponent) document["objects"][0].erase("components");
    return Engine::Template::FromJson(withComponent ? "Stage" : "BareStage", document, "test");
}

class ShopRenderer : public Tests::PreviewRun {
protected:
    void SetUp() override {
        PreviewRun::SetUp();
        // The first test reads these flags back: reuse on, destroying of non-rendered objects off,
        // visibility check on.
        controller = ShopRendererController::GetOrCreateRenderer("ShopRenderer", true, false, true);
    }
    // Inactive objects count too, because a new container stays switched off until its first
    // display. Objects already marked for destruction are skipped, and returning true keeps the
    // visit going.
    int Named(const std::string& name) const {
        int count = 0;
        controller->gameObject()->VisitHierarchy(true, [&](const GameObject& go) {
            if (go.name() == name && !go.IsDestroyPending()) ++count;
            return true;
        });
        return count;
    }

    ShopRendererController* controller = nullptr;
    std::shared_ptr<const Engine::Template> cube = Tests::CubeTemplate();
    std::shared_ptr<const Engine::Template> stage = ContainerTemplate();
};

TEST_F(ShopRenderer, TheShopsManagerIsFoundByNameWithItsFlags) {
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject()->name(), "ShopRenderer");
    EXPECT_TRUE(controller->ReuseExistingObjects);
    EXPECT_FALSE(controller->DestroyNonrenderedObjects);
    EXPECT_TRUE(controller->CheckIfRawImageIsVisibleOnScreen);
    EXPECT_GT(controller->rendererIndex, 0);
    // Asking again under the same name has to give back the same controller, not a second one.
    EXPECT_EQ(ShopRendererController::GetOrCreateRenderer("ShopRenderer", true, false, true), controller);
}

TEST_F(ShopRenderer, AnItemInAContainerSitsActiveUnderTheHolderAndTheContainerIsTheRoot) {
    auto record = controller->GetOrCreateRendererFor("skin_Locked", cube, stage, {100, 100}, false, nullptr);
    ASSERT_NE(record, nullptr);
    Shop3DItemContainer* container = record->container.Get();
    ASSERT_NE(container, nullptr);
    GameObject* box = container->gameObject();
    EXPECT_EQ(box->name(), "skin_Locked Container");
    EXPECT_EQ(record->rootObject(), box);
    EXPECT_EQ(record->containerTemplate, stage);
    EXPECT_EQ(record->object3DTemplate, cube);
    EXPECT_EQ(box->transform()->parent(), controller->transform());
    // The height depends on the controller's index: index 1 gives y = 250 and index 2 gives y =
    // 300, so stages of different controllers stand 50 units apart.
    EXPECT_EQ(box->transform()->position(), glm::vec3(250, 200 + 50 * controller->rendererIndex, -210));

    GameObject* item = record->object3D.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "skin_Locked");
    EXPECT_EQ(item->transform()->parent(), container->holder.Get());
    EXPECT_EQ(item->transform()->position(), box->transform()->position() + glm::vec3(0, 1, 0));
    EXPECT_TRUE(item->activeSelf()) << "the container alone is switched by the displays";
    EXPECT_FALSE(box->activeSelf()) << "shown with its first display";
    box->VisitHierarchy(true, [&](const GameObject& go) {
        EXPECT_EQ(go.layer(), PreviewLayer) << go.name();
        return true;
    });
    // The requested 100 becomes 128, the next power of two.
    EXPECT_EQ(record->renderTexture()->Width(), 128);

    Engine::RawImage* raw = AddRawImage(AddCanvas(), {100, 100}, {60, 60});
    controller->StartRendering(record, raw);
    EXPECT_TRUE(item->activeInHierarchy());
    EXPECT_EQ(raw->texture, record->renderTexture()->ColorTexture());

    // A lookup has to match both templates, so the same cube without the stage finds nothing.
    EXPECT_EQ(controller->GetRendererFor(cube, stage, nullptr), record);
    EXPECT_EQ(controller->GetRendererFor(cube, nullptr, nullptr), nullptr);
    // The existing record is returned although the requested size is now 64 by 64.
    EXPECT_EQ(controller->GetOrCreateRendererFor("skin_Locked", cube, stage, {64, 64}, nullptr), record);
}

TEST_F(ShopRenderer, WithoutAContainerTheItemIsTheRootAndEveryFormMakesShopRecords) {
    auto record =
        controller->GetOrCreateRendererFor("trail_Unlocked", cube, nullptr, {32, 32}, false, nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->container.Get(), nullptr);
    EXPECT_EQ(record->rootObject(), record->object3D.Get());
    EXPECT_EQ(record->object3D->transform()->parent(), controller->transform());
    EXPECT_FALSE(record->object3D->activeSelf());

    auto base = controller->CreateRendererFor("base form", cube, nullptr, {32, 32});
    EXPECT_NE(std::dynamic_pointer_cast<ShopSpecificRenderItem>(base), nullptr);
    // No id is passed here; the record carries one of its own, under which it can be found again.
    auto random = controller->GetOrCreateRendererFor(cube, stage, {32, 32}, false, nullptr);
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(controller->GetRenderer(random->id), random);

    EXPECT_EQ(controller->GetOrCreateRendererFor("none", nullptr, stage, {32, 32}, false, nullptr), nullptr);
    EXPECT_EQ(controller->GetOrCreateRendererFor(ShopRendererController::TemplatePtr(), stage, {32, 32},
                                                 false, nullptr),
              nullptr);
    EXPECT_EQ(Named("none Container"), 0) << "no template: nothing is made";
}

TEST_F(ShopRenderer, AForcedCreationReplacesTheRecordAndItsOldObjectGoes) {
    auto first = controller->GetOrCreateRendererFor("tag_Selected", cube, stage, {32, 32}, false, nullptr);
    // The Ref turns null once the object is destroyed, even though `first` still keeps the old
    // record alive.
    Engine::Ref<GameObject> oldRoot = first->rootObject();
    auto second = controller->GetOrCreateRendererFor("tag_Selected", cube, stage, {32, 32}, true, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(controller->GetRenderer("tag_Selected"), second);
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(oldRoot.Get(), nullptr);
    EXPECT_EQ(Named("tag_Selected Container"), 1) << "no orphaned copy";
}

TEST_F(ShopRenderer, AContainerTemplateWithoutItsComponentIsReportedAndTheItemStandsAlone) {
    // Empties the log, so that the single line expected below can only come from this creation.
    log.Take();
    auto record =
        controller->GetOrCreateRendererFor("odd", cube, ContainerTemplate(false), {32, 32}, false, nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->container.Get(), nullptr);
    EXPECT_EQ(record->rootObject(), record->object3D.Get());
    const auto lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("has no Shop3DItemContainer"), std::string::npos) << lines[0];
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(Named("odd Container"), 0);
}

}  // namespace
