/*
 * Drives the rating prompt from the ask to the stored answer. A scripted dialog supplies the
 * answer, a launcher callback collects the links that would be opened, and the base fixture
 * provides the key-value store and the analytics events sent. Ask returns a task that a shown
 * dialog completes later, so tests step frames or call the callback before they read the result.
 * Dialog, launcher and application id are process-wide, which is why SetUp and TearDown both set
 * them. The last test covers the link builder alone and starts no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/appid/ApplicationIdentifier.h"
#include "meta/misc/AndroidRateUsPopUp.h"
#include "meta/misc/RateUsSettings.h"
#include "meta/misc/RatingPopUp.h"
#include "platform/Browser.h"
#include "platform/RateDialog.h"
#include "platform/ScriptedInput.h"
#include "tests/meta/DeviceServicesFixture.h"

namespace {

using Platform::RateDialog;
using Zarvex::AndroidPopUpOptions;
using Zarvex::MESSAGE_STATE;
using Zarvex::RatingPopUp;

// This is the link expected for the default store address and the application id that SetUp
// installs. The id is written out in both places, so they have to change together.
constexpr const char* StoreLink =
    "https://store.travor-race.invalid/store/apps/details?id=com.zarvex.travorrace";

class RatePrompt : public Tests::DeviceServices {
protected:
    void SetUp() override {
        DeviceServices::SetUp();
        RateDialog::Reset();
        Zarvex::ApplicationId::ApplicationIdentifier::Set("com.zarvex.travorrace");
        // The last argument is taken as the link. Returning true reports a successful launch, so
        // the code under test carries on as if a browser had opened.
        Platform::Browser::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        Platform::ScriptedInput::Stop();
        DeviceServices::TearDown();
        RateDialog::Reset();
        // The launcher's lambda holds a pointer to this fixture, which is destroyed right after
        // TearDown, so it must not stay installed.
        Platform::Browser::SetLauncher(nullptr);
        Zarvex::ApplicationId::ApplicationIdentifier::Set("");
    }
    // Only the title is set; the message and the button texts are left to their defaults, which
    // the first test compares.
    Engine::Task<MESSAGE_STATE> Ask(const std::string& location = "FourthGame") {
        AndroidPopUpOptions options;
        options.title = "Enjoying Travor Race?";
        return RatingPopUp::ShowRatePopUp(location, options);
    }
    // A missing key reads as false, so a fresh install counts as not yet answered.
    bool Stored() { return store->GetBool(RatingPopUp::AlreadyRatedKey, false); }

    std::vector<std::string> opened;
};

// The answer decides the result, what is stored and whether the store page opens; the ask is
// reported once with its location, and the dialog object goes.
TEST_F(RatePrompt, TheAnswerDecidesResultStoreAndStorePage) {
    struct Case {
        const char* answer;
        MESSAGE_STATE result;
        bool stored;
        bool opensStore;
    };
    // Answer 1 postpones and 2 declines, while the other values tried, even the unknown text
    // "later?", count as rated. A decline sets the flag too, so AlreadyRatedKey really means that
    // the player is not to be asked again, whether or not they rated.
    const Case cases[] = {
        {"1", MESSAGE_STATE::REMIND, false, false},   {"2", MESSAGE_STATE::DECLINED, true, false},
        {"3", MESSAGE_STATE::RATED, true, true},      {"0", MESSAGE_STATE::RATED, true, true},
        {"later?", MESSAGE_STATE::RATED, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // One fixture serves the whole table, so the links and the dialog state of the previous
        // case have to go first.
        opened.clear();
        RateDialog::Reset();
        RateDialog::SetScriptedAnswer(c.answer);
        Start();
        // A fatal assertion inside Start only returns from Start. This check is what ends the test
        // in that case.
        ASSERT_FALSE(HasFatalFailure());
        store->DeleteKey(RatingPopUp::AlreadyRatedKey);  // each case a fresh install

        auto result = Ask();
        ASSERT_TRUE(RateDialog::LastShown());
        EXPECT_EQ(RateDialog::LastShown()->title, "Enjoying Travor Race?");
        EXPECT_EQ(RateDialog::LastShown()->message, "Rate US");
        EXPECT_EQ(RateDialog::LastShown()->rate, "Rate Now");
        EXPECT_EQ(RateDialog::LastShown()->remind, "Ask me later");
        EXPECT_EQ(RateDialog::LastShown()->declined, "No, thanks");
        EXPECT_FALSE(result.IsCompleted()) << "the answer arrives on a later frame";
        Engine::EngineLoop::RunFrames(2);
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Result(), c.result);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(opened, c.opensStore ? std::vector<std::string>{StoreLink} : std::vector<std::string>{});
        const auto shown = Sent("show popup");
        // This has to be an ASSERT because shown[0] is read next.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].parameters.at("popup"), "rating");
        EXPECT_EQ(shown[0].parameters.at("location"), "FourthGame");
        EXPECT_FALSE(Engine::FindObjectOfType<Zarvex::AndroidRateUsPopUp>(true));
        Stop();
    }
}

// Once per run: a second ask answers NOT_SHOWN at once without analytics. After "remind" the
// next run asks again; after a decline it only reports the ask.
TEST_F(RatePrompt, OncePerRunAndNeverAgainAfterADecline) {
    RateDialog::SetScriptedAnswer("1");
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Ask();
    Engine::EngineLoop::RunFrames(2);
    // The location differs on purpose: the limit of one ask per run holds across locations and is
    // not kept for each of them.
    auto again = Ask("Elsewhere");
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), MESSAGE_STATE::NOT_SHOWN);
    EXPECT_EQ(Sent("show popup").size(), 1u);
    EXPECT_EQ(RateDialog::ShownCount(), 1);

    RateDialog::SetScriptedAnswer("2");
    // Start without a Stop begins the next run within the same test. The stored flag and the
    // dialog count carry over, while the list of sent events begins anew: ShownCount goes from 1
    // to 2, yet the last run still finds a single "show popup".
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto second = Ask();
    Engine::EngineLoop::RunFrames(2);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), MESSAGE_STATE::DECLINED);
    EXPECT_EQ(RateDialog::ShownCount(), 2);

    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto third = Ask();
    // No frame has run since Ask: with the flag stored by the decline, the task is already
    // complete when it is returned.
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_EQ(third.Result(), MESSAGE_STATE::NOT_SHOWN);
    EXPECT_EQ(Sent("show popup").size(), 1u) << "the ask is still reported once per run";
    EXPECT_EQ(RateDialog::ShownCount(), 2) << "no dialog for a player who declined";
}

// An unanswered dialog leaves the result pending; only its first answer counts.
TEST_F(RatePrompt, UnansweredDialogWaitsAndOnlyTheFirstAnswerCounts) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto result = Ask();
    // No answer was scripted, so nothing arrives even after 30 frames, where the tests with a
    // scripted answer are done after 2.
    Engine::EngineLoop::RunFrames(30);
    EXPECT_FALSE(result.IsCompleted());
    EXPECT_TRUE(RateDialog::IsShowing());
    auto* popUp = Engine::FindObjectOfType<Zarvex::AndroidRateUsPopUp>();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->gameObject()->name(), "AndroidRateUsPopUp");
    EXPECT_EQ(popUp->appLink(), StoreLink);

    // The callback gets the same codes as a scripted answer. Had the second one counted, the
    // result would be RATED, the link would have been opened and the flag stored, so the checks
    // below rule out each effect. Both calls come before another frame runs, because an answered
    // dialog's object goes away.
    popUp->OnRatePopUpCallBack("1");
    popUp->OnRatePopUpCallBack("3");
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), MESSAGE_STATE::REMIND);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Stored());
}

// In a windowed run the dialog is an overlay with the five texts and three buttons; a button
// closes it and answers.
TEST_F(RatePrompt, OverlayShowsTheTextsAndItsButtonsAnswer) {
    // No answer is scripted here either, so the overlay stays up until the button is pressed near
    // the end.
    RateDialog::SetOverlay(true);
    Start();
    ASSERT_FALSE(HasFatalFailure());
    AndroidPopUpOptions options;
    options.title = "Enjoying Travor Race?";
    options.message = "Please, let us know";
    auto result = RatingPopUp::ShowRatePopUp("FourthGame", options);
    std::vector<std::string> texts;
    for (auto* text : Engine::FindObjectsOfType<Engine::Text>()) texts.push_back(text->text());
    // The comparison includes the order, so the texts must also be found as title, message, rate,
    // remind, decline.
    EXPECT_EQ(texts, (std::vector<std::string>{"Enjoying Travor Race?", "Please, let us know", "Rate Now",
                                               "Ask me later", "No, thanks"}));
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::Button>().size(), 3u);

    // Drawn over the game's own interface: the shade covers the screen, the texts come last.
    Engine::Screen::SetResolution(1080, 1920, 420.0f);
    auto* gameCanvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Game canvas");
    // The dialog's canvas has to come after this sorting order to end up on top.
    gameCanvas->AddComponent<Engine::Canvas>()->sortingOrder = 100;
    auto* menu = Engine::GameObject::CreateWith<Engine::RectTransform>("Menu");
    menu->transform()->SetParent(gameCanvas->transform(), false);
    menu->AddComponent<Engine::Image>()->color = {0.0f, 1.0f, 0.0f, 1.0f};
    Engine::EngineLoop::RunFrame();
    Engine::OverlayDrawList list;
    Engine::UiRenderer::BuildOverlay(list);
    // The value -1 stands for not found. The index counts items of other kinds too, so comparing
    // two positions compares their place in the drawing order.
    int shade = -1, game = -1, glyphsAfterShade = 0, index = 0;
    for (const auto& item : list.Items) {
        if (const auto* quad = std::get_if<Engine::OverlayDrawList::Quad>(&item)) {
            // The green given to the menu image above is what identifies its quad.
            if (quad->Color == glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)) game = index;
            if (quad->Color.a == 0.6f && quad->Rect == glm::vec4(0, 0, 1080, 1920)) shade = index;
            // A textured quad behind the shade in the list is taken for a letter. The shade itself
            // is tested first, so the order of these lines matters if it should carry a texture.
            if (shade >= 0 && quad->Texture) ++glyphsAfterShade;
        }
        ++index;
    }
    EXPECT_GE(game, 0);
    EXPECT_GT(shade, game) << "the dialog is on top";
    // Without spaces the five texts have 19 + 16 + 7 + 10 + 9 = 61 characters, so 40 is a loose
    // lower bound that still fails when most of the letters lie under the shade.
    EXPECT_GE(glyphsAfterShade, 40) << "its letters are drawn over the shade";

    Platform::ScriptedInput::PressButton(RateDialog::DeclinedButtonName);
    Engine::EngineLoop::RunFrames(3);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), MESSAGE_STATE::DECLINED);
    EXPECT_TRUE(Stored());
    EXPECT_TRUE(Engine::FindObjectsOfType<Engine::Button>().empty()) << "the overlay is gone";
}

// The store link: the setting's address without a trailing slash, the path and the encoded id;
// an address that is not https opens nothing.
TEST(RateUsSettings, StoreLinkIsBuiltFromTheSettingAndOnlyHttpsOpens) {
    Zarvex::RateUsSettings settings;
    EXPECT_EQ(settings.AppPageLink("com.zarvex.travorrace"), StoreLink);
    settings.storeAddress = "https://store.example/";
    // The slash at the end of the address is dropped, or the link would contain two in a row. In
    // the id the space becomes %20, & becomes %26 and = becomes %3D; left as they are, the last
    // two would be read as part of the query's structure.
    EXPECT_EQ(settings.AppPageLink("a b&c=d"), "https://store.example/store/apps/details?id=a%20b%26c%3Dd");

    TestSupport::LogTranscript log;
    std::vector<std::string> opened;
    // There is no fixture to clean up here, and the lambda refers to a local vector, so the
    // launcher is removed again before the test returns.
    Platform::Browser::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    settings.storeAddress = "http://store.example";
    // The launcher would have returned true, so false together with an empty list shows that the
    // address was refused before the launcher was called.
    EXPECT_FALSE(RateDialog::OpenAppRatingPage(settings.AppPageLink("x")));
    EXPECT_TRUE(opened.empty());
    Platform::Browser::SetLauncher(nullptr);
}

}  // namespace
