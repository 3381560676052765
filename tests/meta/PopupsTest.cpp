#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/services/ServiceStatus.h"
#include "game/daily/DailyRace.h"
#include "game/daily/DailyRaceController.h"
#include "game/ports/IMenuEvents.h"
#include "meta/popups/PopupAnalytics.h"
#include "meta/popups/PopupFreeSkin.h"
#include "meta/popups/SubPopupDailyRace.h"
#include "meta/popups/SubPopupFreeSkin.h"
#include "meta/popups/SubPopupNewSkin.h"
#include "meta/popups/SubPopupsController.h"
#include "meta/shop/SubShopController.h"
#include "tests/fakes/RecordingAnalyticsHub.h"
#include "tests/game/FlowFixture.h"

using Zarvex::Popups::Popup;
using Zarvex::Popups::PopupConfig;
using Zarvex::Popups::SubPopupsController;

namespace {

constexpr const char* Hub = Zarvex::Ports::IAnalyticsHub::ServiceTypeName;
constexpr const char* Ads = Game::Ports::IAdsService::ServiceTypeName;

// A popup with nothing of its own, for the manager's rules.
class PlainPopup : public Popup {
public:
    static void Register(Engine::TypeRegistry& registry) {
        if (registry.Of<PlainPopup>()) return;
        registry.Class<PlainPopup>("Tests.PlainPopup").Base<Popup>().AddableComponent();
    }
};

// The menus reported opened, in order.
class RecordingMenus : public Game::Ports::IMenuEvents {
public:
    std::vector<std::string> opened;
    void OpenMenu(std::string_view menu) override { opened.emplace_back(menu); }
};

template <class T>
T Param(const Zarvex::Ports::IAnalyticsHub::ParamDict& parameters, const char* key) {
    auto found = parameters.find(key);
    return found == parameters.end() ? T{} : std::any_cast<T>(found->second);
}

// The game scene (with its popups, made at its start) over the fakes of the ads service and the
// analytics hub, and a recorder of the menus opened.
class Popups : public Tests::FlowWorld {
protected:
    void SetUp() override {
        FlowWorld::SetUp();
        Zarvex::RegisterFoundationExecutorTypes();
        Fakes::RecordingAnalyticsHub::Register(Engine::TypeRegistry::Main());
        PlainPopup::Register(Engine::TypeRegistry::Main());
        Game::Ports::IMenuEvents::SetProvider([this]() -> Game::Ports::IMenuEvents* { return &menus; });
    }
    void TearDown() override {
        Game::Ports::IMenuEvents::SetProvider(nullptr);
        FlowWorld::TearDown();
    }
    void Start(int stage = 1, const std::function<void(Zarvex::DataCacheNS::DataCacheLocal&)>& before = {}) {
        StartRace(stage, 7, {"Zarvex.Executor.MainThreadExecutor", Hub, Ads}, [&](Engine::OrderedJson&) {
            if (before) before(*store);
        });
        popups = SubPopupsController::Instance();
        shop = Zarvex::Shop::SubShopController::Instance();
        ASSERT_TRUE(popups);
        ASSERT_TRUE(shop);
    }
    // Replaces the scene's popups with plain ones made from these fields, one per id.
    Zarvex::Services::ServiceStatus Configure(
        const std::vector<std::pair<std::string, Engine::OrderedJson>>& popupFields) {
        popups->popupsConfig.clear();
        for (const auto& [id, fields] : popupFields) {
            Engine::OrderedJson document = {
                {"objects",
                 {{{"id", "root"},
                   {"name", id},
                   {"components", {{{"type", "Tests.PlainPopup"}, {"fields", fields}}}}}}}};
            PopupConfig config;
            config.id = id;
            config.template_ = Engine::Template::FromJson(id, document, "test popup " + id);
            popups->popupsConfig.push_back(config);
        }
        return popups->Init();
    }
    Fakes::RecordingAnalyticsHub* Analytics() {
        return dynamic_cast<Fakes::RecordingAnalyticsHub*>(
            Zarvex::Ports::ServicePort::Get<Zarvex::Ports::IAnalyticsHub>(
                *Zarvex::Services::ServicesManager::Instance()));
    }
    // The last event of that name with its parameters; none as an empty name.
    std::pair<std::string, Zarvex::Ports::IAnalyticsHub::ParamDict> LastEvent(const std::string& name) {
        auto* hub = Analytics();
        if (!hub) return {};
        for (auto it = hub->sent.rbegin(); it != hub->sent.rend(); ++it)
            if (it->name == name) return {it->name, it->all};
        return {};
    }
    bool Logged(const std::string& line) {
        for (const auto& l : log.Lines())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    static Engine::GameObject* Under(Engine::GameObject* object, const char* path) {
        Engine::Transform* found = object ? object->transform()->Find(path) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    void RunSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / 0.02f) + 2; ++frame)
            Engine::EngineLoop::RunFrame();
    }
    // Wins a classic race and leaves its end panel for the menu.
    void WinAndContinue() {
        QuickRace(1);
        game->ReturnToMenu(false);
        RunSeconds(0.1f);
    }

