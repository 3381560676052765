/*
 * Checks how a shop item chooses its look for each status and how it makes, shares and converts
 * its data. The first test fills an item by hand and asks for sprite, colour and template, with
 * the switches on and off. The tests on the PreviewRun fixture create real 3D records to see which
 * statuses share one object, then convert an item to SubShopItem and print it. The order of calls
 * matters for the records, since each one made is kept by the item and affects later requests.
 */
#include <gtest/gtest.h>

#include "meta/shop/ShopController.h"
#include "meta/shop/ShopRendererController.h"
#include "meta/shop/SubShopItem.h"
#include "tests/meta/PreviewRun.h"

using namespace Zarvex::Shop;

namespace {

// A concrete item as the shop lists them; its status is given by the test, not by the store.
class LookItem : public ShopItem {
public:
    using ShopItem::GetSimilarRenderer;
};

// Builds a container template from a small scene: the component's holder field refers by id to the
// child object, so the two "holder" strings must stay equal.
std::shared_ptr<const Engine::Template> Stage(const std::string& name) {
    auto document = Engine::OrderedJson::parse(R"({"objects": [{"id": "root", "name": "Stage", "components": [
        {"type": "Zarvex.Shop.Shop3DItemContainer", "fields": {"holder": {"ref": "holder"}}}],
        "children": [{"id": "holder", "name": "Holder"}]}]})");
    return Engine::Template::FromJson(name, document, "test");
}

TEST(ShopItemLook, EachStatusPicksItsOwnFieldsOnlyWhenItsSwitchIsOn) {
    LookItem item;
    // Every sprite, colour and template gets a name or value of its own, so a wrong choice cannot
    // pass by looking the same.
    item.previewImage = Engine::Sprite{};
    item.previewImage->name = "preview";
    item.lockedSprite = Engine::Sprite{};
    item.lockedSprite->name = "locked";
    item.selectedSprite = Engine::Sprite{};
    item.selectedSprite->name = "selected";
    item.spriteColor = Engine::Colors::White;
    item.spriteLockedColor = Engine::Colors::Black;
    item.SpriteSelectedColor = Engine::Colors::Clear;
    item.template_ = Tests::CubeTemplate("Main");
    item.lockedTemplate = Tests::CubeTemplate("LockedLook");
    item.selectedTemplate = Tests::CubeTemplate("SelectedLook");

    // With the switches off, Locked and Selected fall back to the ordinary look. Unlocked has no
    // switch, so it keeps that look even when all are on. Locked with its switch on gives
    // "locked", black and "LockedLook".
    const struct {
        ShopItemStatus status;
        bool switches;
        const char* sprite;
        Engine::Color color;
        const char* object;
    } cases[] = {
        {ShopItemStatus::Locked, false, "preview", Engine::Colors::White, "Main"},
        {ShopItemStatus::Locked, true, "locked", Engine::Colors::Black, "LockedLook"},
        {ShopItemStatus::Unlocked, true, "preview", Engine::Colors::White, "Main"},
        {ShopItemStatus::Selected, false, "preview", Engine::Colors::White, "Main"},
        {ShopItemStatus::Selected, true, "selected", Engine::Colors::Clear, "SelectedLook"},
    };
    for (const auto& c : cases) {
        // The trace number is the status value times ten plus the switch, so two rows of one
        // status differ in the last digit.
        SCOPED_TRACE(static_cast<int>(c.status) * 10 + c.switches);
        // All four switches move together. The colour has no switch of its own here, yet it
        // changes along with them.
        item.useLockedSprite = item.useSelectedSprite = item.useLockedTemplate = item.useSelectedTemplate =
            c.switches;
        EXPECT_EQ(item.GetSpriteFor(c.status)->name, c.sprite);
        EXPECT_EQ(item.GetSpriteColorFor(c.status), c.color);
        EXPECT_EQ(item.Get3DTemplateFor(c.status)->Name(), c.object);
    }
    // The renderer id is the item id, an underscore and the status name. Without an item id only
    // "_Selected" remains; "cap" with Locked gives "cap_Locked".
    EXPECT_EQ(item.GetSpecific3DRendererIdFor(ShopItemStatus::Selected), "_Selected");
    item.id = "cap";
    EXPECT_EQ(item.GetSpecific3DRendererIdFor(ShopItemStatus::Locked), "cap_Locked");

    // The 2D picture shows for a picture, or for an animation controller of that view.
    LookItem bare;
    // Neither a picture nor a controller is set, so there is nothing for the 2D image to show.
    EXPECT_FALSE(bare.ShouldEnable2DImageFor(ShopItemStatus::Unlocked, true));
    bare.cellAnimatorController = "Shop/CellAnimator";
    EXPECT_TRUE(bare.ShouldEnable2DImageFor(ShopItemStatus::Unlocked, true));
    // Only the cell's controller was set, so the answer is yes for the cell, asked with true, and
    // no for the other view.
    EXPECT_FALSE(bare.ShouldEnable2DImageFor(ShopItemStatus::Unlocked, false));
}

