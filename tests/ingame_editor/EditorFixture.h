/*
 * Registers a set of small classes with markers in the type registry, then gives each test helpers
 * to run the engine and look into the editor panel. SetUp prepares process-wide state but starts
 * nothing, so a test can still change the staff switch, the overlay files or the screen before it
 * calls Start. Start builds the first scene, waits for the services and runs the editor's start-up
 * hook; Restart ends that run and starts another over the same data. The lookup helpers go from
 * the canvas to a group, an instance row, a member row and its widget, so they need a started run.
 */
#pragma once
// An engine on the simulated clock with the staff switch on, a preference store and a service
// registry holding the local store in a temporary data folder, and marked fixture classes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Decimal.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/EngineTypes.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Screen.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/services/ServicesManagerSettings.h"
#include "ingame_editor/CanvasHelper.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/InGameEditorUI.h"
#include "ingame_editor/IngameEditorTypes.h"
#include "ingame_editor/TypeSerialization.h"
#include "ingame_editor/UtilityFunctions.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/PlayerDataStoreTypes.h"
#include "tests/engine/TempFolder.h"
#include "tests/staff/StaffSwitch.h"

namespace EditorTests {

// The names are registered by hand in RegisterFixtureTypes, so a value added here has to be added
// there too.
enum class Mode : std::int32_t { Off = 0, Slow = 1, Fast = 2 };

// A marked scene component with one member of each widget kind.
class Tuning : public Engine::Component {
public:
    std::int32_t lives = 3;
    // Starts close to the top of its type: one step of 10 would give 260, past the 255 that eight
    // bits hold.
    std::uint8_t level = 250;
    // Starts at its registered Min of 0, so a step down has nowhere to go in an unsigned type.
    std::uint32_t counter = 0;
    // Registered with a Max of 100 and no Min, the counterpart of `counter`.
    std::uint32_t capped = 0;
    float speed = 0.2f;
    float step = 1.0f;
    // An integer registered with a step of 0.5, which the type itself can't hold; `step` has the
    // same marker on a float.
    std::int32_t halfStep = 4;
    std::uint8_t volume = 10;
    glm::vec3 offset{1.0f, 2.0f, 3.0f};
    std::string title = "Tuned";
    bool flag = false;
    Mode mode = Mode::Slow;
    std::vector<int> laps{1, 2};
    // Starts at the largest value, so a step up has no room left.
    Engine::Decimal money = Engine::Decimal::MaxValue();
    int hidden = 0;  // carries a method marker only
    static inline int globalCount = 7;

    // Not registered itself; the registry reaches it through the "Score" property and its accessor
    // pair.
    int score = 0;
    int GetScore() const { return score; }
    void SetScore(int value) { score = value; }