    RecordingMenus menus;
    SubPopupsController* popups = nullptr;
    Zarvex::Shop::SubShopController* shop = nullptr;
};

TEST_F(Popups, TheSceneStartMakesTheConfiguredPopupsOnceAndInactive) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* freeSkin = popups->GetPopupById<Zarvex::Popups::PopupFreeSkin>("FreeSkin");
    auto* newSkin = popups->GetPopupById<Zarvex::Popups::SubPopupNewSkin>("NewSkin");
    ASSERT_TRUE(freeSkin);
    ASSERT_TRUE(newSkin);
    EXPECT_FALSE(freeSkin->gameObject()->activeSelf());
    EXPECT_FALSE(newSkin->gameObject()->activeSelf());
    EXPECT_EQ(freeSkin->transform()->parent()->gameObject()->name(), "PopupsRoot");
    EXPECT_EQ(popups->GetPopupOfType<Zarvex::Popups::PopupNewSkin>(), newSkin);
    EXPECT_EQ(popups->GetAllPopupsOfType<Popup>()->size(), 2u);
    EXPECT_FALSE(popups->GetAllPopupsOfType<PlainPopup>().has_value());
    EXPECT_EQ(popups->GetPopupById("nope"), nullptr);
}

// Cool-downs count ShowPopup requests, shown or not: with 1, a popup shown at request 5 is
// refused at 6 and shows again at 7; a forced request shows it inside its cool-down and counts.
TEST_F(Popups, CooldownIsCountedInRequests) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Configure({{"a", {{"callFrequencyCooldown", 1}}}, {"other", {{"callFrequencyCooldown", 100}}}}),
              Zarvex::Services::ServiceStatus::SUCCESS);
    Popup* a = popups->GetPopupById("a");
    for (int i = 0; i < 4; ++i) popups->ShowPopup("other", false);
    const struct {
        int request;
        bool force;
        bool shown;
    } steps[] = {{5, false, true}, {6, false, false}, {7, false, true}, {8, true, true}, {9, false, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.request);
        a->gameObject()->SetActive(false);
        popups->ShowPopup("a", step.force);
        EXPECT_EQ(popups->showPopupCounter, step.request);
        EXPECT_EQ(a->gameObject()->activeSelf(), step.shown);
    }
    EXPECT_EQ(a->LastCalled(), 8);
}

