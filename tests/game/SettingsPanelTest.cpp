// The settings panel of the game scene (content/Scenes/Game.json): its two stored switches, what
// they report to analytics and to the haptic player, and the consent button.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerSettings.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/IService.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "game/GameTypes.h"
#include "game/ports/IHapticSwitch.h"
#include "game/settings/SettingsController.h"
#include "game/settings/UIFlowGDPRButton.h"
#include "game/settings/UIFlowHapticToggle.h"
#include "game/settings/UIFlowSoundToggle.h"
#include "meta/MetaTypes.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"
#include "tests/game/GameSceneTypes.h"

namespace {

using Zarvex::Ports::IAnalyticsHub;

// The analytics hub as the settings see it: what they send, in order.
class RecordingHub : public Zarvex::Services::IService, public IAnalyticsHub {
public:
    Zarvex::Services::ServiceStatus Init() override { return Zarvex::Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}
    void SendEvent(std::string_view eventName, float value, const ParamDict* parameters,
                   const ProviderNames* providers) override {
        // Each method lets through one ending, so "sound toggled" is recorded here while any other
        // name is dropped before it can disturb the exact comparisons in the tests.
        if (!IsSettings(eventName, " toggled")) return;  // the shop in the scene reports too
        // The cast makes the text short and exact: a value of 0.0f is stored as "sound toggled=0".
        events.push_back(std::string(eventName) + "=" + std::to_string(static_cast<int>(value)));
        EXPECT_TRUE(parameters == nullptr || parameters->empty());
        EXPECT_EQ(providers, nullptr);
    }
    void SetUserProperty(std::string_view propertyName, std::any value,
                         const ProviderNames* providers) override {
        if (!IsSettings(propertyName, " enabled")) return;
        // any_cast throws std::bad_any_cast unless the value holds exactly a bool, so this also
        // pins the type the switches send.
        properties.push_back(std::string(propertyName) + "=" +
                             (std::any_cast<bool>(value) ? "true" : "false"));
        EXPECT_EQ(providers, nullptr);
    }
    std::vector<std::string> events;
    std::vector<std::string> properties;

private:
    // What the two switches send: "sound ..." and "haptic ..." with the given ending.
    static bool IsSettings(std::string_view name, std::string_view ending) {
        return (name.starts_with("sound") || name.starts_with("haptic")) && name.ends_with(ending);
    }
};

// Stands in for the haptic player. It keeps the latest value and also every write in order, so a
// test can tell one write of true from two.
class RecordingHaptics : public Game::Ports::IHapticSwitch {
public:
    void SetCanHaptic(bool value) override {
        canHaptic = value;
        writes.push_back(value);
    }
    bool CanHaptic() const override { return canHaptic; }
    // Starts enabled, which lets a test see a stored "off" flag arrive as a change from true to
    // false.
    bool canHaptic = true;
    std::vector<bool> writes;
};

// SetUp prepares the registry, the preference store and the caches, but starts no engine. A test
// must call Start() first, which fills the pointers below, and then usually ClickSettings(),
// because the switches live on a panel that begins closed.
class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = Engine::TypeRegistry::Main();
        Tests::RegisterGameSceneTypes(registry);
        // The recording hub takes the hub's own service name, so the services manager creates it
        // like any other service. The registry outlives the test, hence the check for an earlier
        // registration.
        if (!registry.Find(IAnalyticsHub::ServiceTypeName))
            registry.Class<RecordingHub>(IAnalyticsHub::ServiceTypeName)
                .Implements<Zarvex::Services::IService>();
        // If the name had already been given to another class, the block above would be skipped
        // and nothing recorded; this stops the test right there.
        ASSERT_EQ(registry.Find(IAnalyticsHub::ServiceTypeName), registry.Of<RecordingHub>());
        Zarvex::Services::ServicesManagerEvents::Clear();
        // The folder is created first because the preference store is opened inside it.
        std::filesystem::create_directories(folder.Path());
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(folder.Path()),
                  Engine::PreferenceStore::OpenStatus::Ok);
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        // Caches are emptied so that assets and templates loaded by an earlier test are not reused
        // in this one.
        Engine::Resources::ClearCache();
        Engine::Template::ClearCache();
        // The lambda captures this fixture, so TearDown has to remove the provider before the
        // fixture goes away.
        Game::Ports::IHapticSwitch::SetProvider([this] { return &haptics; });
    }
    // The haptic provider goes first and the preference store last, so components that are shut
    // down with the engine still find an open store. The temporary folder is a member and outlives
    // this method.
    void TearDown() override {
        Game::Ports::IHapticSwitch::SetProvider(nullptr);
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Engine::Template::ClearCache();
        Engine::Resources::ClearCache();
        Engine::PreferenceStore::CloseInstance();
    }

    // The services (the analytics hub only when asked) and the game scene.
    void Start(bool withAnalytics = true) {
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Logging.ZarLogger", "Zarvex.DataCacheNS.DataCacheLocal"};
        if (withAnalytics) settings->registeredServices.push_back(IAnalyticsHub::ServiceTypeName);
        auto clock = std::make_shared<Engine::SimulatedClockSource>();
        // With a fixed step of 0.02 s, a number of frames stands for an exact time: 20 frames are
        // 0.4 s.
        clock->SetFrameStepSeconds(0.02);
        Tests::StartRegistryScene(settings, clock);
        ASSERT_TRUE(Engine::LayerSettings::ApplyFromResources());
        services = Zarvex::Services::ServicesManager::Instance();
        ASSERT_TRUE(services);
        // Services may need several frames to initialise. The limit of 600 frames, 12 s of
        // simulated time, turns a service that never finishes into a failed test instead of an
        // endless loop.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return services->IsInitialized(); }, 600));
        if (withAnalytics) {
            // The port hands back the interface; the cast gets to the recording class behind it,
            // whose lists the tests read.
            hub = dynamic_cast<RecordingHub*>(Zarvex::Ports::ServicePort::Get<IAnalyticsHub>(*services));
            ASSERT_TRUE(hub);
        }
        Engine::Scene& game = Engine::SceneManager::CreateScene("Game");
        // The scene is loaded after the services are ready, so its components can find them from
        // their first frame.
        ASSERT_TRUE(Engine::SceneFile::Load(Engine::SceneFile::ScenePath("Game"), game));
        Engine::EngineLoop::RunFrames(2);
        controller = Engine::FindObjectOfType<Game::SettingsController>(true);
        ASSERT_TRUE(controller);
        settingsButton = Named("SettingsButton")->GetComponent<Engine::Button>();
        ASSERT_TRUE(settingsButton);
    }

    // Goes through every Transform, inactive ones included, because the panel and its switches are
    // inactive until opened. The first object with the name wins. A miss is recorded with
    // ADD_FAILURE, since the ASSERT macros cannot be used in a function that returns a value.
    static Engine::GameObject* Named(const std::string& name) {
        for (Engine::Transform* t : Engine::FindObjectsOfType<Engine::Transform>(/*includeInactive=*/true))
            if (t->gameObject() && t->gameObject()->name() == name) return t->gameObject();
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
    Engine::GameObject* Panel() const { return Named("Panel"); }
    // Clicks the settings button and lets the panel's animation run.
    void ClickSettings() {
        // Invokes the button's event directly, so no pointer input or hit testing is involved.
        settingsButton->onClick.Invoke();
        Engine::EngineLoop::RunFrames(20);
    }
    // One frame is enough here, as a switch has no panel animation to wait for. The named object
    // must exist and carry a Button.
    void Click(const std::string& objectName) {
        Named(objectName)->GetComponent<Engine::Button>()->onClick.Invoke();
        Engine::EngineLoop::RunFrames(1);
    }
    std::string SpriteOf(const std::string& objectName) {
        auto* image = Named(objectName)->GetComponent<Engine::Image>();
        return image && image->sprite ? image->sprite->name : "<none>";
    }
    // Asks the services manager, so it can be called only after Start().
    Zarvex::DataCacheNS::DataCacheLocal* Store() const {
        return services->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
    }

    TempFolder folder;
    TestSupport::LogTranscript log;
    RecordingHaptics haptics;
    Zarvex::Services::ServicesManager* services = nullptr;
    // Stays null when Start() was called without analytics; such tests must not read it.
    RecordingHub* hub = nullptr;
    Game::SettingsController* controller = nullptr;
    Engine::Button* settingsButton = nullptr;
};