class ShopItemRecords : public Tests::PreviewRun {};

TEST_F(ShopItemRecords, StatusesThatLookAlikeShareOneObjectAndACachedRecordWins) {
    LookItem item;
    item.id = "cap";
    EXPECT_EQ(item.GetRendererFor(ShopItemStatus::Locked, {64, 64}, false), nullptr);  // no templates

    // Both containers get the same pointer. Together with the shared template, this is what makes
    // the locked and unlocked looks count as alike.
    auto stage = Stage("Stage");
    item.template_ = Tests::CubeTemplate();
    item.locked3DItemContainer = stage;
    item.unlocked3DItemContainer = stage;
    auto locked = item.GetRendererFor(ShopItemStatus::Locked, {64, 64}, false);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->id, "cap_Locked");
    auto unlocked = item.GetRendererFor(ShopItemStatus::Unlocked, {64, 64}, false);
    ASSERT_NE(unlocked, nullptr);
    // Two records with their own id and status stand over one object and one texture, so the
    // second status needs no second model.
    EXPECT_NE(unlocked, locked);
    EXPECT_EQ(unlocked->id, "cap_Unlocked");
    EXPECT_EQ(unlocked->status, ShopItemStatus::Unlocked);
    EXPECT_EQ(unlocked->rootObject(), locked->rootObject());
    EXPECT_EQ(unlocked->renderTexture(), locked->renderTexture());
    // Both records match by now, and the one made first is returned.
    EXPECT_EQ(item.GetSimilarRenderer(item.template_, stage), locked);
    // A missing container is a look of its own. This is asked before the selected record exists,
    // because that one has the template and no container.
    EXPECT_EQ(item.GetSimilarRenderer(item.template_, nullptr), nullptr);

    // A cached record comes back even when creation is forced.
    EXPECT_EQ(item.GetRendererFor(ShopItemStatus::Locked, {64, 64}, true), locked);
    // The selected look has no container: its own object.
    auto selected = item.GetRendererFor(ShopItemStatus::Selected, {64, 64}, false);
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected->rootObject(), locked->rootObject());
}

}  // namespace

namespace {

TEST_F(ShopItemRecords, AnItemConvertsToTheGamesItemClassWithItsFieldsAndPrintsThem) {
    ShopItem item;
    item.id = "cap";
    item.categoryName = "Tags";
    item.type = ShopItemType::MultiRewarded;
    item.nbRewarded = 4;
    const auto& registry = Engine::TypeRegistry::Main();
    // The result is a new object with the fields copied over. It is owned by converted, so sub is
    // valid only as long as converted lives.
    auto converted = item.ToType(*registry.Find("SubShopItem"));
    auto* sub = dynamic_cast<SubShopItem*>(converted.get());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->id, "cap");
    EXPECT_EQ(sub->categoryName, "Tags");
    EXPECT_EQ(sub->type, ShopItemType::MultiRewarded);
    EXPECT_EQ(sub->nbRewarded, 4);
    try {
        // ShopCategory is a registered type but not an item, so the conversion must throw. A try
        // block is used because the message is checked too, and the line after it catches a call
        // that returns.
        item.ToType(*registry.Of<ShopCategory>());
        ADD_FAILURE() << "no error";
    } catch (const ShopItem::InvalidCast& error) {
        EXPECT_STREQ(error.what(),
                     "Converting type \"ShopItem\" to type \"Zarvex.Shop.ShopCategory\" is not supported.");
    }

    // An item is no value: the other conversions all refuse.
    EXPECT_EQ(item.ToType(*registry.Find("SubShopItem"), nullptr)->id, "cap");
    EXPECT_THROW(item.GetTypeCode(), ShopItem::NotImplemented);
    EXPECT_THROW(item.ToInt32(nullptr), ShopItem::NotImplemented);
    EXPECT_THROW(item.ToDateTime(nullptr), ShopItem::NotImplemented);
    // This overload throws, while ToString without an argument prints the item.
    EXPECT_THROW(item.ToString(nullptr), ShopItem::NotImplemented);

    const std::string text = item.ToString();
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(text.rfind("ShopItem\n{\n", 0), 0u) << text;
    // Each field is printed as a tab, its type, its name and its value, here "string id = cap".
    // The text ends at the closing brace, with no newline after it.
    EXPECT_NE(text.find("\tstring id = cap\n"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '}');
}

}  // namespace