// A displayable forced popup wins whatever the weights, the higher priority first; the menu is
// reported under the id of the popup shown.
TEST_F(Popups, ForcedPopupsWinTheDrawByPriority) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(
        Configure(
            {{"weighted", {{"randomWeight", 100}}},
             {"low",
              {{"displayMode", "ForcedIfAvailable"}, {"showPriority", 1}, {"callFrequencyCooldown", 5}}},
             {"high",
              {{"displayMode", "ForcedIfAvailable"}, {"showPriority", 2}, {"callFrequencyCooldown", 5}}},
             {"tie", {{"displayMode", "ForcedIfAvailable"}, {"showPriority", 2}}}}),
        Zarvex::Services::ServiceStatus::SUCCESS);
    popups->ShowPopup("", false);  // high ties with tie: the earlier one
    popups->ShowPopup("", false);  // high cools down: tie
    popups->GetPopupById("tie")->gameObject()->SetActive(false);
    popups->GetPopupById("tie")->callFrequencyCooldown = 5;
    popups->ShowPopup("", false);  // both cool down: low
    popups->ShowPopup("", false);  // every forced one cools down: the weighted one
    EXPECT_EQ(menus.opened, (std::vector<std::string>{"high", "tie", "low", "weighted"}));
}

// Weights 1 and 3: the second is drawn three times as often, and the id reported is the one
// that showed.
TEST_F(Popups, WeightsShareTheRandomDraw) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Configure({{"never", {}}, {"one", {{"randomWeight", 1}}}, {"three", {{"randomWeight", 3}}}}),
              Zarvex::Services::ServiceStatus::SUCCESS);
    constexpr int Draws = 4000;
    std::map<std::string, int> shown;
    for (int i = 0; i < Draws; ++i) {
        popups->ShowPopup("", false);
        ASSERT_EQ(menus.opened.size(), static_cast<std::size_t>(i + 1));
        ASSERT_EQ(popups->GetPopupById(menus.opened.back())->LastCalled(), popups->showPopupCounter);
        ++shown[menus.opened.back()];
    }
    EXPECT_EQ(shown["never"], 0);
    EXPECT_NEAR(static_cast<double>(shown["three"]) / Draws, 0.75, 0.03);
}

TEST_F(Popups, BadConfigurationsAndRequestsAreReportedNotThrown) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Configure({{"a", {}}, {"b", {}}, {"a", {}}, {"c", {}}}),
              Zarvex::Services::ServiceStatus::FAILURE);
    EXPECT_TRUE(Logged("error: Popups can't have duplicate ids. Popup with Id \"a\" already exists."));
    EXPECT_TRUE(popups->GetPopupById("b"));
    EXPECT_FALSE(popups->GetPopupById("c"));

    popups->ShowPopup("missing", false);
    EXPECT_EQ(popups->showPopupCounter, 1);
    EXPECT_TRUE(Logged("error: [PopupsController] No popup has the id \"missing\"."));

    // Weights of 0 only: nothing shows and nothing is reported.
    popups->ShowPopup("", false);
    EXPECT_EQ(popups->showPopupCounter, 2);
    EXPECT_TRUE(menus.opened.empty());
    EXPECT_FALSE(popups->GetPopupById("b")->gameObject()->activeSelf());
}

// The new item popup announces an item unlocked outside the shop, not one unlocked while the
// shop is open, and forgets it once hidden.
TEST_F(Popups, NewItemPopupAnnouncesUnlocksOutsideTheShop) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* newSkin = popups->GetPopupById<Zarvex::Popups::SubPopupNewSkin>("NewSkin");
    ASSERT_TRUE(newSkin);
    EXPECT_FALSE(newSkin->CanBeShown());

    shop->OnOpenShop.Invoke();
    ASSERT_TRUE(shop->UnlockItem(std::string_view("skin_b"), true));
    EXPECT_FALSE(newSkin->CanBeShown());
    shop->OnCloseShop.Invoke();
    ASSERT_TRUE(shop->UnlockItem(std::string_view("trail_embers"), true));
    ASSERT_TRUE(newSkin->CanBeShown());
    EXPECT_EQ(newSkin->UnlockedItem()->id, "trail_embers");

    popups->ShowPopup("", false);  // forced, and the free item popup has no rewarded-ad item to offer
    EXPECT_TRUE(newSkin->gameObject()->activeSelf());
    EXPECT_EQ(menus.opened, std::vector<std::string>{"NewSkin"});
    newSkin->Hide();
    EXPECT_EQ(newSkin->UnlockedItem(), nullptr);
    EXPECT_FALSE(newSkin->CanBeShown());
}

