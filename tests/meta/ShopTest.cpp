/*
 * Plays the shop's rules inside a running game scene: first items, buying, wearing, locking,
 * rewarded ads, social links and the owned counter. Tests on the fixture call Start first, which
 * sets the shop pointer, then act through the controller or an item's OnClick and compare item
 * status, stored keys and recorded analytics. Restart tears the engine down and starts it again
 * over the same store file, so what survives must have come from the store. Two plain tests at the
 * end of the first group need no scene and check only the save key and the social addresses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/ui/Text.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/event/EventDispatcher.h"
#include "foundation/event/ListenerRef.h"
#include "meta/shop/ShopSocialSettings.h"
#include "meta/shop/SubShopController.h"
#include "platform/Browser.h"
#include "tests/meta/ShopWorld.h"

using namespace Zarvex::Shop;
using Tests::Shop;

namespace {

TEST_F(Shop, AFreshInstallOwnsAndSelectsEachCategorysFirstItemAndARestartRestoresIt) {
    Start();
    // A fatal assertion inside Start leaves only Start, so without this check the test would run
    // on with a null shop.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shop->IsInitialized());
    // The stored key ends in the save key, not in the display name: Skins is kept under
    // ZarvexShopSelectedItem-skins.
    const struct {
        const char* category;
        const char* saveKey;
        const char* first;
    } categories[] = {
        {"Skins", "skins", "skin_a"}, {"Trails", "trails", "trail_sparkle"}, {"Tags", "tags", "tag_star"}};
    for (const auto& c : categories) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(Selected(c.category), c.first);
        EXPECT_EQ(shop->GetItem(c.first)->status(), ShopItemStatus::Selected);
        EXPECT_TRUE(shop->GetItem(c.first)->IsUnlocked());
        // The selected item is owned but not "unlocked" in the controller's sense.
        EXPECT_FALSE(shop->IsItemUnlocked(std::string_view(c.first)));
        EXPECT_EQ(store->GetString(std::string("ZarvexShopSelectedItem-") + c.saveKey), c.first);
    }
    auto* analytics = Analytics();
    ASSERT_TRUE(analytics);
    // The whole list is compared, so this holds the category order and also that nothing beyond
    // the three first items was unlocked.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"shop unlocked item item=skin_a",
                                                           "shop unlocked item item=trail_sparkle",
                                                           "shop unlocked item item=tag_star"}));
    // Properties are searched, not compared whole, because other entries may be recorded beside
    // these.
    EXPECT_NE(std::find(analytics->properties.begin(), analytics->properties.end(), "shop item=tag_star"),
              analytics->properties.end());
    EXPECT_NE(std::find(analytics->properties.begin(), analytics->properties.end(), "nb items unlocked=3"),
              analytics->properties.end());
    EXPECT_EQ(shop->GetItem("skin_b")->status(), ShopItemStatus::Locked);

    // The player buys and wears another skin; the first stays owned.
    ASSERT_TRUE(shop->UnlockItem(std::string_view("skin_b"), true));
    ASSERT_TRUE(shop->SelectItem(std::string_view("skin_b")));
    // The controller answered false for skin_a while it was selected; with skin_b worn, the same
    // owned item answers true.
    EXPECT_TRUE(shop->IsItemUnlocked(std::string_view("skin_a")));

    // Start assigns shop again here, so item and analytics pointers taken before this call must
    // not be used after it.
    Restart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Selected("Skins"), "skin_b");
    EXPECT_EQ(Selected("Trails"), "trail_sparkle");
    EXPECT_EQ(Selected("Tags"), "tag_star");
    EXPECT_EQ(shop->GetItem("skin_a")->status(), ShopItemStatus::Unlocked);
    EXPECT_EQ(shop->GetItem("skin_c")->status(), ShopItemStatus::Locked);
    // Nothing was unlocked again; the race dresses the runner from the restored selection.
    EXPECT_TRUE(Analytics()->events.empty());
    auto skin = Game::Ports::IShopItems::Instance()->GetSelectedItem("Skins");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->id, "skin_b");
}

// The two bad selections end differently. An id the shop doesn't know is replaced by the
// category's first item, and the stored key is rewritten. A known but unowned item leaves the
// category with no selection, and its first item stays locked.
TEST_F(Shop, AStoredSelectionOfAMissingItemFallsBackAndOneOfAnUnownedItemLeavesNone) {
    Start([](Zarvex::DataCacheNS::DataCacheLocal& stored) {
        stored.SetString("ZarvexShopSelectedItem-skins", "skin_gone");
        stored.SetString("ZarvexShopSelectedItem-trails", "trail_embers");  // never owned
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Selected("Skins"), "skin_a");
    EXPECT_EQ(store->GetString("ZarvexShopSelectedItem-skins"), "skin_a");
    // The fixture's helper turns a null item into this text, so it means that no item is selected.
    EXPECT_EQ(Selected("Trails"), "<none>");
    EXPECT_EQ(shop->GetItem("trail_sparkle")->status(), ShopItemStatus::Locked);
    EXPECT_EQ(Selected("Tags"), "tag_star");
    // A name matching no category answers the first category's selection.
    EXPECT_EQ(Selected("Hats"), "skin_a");
}

TEST_F(Shop, SelectionRefusalsAndTheNotificationsTheyAnswerWith) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto listener = std::make_shared<Zarvex::Services::DevTools::Event::ListenerRef>();
    std::vector<std::string> heard;
    for (const char* name :
         {ShopController::SHOP_ITEM_SELECTED_NOTIFICATION, ShopController::SHOP_ITEM_UNLOCKED_NOTIFICATION,
          ShopController::LOCKED_SHOP_ITEM_CLICKED_NOTIFICATION}) {
        // The handler keeps a reference to the local list, and the cast throws if a notification
        // carries anything but a std::string.
        Zarvex::Services::DevTools::Event::EventDispatcher::Register(
            name, listener, [&heard, name](const std::any& v) {
                heard.push_back(std::string(name) + " " + std::any_cast<std::string>(v));
            });
    }
    std::vector<std::string> unlockedEvents;
    shop->OnItemUnlocked.AddListener([&](std::string id) { unlockedEvents.push_back(id); });

    EXPECT_FALSE(shop->SelectItem(std::string_view("skin_c")));     // not owned
    EXPECT_FALSE(shop->SelectItem(std::string_view("skin_none")));  // no such item
    EXPECT_TRUE(shop->SelectItem(std::string_view("skin_a")));      // already selected
    // Refusals are silent, and so is selecting the item already worn, although that call returns
    // true.
    EXPECT_TRUE(heard.empty());

    // An owned item unlocks "again": the notification, but no analytics and no event.
    const auto before = Analytics()->events.size();
    EXPECT_TRUE(shop->UnlockItem(std::string_view("skin_a"), false));
    EXPECT_EQ(Analytics()->events.size(), before);
    EXPECT_TRUE(unlockedEvents.empty());

    shop->GetItem("skin_c")->OnClick();  // a Normal locked item: left to the shop
    // The first entry comes from the repeated unlock of skin_a and the second from the click. The
    // click unlocked nothing, or a notification for skin_c would stand between them.
    EXPECT_EQ(heard, (std::vector<std::string>{"QEL-ShopItemUnlockedNotification skin_a",
                                               "QEL-LockedShopItemClickedNotification skin_c"}));
    // Registrations are static and would outlast the test, while their handlers refer to a list
    // that dies with it.
    Zarvex::Services::DevTools::Event::EventDispatcher::Clear();
}

TEST_F(Shop, LockingTheSelectedItemMovesTheSelectionToTheDefault) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // Passing true asks for the new-item badge. The count of 1 below shows that the three items
    // granted at the first start carry none.
    ASSERT_TRUE(shop->UnlockItem(std::string_view("skin_b"), true));
    EXPECT_TRUE(shop->GetItem("skin_b")->IsNewlyUnlocked());
    EXPECT_EQ(shop->GetNbNewItems(), 1);
    ASSERT_TRUE(shop->SelectItem(std::string_view("skin_b")));
    EXPECT_FALSE(shop->GetItem("skin_b")->IsNewlyUnlocked());  // wearing it clears the badge

    // Locking works on a worn item too: the category returns to its first item, and the stored
    // selection follows.
    EXPECT_TRUE(shop->GetItem("skin_b")->Lock());
    EXPECT_EQ(Selected("Skins"), "skin_a");
    EXPECT_EQ(store->GetString("ZarvexShopSelectedItem-skins"), "skin_a");
    // The keys are removed, not set to false, so a locked item leaves no trace of ownership or
    // badge in the store.
    EXPECT_FALSE(store->HasDataKey("ZarvexShopItemUnlocked-skin_b"));
    EXPECT_FALSE(store->HasDataKey("ZarvexShopShowUnlockNotificationUI-skin_b"));
    EXPECT_TRUE(shop->GetItem("skin_b")->Lock());  // already locked: nothing to do

    // The selected default item itself keeps the selection while losing its flag.
    EXPECT_TRUE(shop->GetItem("skin_a")->Lock());
    EXPECT_EQ(Selected("Skins"), "skin_a");
    // Selection and ownership are stored apart: the owned flag is gone although skin_a is still
    // worn.
    EXPECT_FALSE(store->HasDataKey("ZarvexShopItemUnlocked-skin_a"));
}

TEST_F(Shop, RewardedItemsUnlockThroughTheAdsServiceAndASkippedAdChangesNothing) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* ads = AdsService();
    ASSERT_TRUE(ads);
    ShopItem* multi = shop->GetItem("skin_b");
    // The types are changed on the live items, so one scene can try both kinds of rewarded unlock.
    multi->type = ShopItemType::MultiRewarded;
    multi->nbRewarded = 2;
    ShopItem* single = shop->GetItem("skin_c");
    single->type = ShopItemType::Rewarded;
    // A Rewarded item needs one ad without nbRewarded being set; the count matters for
    // MultiRewarded.
    EXPECT_EQ(single->GetRemainingRewardedToUnlock(), 1);

    ads->rewardEarned = false;
    multi->OnClick();
    // The ad was requested under shop_ plus the item id, but with no reward earned the remaining
    // count isn't even written.
    EXPECT_EQ(ads->Count("rewarded shop_skin_b"), 1);
    EXPECT_FALSE(store->HasDataKey("ZarvexShopItemRemainingRewarded-skin_b"));
    EXPECT_EQ(multi->status(), ShopItemStatus::Locked);

    ads->rewardEarned = true;
    multi->OnClick();
    // With nbRewarded at 2, the first earned ad stores 1 and leaves the item locked; the second
    // stores 0 and unlocks it.
    EXPECT_EQ(store->GetInt("ZarvexShopItemRemainingRewarded-skin_b"), 1);
    EXPECT_EQ(multi->GetRemainingRewardedToUnlock(), 1);
    EXPECT_EQ(multi->status(), ShopItemStatus::Locked);
    multi->OnClick();
    EXPECT_EQ(store->GetInt("ZarvexShopItemRemainingRewarded-skin_b"), 0);
    EXPECT_EQ(multi->status(), ShopItemStatus::Unlocked);
    // An unlock through ads sets no badge, unlike the social unlock in the next test.
    EXPECT_FALSE(multi->IsNewlyUnlocked());

    single->OnClick();
    EXPECT_EQ(ads->Count("rewarded shop_skin_c"), 1);
    EXPECT_EQ(single->status(), ShopItemStatus::Unlocked);
    EXPECT_EQ(single->GetRemainingRewardedToUnlock(), 0);
}

TEST_F(Shop, ASocialItemOpensAnHttpsAddressAndUnlocksWithItsBadgeHalfASecondLater) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::vector<std::string>> launched;
    // The launcher records the command in place of opening a browser. It refers to a local list,
    // and TearDown removes it.
    Platform::Browser::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    ShopItem* social = shop->GetItem("tag_wave");
    social->type = ShopItemType::Social;
    social->socialNetwork = ShopItemSocialNetwork::Instagram;
    ShopSocialSettings::SetInstance(nullptr);  // read again from this run's content
    social->OnClick();
    ASSERT_EQ(launched.size(), 1u);
    // The address comes from the game's settings asset, always over https.
    EXPECT_EQ(launched[0].back(), "https://social.travor-race.invalid/instagram");
    EXPECT_EQ(social->status(), ShopItemStatus::Locked);
    // Each call runs 0.3 / 0.02 + 2 = 17 frames, so the first ends short of the half second and
    // the second passes it.
    RunSeconds(0.3f);
    EXPECT_EQ(social->status(), ShopItemStatus::Locked);
    RunSeconds(0.3f);
    EXPECT_EQ(social->status(), ShopItemStatus::Unlocked);
    EXPECT_TRUE(social->IsNewlyUnlocked());
    shop->ResetNewItems();
    EXPECT_EQ(shop->GetNbNewItems(), 0);
}

// Letters become lower case and spaces become underscores, so Cool Hats gives cool_hats. Main and
// main give the same key, so names differing only in case would share stored data.
TEST(ShopCategoryTest, TheSaveKeyRule) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"Main", "main"}, {"Skins", "skins"}, {"Cool Hats", "cool_hats"}, {"main", "main"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(ShopCategory(c.name).saveKey, c.key) << c.name;
}

TEST(ShopSocialSettingsTest, EveryNetworkHasAnHttpsAddress) {
    ShopSocialSettings settings;
    // The bound is written by hand: a network numbered above 5 goes unchecked until it is raised.
    for (int n = 0; n <= 5; ++n) {
        const std::string address = settings.AddressFor(static_cast<ShopItemSocialNetwork>(n));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(address.rfind("https://", 0), 0u) << n;
    }
    EXPECT_EQ(settings.AddressFor(ShopItemSocialNetwork::Youtube),
              settings.AddressFor(ShopItemSocialNetwork::Zarvex));
}

}  // namespace

namespace {

TEST_F(Shop, TheCounterReadsOwnedOverTotalAfterEachUnlock) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* counter = Engine::GameObject::Create("Counter")->AddComponent<Engine::Text>();
    shop->NbItemsUnlockedText = counter;
    int updates = 0;
    shop->OnShopUIUpdate.AddListener([&] { ++updates; });
    // The counter was attached after Start, so it is filled by an explicit refresh: three first
    // items owned out of eleven.
    shop->UpdateShopUI(false);
    EXPECT_EQ(counter->text(), "3/11");
    ASSERT_TRUE(shop->UnlockItem(std::string_view("tag_wave"), false));
    EXPECT_EQ(counter->text(), "4/11");
    // One update came from the explicit refresh and one from the unlock, which refreshes the
    // screen by itself.
    EXPECT_EQ(updates, 2);
    // Disabled and enabled again: the screen is refreshed (the first enable did not).
    shop->SetEnabled(false);
    shop->SetEnabled(true);
    EXPECT_EQ(updates, 3);
}

}  // namespace
