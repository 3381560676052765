/*
 * Runs the shop in a test world and checks what its item cells show: the lock holder that is on,
 * tint, ad count, badge and animation clip. The fixture reaches a cell through its item, so a test
 * changes the item or acts on the cell and then reads that same cell again. Start() has to come
 * first, and a test stops there if it failed, because the helpers use the shop and store it sets
 * up. Drawing and animation need frames, which the tests run themselves, while holders and badges
 * are read straight after a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/utils/ShellRectTransformExtensions.h"
#include "meta/shop/SubShopItemUI.h"
#include "tests/meta/ShopWorld.h"

using namespace Zarvex::Shop;
using Tests::Shop;

namespace {

class ShopCell : public Shop {
protected:
    // Null stands both for an unknown id and for a cell of another class, so a test asserts the
    // result before its first use of the cell.
    SubShopItemUI* CellOf(const char* id) {
        ShopItem* item = shop->GetItem(id);
        return item ? dynamic_cast<SubShopItemUI*>(item->shopItemUi.Get()) : nullptr;
    }
    // The names of the cell's lock holders that are switched on.
    static std::vector<std::string> ActiveHolders(const ShopItemUI& cell) {
        // The table points at the cell's own Refs and copies none. Its order is also the order of
        // the names returned, so an expected list of several names would have to follow it.
        const std::pair<const char*, const Engine::Ref<Engine::GameObject>*> holders[] = {
            {"Locked", &cell.LockedUIHolder},
            {"Unlocked", &cell.UnlockedUIHolder},
            {"Selected", &cell.SelectedUIHolder},
            {"Rewarded", &cell.RewardedLockedUIHolder},
            {"MultiRewarded", &cell.MultiRewardedLockedUIHolder},
            {"Zarvex", &cell.ZarvexLockedUIHolder},
            {"Facebook", &cell.FacebookLockedUIHolder},
            {"Twitter", &cell.TwitterLockedUIHolder},
            {"Instagram", &cell.InstagramLockedUIHolder},
            {"Youtube", &cell.YoutubeLockedUIHolder},
        };
        std::vector<std::string> on;
        // Only the holder's own switch is asked, not whether its parents are active, so the answer
        // holds while the shop screen is still closed. Every holder must be assigned in the cell:
        // there is no null check here.
        for (const auto& [name, holder] : holders)
            if ((*holder)->activeSelf()) on.push_back(name);
        return on;
    }
    // Looks at layer 0 alone. A missing clip becomes a readable name instead of a null access, so
    // a failed comparison prints what was found.
    static std::string ClipOf(const Engine::Animator* animator) {
        const auto clips = animator->GetCurrentAnimatorClipInfo(0);
        return clips.empty() || !clips.front().clip ? "<none>" : clips.front().clip->name;
    }
    // Reads the stored flag, not the badge on screen. The key is the prefix followed directly by
    // the item id, so the image and the store can be checked apart from each other.
    bool BadgeKey(const char* id) {
        return store->GetBool(std::string("ZarvexShopShowUnlockNotificationUI-") + id);
    }
};

TEST_F(ShopCell, EachLockSituationShowsItsOwnHolder) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // The lists are compared whole, so a holder wrongly left on fails a case just as a missing one
    // does.
    const struct {
        const char* id;
        std::vector<std::string> holders;
    } cases[] = {
        {"skin_a", {"Selected"}},        {"skin_b", {"Locked"}},
        {"trail_comet", {"Rewarded"}},   {"trail_bubbles", {"MultiRewarded"}},
        {"trail_feathers", {"Twitter"}},
    };
    for (const auto& c : cases) {
        SubShopItemUI* cell = CellOf(c.id);
        ASSERT_TRUE(cell) << c.id;
        EXPECT_EQ(ActiveHolders(*cell), c.holders) << c.id;
        EXPECT_EQ(cell->nameText->text(), shop->GetItem(c.id)->itemName);
    }
    // Two ads are still to be watched here; the clicks at the end of the test bring this down to 1
    // and then to ownership.
    EXPECT_EQ(CellOf("trail_bubbles")->multiRewardedCountText->text(), "2");

    // Every network of a social item has its holder.
    ShopItem* social = shop->GetItem("trail_feathers");
    const std::pair<ShopItemSocialNetwork, const char*> networks[] = {
        {ShopItemSocialNetwork::Zarvex, "Zarvex"},   {ShopItemSocialNetwork::Facebook, "Facebook"},
        {ShopItemSocialNetwork::Twitter, "Twitter"}, {ShopItemSocialNetwork::Instagram, "Instagram"},
        {ShopItemSocialNetwork::Youtube, "Youtube"},
    };
    // UpdateUI follows each write because the test sets the field directly. Comparing the whole
    // list also proves that the holder of the network before was switched off.
    for (const auto& [network, holder] : networks) {
        social->socialNetwork = network;
        social->UpdateUI();
        EXPECT_EQ(ActiveHolders(*CellOf("trail_feathers")), std::vector<std::string>{holder}) << holder;
    }

    // Shown, the cells draw again. The game's cell tints the 3D render of a skin, the picture of
    // an item without a model.
    shop->OpenShop();
    RunSeconds(0.3f);
    // The tint expected on items that are not owned, such as skin_b, whose Locked holder was on
    // above. Owned items keep plain white.
    const Engine::Color grey{0.33f, 0.33f, 0.33f, 1.0f};
    EXPECT_EQ(CellOf("skin_b")->rawImageToDrawTexture->color, grey);
    EXPECT_EQ(CellOf("skin_a")->rawImageToDrawTexture->color, Engine::Colors::White);
    // The tags' pictures are not shipped yet: the test gives them one.
    for (const char* tag : {"tag_bolt", "tag_star"}) {
        // An empty sprite is enough, since only the tint of the image is checked, but the cell has
        // to be updated to take it.
        shop->GetItem(tag)->previewImage = Engine::Sprite{};
        shop->GetItem(tag)->UpdateUI();
    }
    EXPECT_EQ(CellOf("tag_bolt")->previewImage->color, grey);
    EXPECT_EQ(CellOf("tag_star")->previewImage->color, Engine::Colors::White);
    // The cell must show the very texture the item's Selected renderer draws into, not a copy, or
    // later frames of the render would not reach the screen.
    EXPECT_EQ(
        CellOf("skin_a")->rawImageToDrawTexture->texture,
        shop->GetItem("skin_a")->renderers.at(ShopItemStatus::Selected)->renderTexture()->ColorTexture());

    // One ad watched: the count reads 1, and once owned the item shows the Unlocked holder.
    auto* ads = AdsService();
    // The fake then pays the reward on each click, and no frame has to run before the count is
    // read: 2 becomes 1, and the next click unlocks the item.
    ads->rewardEarned = true;
    shop->GetItem("trail_bubbles")->OnClick();
    EXPECT_EQ(CellOf("trail_bubbles")->multiRewardedCountText->text(), "1");
    shop->GetItem("trail_bubbles")->OnClick();
    // Unlocking by ads does not select: the holder is Unlocked, not Selected.
    EXPECT_EQ(ActiveHolders(*CellOf("trail_bubbles")), std::vector<std::string>{"Unlocked"});
}

TEST_F(ShopCell, SelectingFromTheCellNeedsAnOwnedItemAndClearsTheBadge) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    SubShopItemUI* cell = CellOf("skin_b");
    ASSERT_TRUE(cell);
    // The badge has two halves, the stored key and the image. Both must still be on after the
    // refused selection below, and both off after the one that succeeds.
    cell->EnableNewItemNotificationUI(true);
    EXPECT_FALSE(cell->SelectItem());
    EXPECT_TRUE(BadgeKey("skin_b"));
    EXPECT_TRUE(cell->notificationUIImage->activeSelf());
    // Unlocking comes first because SelectItem returned false for the locked item. The refused
    // call must leave the cell as it was, so the same cell is used for both attempts.
    ASSERT_TRUE(cell->UnlockItem());
    EXPECT_TRUE(cell->SelectItem());
    EXPECT_FALSE(BadgeKey("skin_b"));
    EXPECT_FALSE(cell->notificationUIImage->activeSelf());
    EXPECT_EQ(ActiveHolders(*cell), std::vector<std::string>{"Selected"});
    // Selecting skin_b takes the selection from skin_a, which stays owned and so falls back to
    // Unlocked.
    EXPECT_EQ(ActiveHolders(*CellOf("skin_a")), std::vector<std::string>{"Unlocked"});
}

TEST_F(ShopCell, AnItemUnlockedOffScreenPlaysItsUnlockOnlyOnceItsCellIsFullyInView) {
    // The second callback edits the scene document and gives the shop two pages of one template,
    // so that a cell can lie off screen. The default passed to value() lets objects without an id
    // pass through the search.
    Start({}, [](Engine::OrderedJson& document) {
        for (auto& object : document["objects"])
            if (object.value("id", "") == "shop") {
                const Engine::OrderedJson page = {{"template", {{"template", "Shop/Page"}}}};
                // The path goes by position: the first component and its first category.
                // Reordering the shop object in the document would put the pages somewhere else.
                object["components"][0]["fields"]["categories"][0]["pages"] =
                    Engine::OrderedJson::array({page, page});
            }
    });
    ASSERT_FALSE(HasFatalFailure());
    // The index alone moves nothing. The cells have to be created again after it, and the cell is
    // looked up only after that, so the pointer is to the one in use.
    shop->GetItem("skin_c")->pageIndex = 1;  // the second page, right of the screen
    shop->CreateItemsUI(true);
    shop->OpenShop();
    RunSeconds(0.5f);
    SubShopItemUI* cell = CellOf("skin_c");
    ASSERT_TRUE(cell);
    Engine::Animator* animator = cell->CellItemPreviewAnimator.Get();
    ASSERT_TRUE(animator && animator->runtimeAnimatorController());
    EXPECT_EQ(ClipOf(animator), "CellLocked");
    EXPECT_FALSE(cell->isVisibleonUI());

    ASSERT_TRUE(shop->UnlockItem(std::string_view("skin_c"), true));
    // Well over the 0.65 s allowed below for a cell in view, so a clip still at CellLocked shows
    // that the animation waits for sight and is not merely late.
    RunSeconds(1.5f);
    EXPECT_EQ(ClipOf(animator), "CellLocked");  // still waiting for the cell to come into view
    EXPECT_TRUE(BadgeKey("skin_c"));
    // The holder follows the item's status at once; only the animation and the badge wait until
    // the player can see the cell.
    EXPECT_EQ(ActiveHolders(*cell), std::vector<std::string>{"Unlocked"});

    shop->GetCurrentScrollView()->GoToScreen(1);
    std::vector<std::string> clips;  // each clip once, in the order they played
    // Minus one means not seen yet, as time is never negative. If the unlocking clip never played,
    // the difference below would be negative and fail its lower bound.
    float fullyVisibleAt = -1.0f, unlockingAt = -1.0f;
    // The frame count is only a bound on the wait. Visibility and clip are both read after the
    // frame has run, so the two times belong to the same clock and can be subtracted.
    for (int frame = 0; frame < 150; ++frame) {
        Engine::EngineLoop::RunFrame();
        if (fullyVisibleAt < 0 &&
            Zarvex::Utils::ShellRectTransformExtensions::IsFullyVisible(cell->rectTransform()))
            fullyVisibleAt = Engine::Time::time();
        const std::string clip = ClipOf(animator);
        // A name is added only when it differs from the one before, so a clip that came back later
        // would be listed twice and fail the comparison.
        if (clips.empty() || clips.back() != clip) clips.push_back(clip);
        if (clip == "CellUnlocking" && unlockingAt < 0) unlockingAt = Engine::Time::time();
    }
    EXPECT_EQ(clips, (std::vector<std::string>{"CellLocked", "CellUnlocking", "CellUnlocked"}));
    ASSERT_GE(fullyVisibleAt, 0.0f);
    // The poll notices the cell within 0.1 s; the clip starts half a second later.
    EXPECT_GE(unlockingAt - fullyVisibleAt, 0.5f);
    // Up to 0.1 s for the poll and 0.5 s for the delay make 0.6 s; the remaining 0.05 s allows for
    // times that fall between frames.
    EXPECT_LE(unlockingAt - fullyVisibleAt, 0.65f);
    EXPECT_FALSE(BadgeKey("skin_c"));
    EXPECT_EQ(ClipOf(animator), "CellUnlocked");
    EXPECT_EQ(shop->GetItem("skin_c")->status(), ShopItemStatus::Unlocked);
}

TEST_F(ShopCell, TheAnimatorOfARenderedObjectIsSearchedOnceAndTheFirstOfSeveralWins) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    SubShopItemUI* cell = CellOf("skin_b");
    ASSERT_TRUE(cell);
    auto* object = Engine::GameObject::Create("Rendered");
    auto* first = Engine::GameObject::Create("A");
    // Both animators sit on children, with A attached before B, so A is the one a search through
    // the hierarchy meets first.
    first->transform()->SetParent(object->transform());
    auto* firstAnimator = first->AddComponent<Engine::Animator>();
    auto* second = Engine::GameObject::Create("B");
    second->transform()->SetParent(object->transform());
    second->AddComponent<Engine::Animator>();

    EXPECT_EQ(cell->Get3DObjectAnimator(nullptr), nullptr);
    EXPECT_EQ(cell->Get3DObjectAnimator(object), firstAnimator);
    Engine::Object::DestroyImmediate(second);
    EXPECT_EQ(cell->Get3DObjectAnimator(object), firstAnimator);  // remembered, not searched again

    // The first animator remembered is that of the cell's own 3D object, searched when it was drawn.
    auto record = shop->GetItem("skin_b")->GetRendererFor(ShopItemStatus::Locked, {0, 0}, false);
    // skin_b is locked at the start, so this is the record behind the object its cell already
    // shows.
    ASSERT_TRUE(record && record->rootObject());
    EXPECT_NE(cell->GetFirstAnimator(), nullptr);
    // Asking about the "Rendered" object above did not push out the earlier entry: the cell
    // remembers an animator per object, and the first one stays first.
    EXPECT_EQ(cell->GetFirstAnimator(), cell->Get3DObjectAnimator(record->rootObject()));

    // An item without a 3D template has nothing to pick from.
    EXPECT_EQ(CellOf("tag_bolt")->Get3DObjectAnimator(object), nullptr);
    // The passed object does have animators, so the null results come from the item, not from a
    // failed search.
    EXPECT_EQ(CellOf("tag_bolt")->GetFirstAnimator(), nullptr);
}

TEST_F(ShopCell, AHiddenCellStopsDrawingItsItem) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    shop->OpenShop();
    RunSeconds(0.3f);
    SubShopItemUI* cell = CellOf("skin_b");
    ASSERT_TRUE(cell);
    auto record = shop->GetItem("skin_b")->renderers.at(ShopItemStatus::Locked);
    // Other views may show the same record, so the count is compared with its earlier value and
    // not with zero.
    const int displays = record->DisplayCount();
    // With no display at the start, the count after hiding could not be one lower, and the check
    // would say nothing about the cell.
    ASSERT_GT(displays, 0);
    cell->gameObject()->SetActive(false);
    // Hiding takes effect inside SetActive, with no frame between. After showing the cell again,
    // some frames run before it is asked.
    EXPECT_FALSE(cell->enabledTreated());
    EXPECT_EQ(record->DisplayCount(), displays - 1);
    cell->gameObject()->SetActive(true);
    RunSeconds(0.2f);
    EXPECT_TRUE(cell->enabledTreated());
}

}  // namespace