// The manager's free item popup offers a rewarded-ad item while an ad is ready; its reward
// unlocks it and then draws a popup, which is the new item popup announcing that item.
TEST_F(Popups, PackageFreeItemPopupHandsOverToTheNewItemPopup) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* freeSkin = popups->GetPopupById<Zarvex::Popups::PopupFreeSkin>("FreeSkin");
    auto* newSkin = popups->GetPopupById<Zarvex::Popups::PopupNewSkin>("NewSkin");
    ASSERT_TRUE(freeSkin && newSkin);
    // skin_b is the one rewarded-ad item (the shipped ones become plain items here).
    for (auto& item : shop->GetAllItems())
        if (item->type == Zarvex::Shop::ShopItemType::Rewarded)
            item->type = Zarvex::Shop::ShopItemType::Normal;
    shop->GetSubShopItem("skin_b")->type = Zarvex::Shop::ShopItemType::Rewarded;
    EXPECT_FALSE(freeSkin->CanBeShown());  // no ad ready
    AdsService()->rewardedReady = true;
    ASSERT_TRUE(freeSkin->CanBeShown());

    popups->ShowPopup("FreeSkin", false);
    ASSERT_TRUE(freeSkin->gameObject()->activeSelf());
    ASSERT_TRUE(freeSkin->RewardedItem());
    EXPECT_EQ(freeSkin->RewardedItem()->id, "skin_b");
    freeSkin->OnRewardedClicked();
    EXPECT_TRUE(shop->GetSubShopItem("skin_b")->IsUnlocked());
    EXPECT_FALSE(freeSkin->CanBeShown());  // nothing left to offer
    EXPECT_TRUE(newSkin->gameObject()->activeSelf());
    EXPECT_EQ(newSkin->UnlockedItem()->id, "skin_b");
    EXPECT_EQ(menus.opened, std::vector<std::string>{"NewSkin"});
    const auto [name, parameters] = LastEvent("popup free skin closed");
    EXPECT_TRUE(Param<bool>(parameters, "rewarded watched"));
    EXPECT_EQ(Param<std::string>(parameters, "skin unlocked"), "skin_b");

    // Set to open the shop instead: the item is selected and the shop's screen opens on its page.
    newSkin->Hide();
    freeSkin->skinUnlockedAction = Zarvex::Popups::PopupFreeSkin::UnlockedAction::OpenShop;
    auto* trail = shop->GetSubShopItem("trail_embers");
    ASSERT_TRUE(trail && !trail->IsUnlocked());
    trail->type = Zarvex::Shop::ShopItemType::Rewarded;
    int shopOpened = 0;
    shop->OnOpenShop.AddListener([&] { ++shopOpened; });
    freeSkin->Show();  // straight away: the manager's cool-down has just started
    ASSERT_EQ(freeSkin->RewardedItem(), trail);
    freeSkin->OnRewardedClicked();
    EXPECT_TRUE(trail->IsUnlocked());
    EXPECT_EQ(shopOpened, 1);
    EXPECT_EQ(shop->ShopController::GetSelectedItem(std::string_view("Trails"))->id, "trail_embers");
}

TEST_F(Popups, TheRatingPromptIsReportedAsAPopupShown) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Zarvex::Popups::PopupAnalytics::ShowRatingPopUp("FourthGame");
    const auto [name, parameters] = LastEvent("show popup");
    EXPECT_EQ(name, "show popup");
    EXPECT_EQ(Param<std::string>(parameters, "popup"), "rating");
    EXPECT_EQ(Param<std::string>(parameters, "location"), "FourthGame");
}

