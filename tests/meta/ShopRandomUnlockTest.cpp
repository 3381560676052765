/*
 * Checks the buttons that unlock a random item, for coins or for a watched ad, and the counter of
 * owned items. StartWithCoins() stores a balance, starts the shop and arranges Trails with two
 * coin items and one rewarded item; MakeButton() then builds a button under a parent of its own. A
 * click starts a roulette that moves a highlight between cells over many frames, so the tests run
 * the loop and watch the indicators, the event system and the stored coins. Input is off while the
 * roulette runs, and it must come back however that ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinsController.h"
#include "meta/shop/ShopItemUI.h"
#include "meta/shop/SubUnlockRandomCoinsItemButton.h"
#include "meta/shop/SubUnlockRandomRewardedItemButton.h"
#include "meta/shop/UnlockRandomItemButtonBridge.h"
#include "meta/shop/UnlockedItemsText.h"
#include "tests/fakes/FakeAdsService.h"
#include "tests/meta/ShopWorld.h"

using namespace Zarvex::Shop;
using Engine::GameObject;

namespace {

class RandomUnlock : public Tests::Shop {
protected:
    // The Trails category with exactly two locked coin items on its first page.
    void StartWithCoins(int coins) {
        // The balance is written before the shop starts, so the coins controller finds it when it
        // loads.
        Start([&](Zarvex::DataCacheNS::DataCacheLocal& store) {
            store.SetInt(Game::CoinsController::SaveCurrentCoinsKey, coins);
        });
        // This leaves only the helper, which is why each test asks for a fatal failure again after
        // calling it.
        ASSERT_FALSE(HasFatalFailure());
        SetTownTypes();
        shop->ShowCategory(std::string_view("Trails"));
    }
    void SetTownTypes() {
        // These two make up the coin items of the category, and the tests depend on that number:
        // two cells in the roulette and a counter that ends in "/2".
        for (const char* id : {"trail_embers", "trail_feathers"})
            shop->GetSubShopItem(id)->TownType = Game::TownType::Coins;
        shop->GetSubShopItem("trail_comet")->TownType = Game::TownType::Rewarded;
        shop->GetSubShopItem("trail_comet")->pageIndex = 1;  // the rewarded item is off the current page
    }
    template <class T>
    T* MakeButton() {
        // The button hides its parent when nothing is left to unlock, so it gets one of its own
        // that a test can watch.
        parent = GameObject::Create("RandomUnlockParent");
        GameObject* object = GameObject::Create("RandomUnlockButton");
        object->transform()->SetParent(parent->transform());
        // The plain Button is added before the unlock component, which works on it through
        // button(). The frame run at the end lets the new component start before a test uses it.
        object->AddComponent<Engine::Button>();
        price = GameObject::Create("Price")->AddComponent<Engine::Text>();
        T* button = object->AddComponent<T>();
        Engine::EngineLoop::RunFrame();
        return button;
    }
    bool Indicated(const char* id) {
        // The item and its cell must exist, as neither is checked; only a missing indicator reads
        // as not lit.
        GameObject* indicator = shop->GetItem(id)->shopItemUi->randomUnlockAnimationIndicator.Get();
        return indicator && indicator->activeSelf();
    }
    // Reads the store, not the controller, so it shows what would survive a restart. Minus one
    // tells a missing key from a balance of zero.
    int StoredCoins() { return store->GetInt(Game::CoinsController::SaveCurrentCoinsKey, -1); }

    Engine::Ref<GameObject> parent;
    Engine::Text* price = nullptr;
};

TEST_F(RandomUnlock, CoinsBuyOneRandomItemAfterAnAcceleratingRouletteAndThePriceRises) {
    StartWithCoins(350);
    ASSERT_FALSE(HasFatalFailure());
    auto* button = MakeButton<SubUnlockRandomCoinsItemButton>();
    button->priceText = price;
    // The price is picked by the number of coin items already owned: none gives 100, one gives
    // 200, two would give 400.
    button->Costs = {100, 200, 400};
    button->UpdateButtonState();
    EXPECT_EQ(price->text(), "100");
    EXPECT_TRUE(parent->activeSelf());

    Engine::EventSystem* events = Engine::EventSystem::current();
    ASSERT_TRUE(events);
    GameObject* bridgeObject = GameObject::Create("Bridge");
    auto* bridge = bridgeObject->AddComponent<UnlockRandomItemButtonBridge>();
    bridge->script = button;
    bridge->OnClick();
    // The price is taken at the click, before the roulette has chosen anything: 350 - 100 = 250.
    EXPECT_EQ(StoredCoins(), 250);
    EXPECT_FALSE(button->button()->interactable());
    EXPECT_FALSE(events->enabled());

    // The highlight alternates between the two cells; record when it moves.
    const float clicked = Engine::Time::time();
    std::vector<float> moves;
    std::string last;
    // The roulette switches the event system back on when it ends, which ends this loop; the frame
    // limit only keeps a stuck roulette from hanging the test.
    for (int frame = 0; frame < 400 && !events->enabled(); ++frame) {
        Engine::EngineLoop::RunFrame();
        std::string now = Indicated("trail_embers")     ? "trail_embers"
                          : Indicated("trail_feathers") ? "trail_feathers"
                                                        : "";
        // Frames with no cell lit are skipped, and a cell that stays lit counts once, so moves
        // holds one time for each change of highlight.
        if (!now.empty() && now != last) {
            EXPECT_NE(now, last);
            moves.push_back(Engine::Time::time());
            last = now;
        }
    }
    ASSERT_EQ(moves.size(), 17u);
    const float frameSeconds = Engine::Time::deltaTime();
    // A wait can end only on a frame, so it may run up to one frame over; the small extra covers
    // float rounding.
    EXPECT_NEAR(moves[0] - clicked, 0.4f, frameSeconds + 1e-4f);
    for (int step = 1; step < 17; ++step) {
        // Each wait is 0.03 s shorter than the one before: step 1 waits 0.37 s and step 13 only
        // 0.01 s. From step 14 the value is negative, so the highlight moves on every frame.
        const float expected = 0.4f - 0.03f * static_cast<float>(step);
        const float waited =
            moves[static_cast<std::size_t>(step)] - moves[static_cast<std::size_t>(step) - 1];
        if (expected > 0.0f)
            EXPECT_NEAR(waited, expected, frameSeconds + 1e-4f) << "step " << step;
        else
            EXPECT_NEAR(waited, frameSeconds, 1e-4f) << "step " << step;
    }
    EXPECT_TRUE(events->enabled());
    EXPECT_FALSE(Indicated("trail_embers") || Indicated("trail_feathers"));

    // Exactly one unlocked, the one not highlighted last, and it is selected.
    const std::string other = last == "trail_embers" ? "trail_feathers" : "trail_embers";
    EXPECT_TRUE(shop->GetItem(other)->IsUnlocked());
    EXPECT_FALSE(shop->GetItem(last)->IsUnlocked());
    EXPECT_EQ(Selected("Trails"), other);
    // One coin item is owned now, so the next price in Costs applies.
    EXPECT_EQ(price->text(), "200");
    EXPECT_TRUE(button->button()->interactable());

    // With no locked coin item left the parent hides and a click spends nothing.
    shop->UnlockItem(shop->GetItem(last), false);
    button->UpdateButtonState();
    EXPECT_FALSE(parent->activeSelf());
    // Called directly, since the hidden parent leaves nothing to press; the component itself must
    // refuse to charge.
    button->Onclick();
    EXPECT_EQ(StoredCoins(), 250);

    // The purchase has to be in the store, not just in memory: coins, ownership and selection are
    // all read again from a new start. The button from before the restart is not used again.
    Restart();
    EXPECT_EQ(StoredCoins(), 250);
    EXPECT_EQ(Game::CoinsController::Instance()->GetCurrentCoins(), 250);
    EXPECT_TRUE(shop->GetItem(other)->IsUnlocked());
    EXPECT_EQ(Selected("Trails"), other);
}

TEST_F(RandomUnlock, PricesRunOutAndAShortWalletBuysNothing) {
    StartWithCoins(50);
    ASSERT_FALSE(HasFatalFailure());
    auto* button = MakeButton<SubUnlockRandomCoinsItemButton>();
    button->priceText = price;
    button->Costs = {100};
    button->UpdateButtonState();
    // The refusal comes before the roulette, so coins, input and button all stay as they were.
    button->Onclick();  // 50 coins for a price of 100
    EXPECT_EQ(StoredCoins(), 50);
    EXPECT_TRUE(Engine::EventSystem::current()->enabled());
    EXPECT_TRUE(button->button()->interactable());

    // One owned item moves the price index to 1, past the only entry in Costs.
    shop->UnlockItem(shop->GetItem("trail_embers"), false);
    Game::CoinsController::Instance()->AddCoins(1000);
    button->UpdateButtonState();  // one coin item owned: Costs exhausted, the price stays
    EXPECT_EQ(price->text(), "100");
    button->Onclick();
    // 50 + 1000 coins would be plenty, and trail_feathers is still locked, so it is the missing
    // price that prevents the purchase.
    EXPECT_EQ(StoredCoins(), 1050);
    EXPECT_FALSE(shop->GetItem("trail_feathers")->IsUnlocked());
}

TEST_F(RandomUnlock, InputComesBackOnHoweverTheRouletteEnds) {
    enum class Way { Stopped, Disabled, Deactivated, Destroyed };
    for (Way way : {Way::Stopped, Way::Disabled, Way::Deactivated, Way::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(way));
        StartWithCoins(1000);
        ASSERT_FALSE(HasFatalFailure());
        auto* button = MakeButton<SubUnlockRandomCoinsItemButton>();
        button->Costs = {100, 200};
        button->UpdateButtonState();
        Engine::Ref<Engine::EventSystem> events = Engine::EventSystem::current();
        ASSERT_TRUE(events);
        button->Onclick();
        // The first highlight comes at 0.4 s and the waits add up to almost 3 s, so at this point
        // the roulette is surely under way.
        RunSeconds(0.5f);
        ASSERT_FALSE(events->enabled());
        switch (way) {
            case Way::Stopped:
                // Ends the routine from outside while the component stays enabled, so input cannot
                // depend on OnDisable alone.
                button->StopAllRoutines();
                break;
            case Way::Disabled:
                button->SetEnabled(false);
                break;
            case Way::Deactivated:
                parent->SetActive(false);
                break;
            case Way::Destroyed:
                GameObject::Destroy(parent.Get());
                break;
        }
        // Destroy takes effect only as a frame runs, so input is checked after one in all four
        // cases.
        Engine::EngineLoop::RunFrame();
        EXPECT_TRUE(events->enabled());
        // Each way needs a fresh world, because the last one left its roulette cut short. Ending
        // on SetUp also leaves a world for the fixture's own TearDown after the test.
        FlowWorld::TearDown();
        FlowWorld::SetUp();
    }
}

TEST_F(RandomUnlock, AWatchedAdUnlocksARewardedItemOfTheCategoryWhenThePageHasNone) {
    StartWithCoins(0);
    ASSERT_FALSE(HasFatalFailure());
    // The service is fetched by its interface, as the game does, and cast to the fake so that the
    // test can set its state and read its calls.
    auto* ads =
        dynamic_cast<Fakes::FakeAdsService*>(Zarvex::Ports::ServicePort::Get<Game::Ports::IAdsService>(
            *Zarvex::Services::ServicesManager::Instance()));
    ASSERT_TRUE(ads);
    auto* button = MakeButton<SubUnlockRandomRewardedItemButton>();
    EXPECT_FALSE(button->button()->interactable());  // no ad ready
    button->Onclick();
    EXPECT_TRUE(ads->calls.empty());

    ads->rewardedReady = true;
    // Setting the flag on the fake raises no event, so the button has to be told to look again.
    button->UpdateButtonState();
    EXPECT_TRUE(button->button()->interactable());
    // trail_comet was moved to page 1, so the current page offers no rewarded item and the choice
    // widens to the whole category.
    button->Onclick();
    EXPECT_EQ(ads->calls.back(), "rewarded shop random rewarded item");
    RunSeconds(0.6f);  // one candidate: highlighted 0.4 s, then unlocked and selected
    EXPECT_TRUE(shop->GetItem("trail_comet")->IsUnlocked());
    EXPECT_EQ(Selected("Trails"), "trail_comet");
    EXPECT_FALSE(button->button()->interactable());  // none left
}

TEST_F(RandomUnlock, TheOwnedCounterFollowsUnlocksOfItsCategoryAndTypeOnly) {
    StartWithCoins(0);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* object = GameObject::Create("Counter");
    auto* text = object->AddComponent<Engine::Text>();
    // Kept off until category and type are set, so that the counter first runs with the values it
    // is to count.
    object->SetActive(false);
    auto* counter = object->AddComponent<UnlockedItemsText>();
    counter->category = "Trails";
    counter->type = Game::TownType::Coins;
    object->SetActive(true);
    EXPECT_EQ(text->text(), "0/2");
    shop->UnlockItem(shop->GetItem("trail_comet"), false);  // another type
    text->SetText("untouched");
    EXPECT_EQ(text->text(), "untouched");
    // trail_feathers matches both category and type, so one of the two coin items is owned;
    // trail_comet, unlocked above, is not in the count.
    shop->UnlockItem(shop->GetItem("trail_feathers"), false);
    EXPECT_EQ(text->text(), "1/2");
}

}  // namespace

namespace {

TEST_F(RandomUnlock, TheRewardedButtonFollowsTheAdsLoadedAndClosedEventsWhileItLives) {
    StartWithCoins(0);
    ASSERT_FALSE(HasFatalFailure());
    auto* ads =
        dynamic_cast<Fakes::FakeAdsService*>(Zarvex::Ports::ServicePort::Get<Game::Ports::IAdsService>(
            *Zarvex::Services::ServicesManager::Instance()));
    ASSERT_TRUE(ads);
    // Counted before the button exists, so the checks hold however many handlers the shipped
    // screen has added.
    const std::size_t before = ads->Subscribers();  // the shipped screen's own button
    auto* button = MakeButton<SubUnlockRandomRewardedItemButton>();
    // One handler for the loaded event and one for the closed event.
    EXPECT_EQ(ads->Subscribers(), before + 2);
    EXPECT_FALSE(button->button()->interactable());

    using Game::Ports::AD_STATUS;
    using Game::Ports::AD_TYPE;
    ads->rewardedReady = true;
    ads->RaiseLoaded(AD_TYPE::INTERSTITIAL, AD_STATUS::SUCCESS);  // another type: not followed
    EXPECT_FALSE(button->button()->interactable());
    ads->RaiseLoaded(AD_TYPE::REWARDED, AD_STATUS::SUCCESS);
    EXPECT_TRUE(button->button()->interactable());

    // A skipped ad: off while it plays, on again once it is closed.
    ads->rewardEarned = false;
    button->Onclick();
    EXPECT_FALSE(button->button()->interactable());
    RunSeconds(0.1f);
    // Passing time does not bring the button back; only the closed event does.
    EXPECT_FALSE(button->button()->interactable());
    ads->RaiseClosed(AD_TYPE::REWARDED, UnlockRandomRewardedItemButton::Location, AD_STATUS::SUCCESS);
    EXPECT_TRUE(button->button()->interactable());
    // The ad closed with SUCCESS, yet the item stays locked: what counts is the reward, not the
    // closing status.
    EXPECT_FALSE(shop->GetItem("trail_comet")->IsUnlocked());

    // Destroyed: both handlers are gone, and a later event reaches nothing.
    GameObject::Destroy(button->gameObject());
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(ads->Subscribers(), before);
    // A handler left behind would be called here on a destroyed button.
    ads->RaiseClosed(AD_TYPE::REWARDED, UnlockRandomRewardedItemButton::Location, AD_STATUS::SUCCESS);
}

}  // namespace