// The same button does both: the first click opens the panel and the second closes it, each
// followed by enough frames for the animation.
TEST_F(SettingsPanel, TheSettingsButtonOpensAndClosesThePanel) {
    Start();
    EXPECT_FALSE(Panel()->activeInHierarchy());
    ClickSettings();
    EXPECT_TRUE(Panel()->activeInHierarchy());
    ClickSettings();
    EXPECT_FALSE(Panel()->activeInHierarchy());
}

TEST_F(SettingsPanel, AFreshInstallShowsBothSwitchesOnAndReportsThemOnce) {
    Start();
    // No key exists yet, so both answers come from the default, which is on.
    EXPECT_TRUE(controller->IsSoundEnabled());
    EXPECT_TRUE(controller->IsHapticEnabled());
    EXPECT_TRUE(hub->properties.empty());  // the switches are not enabled until the panel opens
    ClickSettings();
    EXPECT_EQ(SpriteOf("SoundSwitch"), "SwitchOn");
    EXPECT_EQ(SpriteOf("HapticSwitch"), "SwitchOn");
    std::vector<std::string> properties = hub->properties;
    // Sorted because the order in which the two switches become enabled is not part of what is
    // tested.
    std::sort(properties.begin(), properties.end());
    // The extra parentheses are needed: without them the macro would split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(properties, (std::vector<std::string>{"haptic enabled=true", "sound enabled=true"}));
    EXPECT_TRUE(hub->events.empty());
    // Opening the panel passes the state to the haptic player exactly once, even though it was
    // already on.
    EXPECT_EQ(haptics.writes, std::vector<bool>{true});
    // Nothing is stored until a switch is used.
    EXPECT_FALSE(Engine::PreferenceStore::Instance()->HasKey("SoundEnabled"));
    EXPECT_FALSE(Engine::PreferenceStore::Instance()->HasKey("HapticEnabled"));
}