// A win that raises the stage to 3, with a rewarded ad ready, offers the only rewarded-ad skin,
// big; its reward unlocks it with its badge, skips the interstitial and closes to the menu.
TEST_F(Popups, EndOfRaceFreeSkinIsWonByARewardedAd) {
    Start(2);
    ASSERT_FALSE(HasFatalFailure());
    AdsService()->rewardedReady = true;
    WinAndContinue();
    auto* popup = Object("FreeSkinPopup");
    ASSERT_TRUE(popup && popup->activeSelf());
    auto* freeSkin = popup->GetComponent<Zarvex::Popups::SubPopupFreeSkin>();
    ASSERT_TRUE(freeSkin->RewardedItem());
    EXPECT_EQ(freeSkin->RewardedItem()->id, "skin_c");
    auto* image3D = Under(popup, "Panel/Window/Image3D");
    ASSERT_TRUE(image3D);
    EXPECT_TRUE(image3D->activeSelf());
    EXPECT_FALSE(Under(popup, "Panel/Window/Image2D")->activeSelf());
    EXPECT_FLOAT_EQ(image3D->transform()->localScale().x, 1.5f);
    EXPECT_TRUE(Object("SkinText")->activeSelf());
    EXPECT_FALSE(Object("TrailText")->activeSelf());
    EXPECT_FALSE(game->IsCameraUpdated());

    // The badge is seen at the unlock: selecting the item afterwards clears it.
    auto* skin = shop->GetSubShopItem("skin_c");
    std::vector<std::string> unlocked;
    freeSkin->OnFreeSkinUnlocked.AddListener(
        [&](std::string id) { unlocked.push_back(id + (skin->IsNewlyUnlocked() ? " badge" : "")); });
    int shopOpened = 0;
    shop->OnOpenShop.AddListener([&] { ++shopOpened; });
    ASSERT_TRUE(Engine::NamedOperations::Invoke({popup, "OnRewardedClicked", ""}));
    RunSeconds(0.5f);
    EXPECT_TRUE(skin->IsUnlocked());
    EXPECT_EQ(unlocked, std::vector<std::string>{"skin_c badge"});
    // OpenShop: the shop's screen opens on the item's category, the item selected.
    EXPECT_EQ(shopOpened, 1);
    EXPECT_EQ(shop->GetActiveCategory()->name, "Skins");
    EXPECT_EQ(shop->ShopController::GetSelectedItem(std::string_view("Skins"))->id, "skin_c");
    EXPECT_TRUE(game->IsCameraUpdated());  // back in the menu
    EXPECT_EQ(AdsService()->Count("rewarded FreeSkin"), 1);
    EXPECT_EQ(AdsService()->Count("interstitial endgame"), 0);
    const auto [name, parameters] = LastEvent("popup free skin closed");
    ASSERT_EQ(name, "popup free skin closed");
    EXPECT_TRUE(Param<bool>(parameters, "rewarded watched"));
    EXPECT_EQ(Param<std::string>(parameters, "skin unlocked"), "skin_c");
}