    // Methods that finish add one entry, so a test can check which ran, in what order and with
    // which arguments.
    std::vector<std::string> calls;
    // std::to_string writes a float with six decimals: the registered arguments 2 and 1.5 give
    // "Add(2,1.500000)".
    void Add(int a, float b) { calls.push_back("Add(" + std::to_string(a) + "," + std::to_string(b) + ")"); }
    void Move(glm::vec2 by) {
        calls.push_back("Move(" + std::to_string(by.x) + "," + std::to_string(by.y) + ")");
    }
    // Logs the number and not the name, so Mode::Fast gives "Pick(2)".
    void Pick(Mode m) { calls.push_back("Pick(" + std::to_string(static_cast<int>(m)) + ")"); }
    void Bad(int) { calls.push_back("Bad"); }
    // Throws before anything is logged, so `calls` stays as it was.
    void Fail() { throw std::runtime_error("boom"); }
    void Reset() { calls.push_back("Reset"); }
    void Close() { calls.push_back("Close"); }
};

// Inherits the marked members; carries no class marker itself.
class DerivedTuning : public Tuning {};

// Shares the group "Utility" with the editor's own utility component.
class UtilityPeer : public Engine::Component {
public:
    bool verbose = false;
};

// Marked, but neither a component nor a settings asset.
class PlainMarked {
public:
    int value = 0;
};

// A marked settings asset.
class TuningAsset {
public:
    int limit = 5;
};

// Runs in SetUp for each test, while the main registry lasts as long as the process. The engine,
// foundation, store and editor types are therefore registered through their own functions on each
// call, and only the fixture classes sit behind the check for Tuning.
inline void RegisterFixtureTypes() {
    auto& registry = Engine::TypeRegistry::Main();
    Engine::RegisterEngineTypes(registry);
    Zarvex::RegisterFoundationTypes(registry);
    Zarvex::RegisterPlayerDataStoreTypes(registry);
    Zarvex::IngameEditor::RegisterIngameEditorTypes(registry);
    // Tuning is the first fixture class to be registered, so finding it means that an earlier test
    // has already passed through here. Keep new fixture types below this line.
    if (registry.Of<Tuning>()) return;
    using J = Engine::OrderedJson;
    registry.Enum<Mode>("EditorTests.Mode", {{"Off", 0}, {"Slow", 1}, {"Fast", 2}});
    // Members without a "GroupName" show up in the group "Tuning", while the methods are sent to
    // "Actions". The "Args" lists differ on purpose: Add gets two numbers that fit its int and
    // float, Pick gets a string that names no Mode value, and Bad gets three values for one
    // parameter. Tests look members up by these strings, so renaming one here means changing the
    // tests as well.
    registry.Class<Tuning>("EditorTests.Tuning")
        .Component()
        .ClassMarker("ExposeClass")
        .Field("lives", &Tuning::lives)
        .Marker("ExposeField", J{{"Min", 0}, {"Max", 10}})
        .Field("level", &Tuning::level)
        .Marker("ExposeField", J{{"Shifter", true}, {"ShifterValue", 10}})
        .Field("counter", &Tuning::counter)
        .Marker("ExposeField", J{{"Shifter", true}, {"Min", 0}})
        .Field("capped", &Tuning::capped)
        .Marker("ExposeField", J{{"Shifter", true}, {"Max", 100}})
        .Field("speed", &Tuning::speed)
        .Marker("ExposeField",
                J{{"Slider", true}, {"Min", 0}, {"Max", 1}, {"Shifter", true}, {"ShifterValue", 0.5}})
        .Field("step", &Tuning::step)
        .Marker("ExposeField", J{{"Shifter", true}, {"ShifterValue", 0.5}})
        .Field("halfStep", &Tuning::halfStep)
        .Marker("ExposeField", J{{"Shifter", true}, {"ShifterValue", 0.5}})
        .Field("volume", &Tuning::volume)
        .Marker("ExposeField", J{{"Slider", true}})
        .Field("offset", &Tuning::offset)
        .Marker("ExposeField")
        .Field("title", &Tuning::title)
        .Marker("ExposeField", J{{"ReadOnly", true}})
        .Field("flag", &Tuning::flag)
        .Marker("ExposeField", J{{"AutoUpdateFrames", 10}})
        .Field("mode", &Tuning::mode)
        .Marker("ExposeField")
        .Field("laps", &Tuning::laps)
        .Marker("ExposeField")
        .Field("money", &Tuning::money)
        .Marker("ExposeField", J{{"Shifter", true}})
        .Field("hidden", &Tuning::hidden)
        .Marker("ExposeMethod")
        .StaticField("globalCount", &Tuning::globalCount)
        .Marker("ExposeField")
        .Property("Score", &Tuning::GetScore, &Tuning::SetScore)
        .Marker("ExposeProperty", J{{"GroupName", ""}})
        .Method("Add", &Tuning::Add, {"a", "b"})
        .Marker("ExposeMethod", J{{"GroupName", "Actions"}, {"Args", {2, 1.5}}})
        .Method("Move", &Tuning::Move, {"by"})
        .Marker("ExposeMethod", J{{"GroupName", "Actions"}})
        .Method("Pick", &Tuning::Pick, {"m"})
        .Marker("ExposeMethod", J{{"GroupName", "Actions"}, {"Args", {"nonsense"}}})
        .Method("Bad", &Tuning::Bad, {"x"})
        .Marker("ExposeMethod", J{{"GroupName", "Actions"}, {"Args", {1, 2, 3}}})
        .Method("Fail", &Tuning::Fail)
        .Marker("ExposeMethod", J{{"GroupName", "Actions"}})
        .Method("Reset", &Tuning::Reset)
        .Marker("ExposeMethod", J{{"GroupName", "Actions"}, {"ForceFavorite", true}})
        .Method("Close", &Tuning::Close)
        .Marker("ExposeMethod", J{{"GroupName", "Actions"}, {"AutoCloseEditor", true}});
    // Names only its base: no component call, marker or member of its own, so whatever the editor
    // shows for it has to come through Tuning.
    registry.Class<DerivedTuning>("EditorTests.DerivedTuning").Base<Tuning>();
    registry.Class<UtilityPeer>("EditorTests.UtilityPeer")
        .Component()
        .ClassMarker("ExposeClass")
        .Field("verbose", &UtilityPeer::verbose)
        .Marker("ExposeField", J{{"GroupName", "Utility"}});
    // Has the class marker but no Component() call, unlike Tuning and UtilityPeer.
    registry.Class<PlainMarked>("EditorTests.PlainMarked")
        .ClassMarker("ExposeClass")
        .Field("value", &PlainMarked::value)
        .Marker("ExposeField");
    registry.Class<TuningAsset>("EditorTests.TuningAsset")
        .ClassMarker("ExposeClass")
        .ClassMarker("SettingsAsset")
        .Field("limit", &TuningAsset::limit)
        .Marker("ExposeField");
}

using Zarvex::IngameEditor::CellGroup;
using Zarvex::IngameEditor::CellGroupInstance;
using Zarvex::IngameEditor::InGameEditor;
using Zarvex::IngameEditor::InGameEditorCell;
using Zarvex::IngameEditor::InGameEditorUI;

// Base for the editor tests. Tests in one process share the engine's static state, so SetUp and
// TearDown both bring it back to a known point; a new static in the editor belongs in
// ResetEditorStatics.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFixtureTypes();
        Tests::StaffSwitch::Set(true);
        ResetEditorStatics();
        Zarvex::Services::ServicesManagerEvents::Clear();
        // Expected layouts are worked out from this size; the safe area test, for one, divides by
        // the height of 1920.
        Engine::Screen::SetResolution(1080, 1920, 420.0f);
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        // The overlay is an empty folder of this test's own, where a test can put a file to stand
        // in for shipped content. The cache is cleared after both roots are set so that nothing
        // loaded under an earlier test's roots is used again.
        Engine::Resources::SetOverlayRoot(overlay.Path());
        Engine::Resources::ClearCache();
        OpenPreferences();
    }
    // The engine goes down first, while the preference store is still open and the statics are
    // still filled. The overlay root is taken back here because the folder members are destroyed
    // only after TearDown.
    void TearDown() override {
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        ResetEditorStatics();
        Engine::PreferenceStore::CloseInstance();
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
        Tests::StaffSwitch::Set(false);
    }
    // Clears what the editor keeps in statics, which would otherwise pass from one run to the next
    // inside the same process.
    static void ResetEditorStatics() {
        InGameEditor::ClearForNewRun();
        InGameEditorUI::exposedParameterRepresentations.clear();
        Zarvex::IngameEditor::UtilityFunctions::closeAfterInvokingMethod = false;
        Zarvex::IngameEditor::CanvasHelper::ResetForTests();
    }
    void OpenPreferences() {
        // A failure here during SetUp is fatal, and GoogleTest then skips the test body.
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(data.Path()),
                  Engine::PreferenceStore::OpenStatus::Ok);
    }

    // One run: a first scene with the registry (the local store only) and whatever `build` adds;
    // the services start, then the editor's start-up hook runs.
    void Start(std::function<void(Engine::Scene&)> build = {}, bool withStore = true) {
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        // The service is found by its registered type name, so the string has to match the
        // registry exactly. Without it the run has no store for favourites.
        if (withStore) settings->registeredServices = {"Zarvex.DataCacheNS.DataCacheLocal"};
        // Restart comes through here again, and scene 0 has to be free to be registered anew.
        Engine::SceneManager::ClearSceneList();
        // Both captures are by value because the scene list keeps this function after Start has
        // returned.
        Engine::SceneManager::RegisterScene(0, "First", [settings, build](Engine::Scene& scene) {
            // Created before the test's own objects, so the registry is already in the scene when
            // `build` adds to it.
            Engine::GameObject::Create("ServicesManager", &scene)
                ->AddComponent<Zarvex::Services::ServicesManager>(settings);
            if (build) build(scene);
        });
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Engine::EngineLoop::Initialize(clock);
        // Services may take several frames to start. The limit of 600 frames, ten simulated
        // seconds at 60 a second, turns a service that never gets ready into a failed test instead
        // of an endless loop.
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil(
            [] { return Zarvex::Services::ServicesManager::Instance()->IsInitialized(); }, 600));
        // Called by hand, and only once the services are up, so the store can be asked for
        // favourites while the panel is built.
        InGameEditor::OnGameStartStatic();
        Engine::EngineLoop::RunFrames(2);
    }
    // Ends the run as the program does and starts a new one over the same data folder.
    void Restart(std::function<void(Engine::Scene&)> build = {}) {
        // Follows the order of TearDown but leaves the data folder alone. Closing and reopening
        // the preference store makes the new run read what was really saved. Pointers to rows,
        // canvases or components from before belong to the ended run and have to be fetched again.
        Engine::EngineLoop::Shutdown();
        Zarvex::Services::ServicesManagerEvents::Clear();
        ResetEditorStatics();
        Engine::PreferenceStore::CloseInstance();
        OpenPreferences();
        Start(std::move(build));
    }

    static Tuning* AddTuning(const std::string& name, Engine::Transform* parent = nullptr) {
        auto* go = Engine::GameObject::Create(name);
        // The parent is set before the component is added, so the object already has its final
        // path when Tuning arrives; favourite keys contain that path.
        if (parent) go->transform()->SetParent(parent, false);
        return go->AddComponent<Tuning>();
    }

    InGameEditor& Editor() { return *InGameEditor::Instance(); }
    // Needs a run started with staff on, since the editor has no canvas otherwise. Fetch it again
    // after Restart.
    InGameEditorUI& Canvas() {
        InGameEditorUI* canvas = Editor().EditorCanvas();
        EXPECT_NE(canvas, nullptr);
        return *canvas;
    }
    // Opens the panel and expands every row.
    void ShowExpanded() {
        Editor().Show();
        // Switch also stores the chosen view, so a later run over the same data opens on the
        // parameters.
        if (Editor().displayConsoleByDefault) Editor().Switch();  // a fresh install opens on the console
        Canvas().SetAllGroupsVisibility(true);
        Canvas().SetAllInstancesVisibility(true);
        Engine::EngineLoop::RunFrames(2);
    }

    CellGroup* Group(const std::string& name) { return Canvas().tree->GetGroup(name); }
    // The member row of `member` under the instance row labelled `instance` in `group`.
    InGameEditorCell* Row(const std::string& group, const std::string& instance, const std::string& member) {
        // Returns the first match, or null when the group, the instance or the member isn't there.
        // If two objects share a name, the one that comes first in the group wins, so tests give
        // their objects different names.
        CellGroup* g = Group(group);
        if (!g) return nullptr;
        std::vector<CellGroupInstance*> entries;
        // Static members hang on an entry of their own beside the per-object ones; its row is
        // labelled "STATIC", as in Row("Tuning", "STATIC", "globalCount").
        if (g->staticInstance) entries.push_back(g->staticInstance.get());
        for (auto& [key, entry] : g->groupInstances) entries.push_back(entry.get());
        for (CellGroupInstance* entry : entries) {
            if (!entry->cell || entry->cell->gameObject()->name() != instance) continue;
            for (auto& [record, row] : entry->representations)
                if (record->MemberName() == member) return row.Get();
        }
        return nullptr;
    }
    template <class W>
    W* Widget(InGameEditorCell* row) {
        // A null row passes straight through, and a widget of another kind gives null too, so a
        // call can wrap Row directly.
        return row ? dynamic_cast<W*>(row->typeSerialization.Get()) : nullptr;
    }

    // Belongs to the fixture and not to a run, which is why preferences and favourites are still
    // there after Restart.
    TempFolder data;
    TempFolder overlay;
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    // Created with the fixture, before SetUp, so messages logged while the editor starts can be
    // counted afterwards.
    Engine::LogCapture logs;
};

}  // namespace EditorTests