TEST_F(SettingsPanel, OneSoundClickStoresZeroAndReportsTheSwitchOff) {
    Start();
    ClickSettings();
    // Opening the panel has already reported both switches; clearing leaves just what the click
    // sends.
    hub->properties.clear();
    Click("SoundSwitch");
    EXPECT_FALSE(controller->IsSoundEnabled());
    // The fallback of -1 tells a stored 0 apart from a key that is missing.
    EXPECT_EQ(Engine::PreferenceStore::Instance()->GetInt("SoundEnabled", -1), 0);
    EXPECT_EQ(hub->events, std::vector<std::string>{"sound toggled=0"});
    EXPECT_EQ(hub->properties, std::vector<std::string>{"sound enabled=false"});
    EXPECT_EQ(SpriteOf("SoundSwitch"), "SwitchOff");
    // The other switch is untouched.
    EXPECT_TRUE(controller->IsHapticEnabled());
    EXPECT_EQ(SpriteOf("HapticSwitch"), "SwitchOn");

    // Shown again later, the panel reads the stored state.
    ClickSettings();
    // The first click closes the panel and this one opens it again, which enables the switches
    // anew.
    ClickSettings();
    EXPECT_EQ(SpriteOf("SoundSwitch"), "SwitchOff");
    // One report comes from the click itself and the second from showing the panel again.
    EXPECT_EQ(std::count(hub->properties.begin(), hub->properties.end(), "sound enabled=false"), 2);
}

TEST_F(SettingsPanel, TwoHapticClicksTurnTheHapticPlayerOffAndOnAgain) {
    Start();
    ClickSettings();
    hub->properties.clear();
    haptics.writes.clear();
    Click("HapticSwitch");
    EXPECT_FALSE(haptics.canHaptic);
    Click("HapticSwitch");
    EXPECT_TRUE(controller->IsHapticEnabled());
    // Switching back on stores 1; the key is not removed, or the fallback of -1 would show up
    // here.
    EXPECT_EQ(Engine::PreferenceStore::Instance()->GetInt("HapticEnabled", -1), 1);
    EXPECT_EQ(hub->events, (std::vector<std::string>{"haptic toggled=0", "haptic toggled=1"}));
    EXPECT_EQ(hub->properties, (std::vector<std::string>{"haptic enabled=false", "haptic enabled=true"}));
    // Each click writes once to the player. The write made when the panel opened was cleared
    // above.
    EXPECT_EQ(haptics.writes, (std::vector<bool>{false, true}));
    EXPECT_EQ(SpriteOf("HapticSwitch"), "SwitchOn");
}

TEST_F(SettingsPanel, AStoredHapticFlagTakesEffectWhenTheSwitchIsShown) {
    Start();
    // Written straight to the store, past the switch, so the haptic player hears nothing of it
    // until the panel is shown.
    Store()->SetBool(Game::SettingsController::hapticEnabledKey, false);
    EXPECT_TRUE(haptics.canHaptic);  // the player starts enabled at every launch
    ClickSettings();
    EXPECT_FALSE(haptics.canHaptic);
    EXPECT_EQ(SpriteOf("HapticSwitch"), "SwitchOff");
}

TEST_F(SettingsPanel, WithoutTheAnalyticsHubTheSwitchesStillWork) {
    // The hub's type stays registered but is left out of the service list, so the switches find no
    // hub to report to and must still store and redraw.
    Start(/*withAnalytics=*/false);
    ClickSettings();
    Click("SoundSwitch");
    EXPECT_FALSE(controller->IsSoundEnabled());
    EXPECT_EQ(SpriteOf("SoundSwitch"), "SwitchOff");
}

TEST_F(SettingsPanel, TheConsentButtonWithoutAConsentManagerOnlyWritesAnErrorLine) {
    Start();
    ClickSettings();
    // Removes the lines written during start-up and opening, so the count below covers the click
    // alone.
    log.Take();
    Click("PrivacyButton");
    const std::vector<std::string> lines = log.Take();
    // Counted instead of comparing the whole transcript, so that other lines may appear while this
    // one must occur exactly once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         std::string("error: ") + Game::UIFlowGDPRButton::NoConsentManagerLine),
              1);
    EXPECT_TRUE(hub->events.empty());
    EXPECT_TRUE(Panel()->activeInHierarchy());
}

}  // namespace