// Without a rewarded-ad skin left, the first offer of a run is a trail or a tag: its picture,
// smaller, under its own caption. Closing without the ad reports the offered id, not watched.
TEST_F(Popups, EndOfRaceFreeSkinOffersOtherCategoriesAndClosesWithoutTheAd) {
    const struct {
        const char* item;
        const char* caption;
    } cases[] = {{"trail_embers", "TrailText"}, {"tag_bolt", "TagText"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        TearDown();
        SetUp();
        Start(2, [](Zarvex::DataCacheNS::DataCacheLocal& local) {
            local.SetInt(std::string(Zarvex::Shop::GenericShopItem::UnlockedKeyPrefix) + "skin_c", 1);
        });
        ASSERT_FALSE(HasFatalFailure());
        shop->GetSubShopItem(c.item)->TownType = Game::TownType::Rewarded;
        AdsService()->rewardedReady = true;
        WinAndContinue();
        auto* popup = Object("FreeSkinPopup");
        ASSERT_TRUE(popup && popup->activeSelf());
        EXPECT_EQ(popup->GetComponent<Zarvex::Popups::SubPopupFreeSkin>()->RewardedItem()->id, c.item);
        EXPECT_FLOAT_EQ(Under(popup, "Panel/Window/Image3D")->transform()->localScale().x, 0.75f);
        for (const char* caption : {"SkinText", "TrailText", "TagText"})
            EXPECT_EQ(Object(caption)->activeSelf(), std::string(caption) == c.caption) << caption;

        ASSERT_TRUE(Engine::NamedOperations::Invoke({popup, "OnClickHide", ""}));
        RunSeconds(0.5f);
        EXPECT_FALSE(shop->GetSubShopItem(c.item)->IsUnlocked());
        EXPECT_EQ(AdsService()->Count("interstitial endgame"), 1);
        const auto [name, parameters] = LastEvent("popup free skin closed");
        ASSERT_EQ(name, "popup free skin closed");
        EXPECT_FALSE(Param<bool>(parameters, "rewarded watched"));
        EXPECT_EQ(Param<std::string>(parameters, "skin unlocked"), c.item);
    }
}

// A win that raises the stage to 5 offers the day's race while it can be raced; its buttons
// return to the menu, into the daily race with Race.
TEST_F(Popups, EndOfRaceDailyRacePopupLeadsIntoTheDailyRace) {
    const struct {
        const char* button;
        bool daily;
    } cases[] = {{"DailyPopupRaceButton", true}, {"DailyPopupLaterButton", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        Start(4);
        ASSERT_FALSE(HasFatalFailure());
        auto* daily = Game::DailyRaceController::Instance();
        ASSERT_TRUE(daily && daily->GetCurrentDailyRace());
        daily->SetCanRace(true);
        daily->GetCurrentDailyRace()->NbCoinsReward = 0;
        auto* popup = Object("DailyRacePopup");
        ASSERT_TRUE(popup);
        int shows = 0;
        popup->GetComponent<Zarvex::Popups::SubPopupDailyRace>()->OnPopupShow.AddListener([&] { ++shows; });
        WinAndContinue();
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_EQ(shows, 1);
        RunSeconds(0.5f);  // the open animation shows its buttons
        auto* button = Object(c.button);
        ASSERT_TRUE(button && button->activeInHierarchy());
        button->GetComponent<Engine::Button>()->onClick.Invoke();
        RunSeconds(0.5f);
        EXPECT_FALSE(popup->activeSelf());
        EXPECT_TRUE(game->IsCameraUpdated());
        EXPECT_EQ(game->IsDailyModeActive(), c.daily);
    }
}

// A show with nothing left to offer (the game checks first; a stray call must not break)
// draws nothing, its reward unlocks nothing and its close names no item.
TEST_F(Popups, FreeSkinWithoutAnItemOffersNothing) {
    Start(1, [](Zarvex::DataCacheNS::DataCacheLocal& local) {
        local.SetInt(std::string(Zarvex::Shop::GenericShopItem::UnlockedKeyPrefix) + "skin_c", 1);
    });
    ASSERT_FALSE(HasFatalFailure());
    auto* freeSkin = Object("FreeSkinPopup")->GetComponent<Zarvex::Popups::SubPopupFreeSkin>();
    freeSkin->Show();
    EXPECT_EQ(freeSkin->RewardedItem(), nullptr);
    for (const char* caption : {"SkinText", "TrailText", "TagText"})
        EXPECT_FALSE(Object(caption)->activeSelf());
    std::vector<std::string> unlocked;
    freeSkin->OnFreeSkinUnlocked.AddListener([&](std::string id) { unlocked.push_back(id); });
    freeSkin->OnRewardedClicked();
    EXPECT_TRUE(unlocked.empty());
    const auto [name, parameters] = LastEvent("popup free skin closed");
    ASSERT_EQ(name, "popup free skin closed");
    EXPECT_TRUE(Param<bool>(parameters, "rewarded watched"));
    EXPECT_EQ(Param<std::string>(parameters, "skin unlocked"), "");
}

}  // namespace
