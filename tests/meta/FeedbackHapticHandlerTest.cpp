/*
 * Checks what a haptic trigger leaves behind: the generator lines in the log and the vibrations
 * recorded by the platform. SetUp starts the engine on a simulated clock with both traces ready,
 * the tests call Trigger, then compare GeneratorLines and Vibrator::Recorded with what they
 * expect. The handler's switch and set-up state are static, so the tests depend on the engine's
 * shutdown and start to bring them back to their initial values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/shell/ConsoleTagEnablerObject.h"
#include "foundation/shell/ShellLog.h"
#include "game/ports/IHapticSwitch.h"
#include "meta/MetaTypes.h"
#include "meta/misc/FeedbackHapticHandler.h"
#include "platform/Vibrator.h"
#include "tests/foundation/LogTranscript.h"

namespace {

using Platform::Vibrator;
using Zarvex::FeedbackHapticHandler;
using Zarvex::FeedbackHapticType;

// Each test is one run of the app: the switch on, no generator set up, nothing vibrated.
class Haptics : public ::testing::Test {
protected:
    void SetUp() override {
        Zarvex::RegisterMetaTypes(Engine::TypeRegistry::Main());
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        // The recording is static and outlives a test, so it is emptied here and again in
        // TearDown.
        Vibrator::ClearRecorded();
        auto tags = std::make_shared<Zarvex::Shell::ConsoleTagEnablerObject>();
        // The tests read the shell's own log lines, so its tag is switched on before anything is
        // triggered.
        tags->SetTag(Zarvex::Shell::LogSource::Shell, true);
        Zarvex::Shell::ShellLog::SetConsoleTagEnablerObject(tags);
    }
    void TearDown() override {
        Engine::EngineLoop::Shutdown();
        Vibrator::ClearRecorded();
        Zarvex::Shell::ShellLog::SetConsoleTagEnablerObject(nullptr);
    }
    // Set-up lines and trigger lines both contain this phrase, so the result mixes the two in
    // logged order; other log lines are left out.
    std::vector<std::string> GeneratorLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.find("feedback generator") != std::string::npos) lines.push_back(line);
        return lines;
    }
    TestSupport::LogTranscript log;
};

// The first trigger sets the five generators up, then logs the trigger and vibrates; later
// triggers only log and vibrate.
TEST_F(Haptics, FirstTriggerSetsUpTheGeneratorsThenVibrates) {
    ASSERT_TRUE(FeedbackHapticHandler::canHaptic);
    ASSERT_FALSE(FeedbackHapticHandler::FeedbackGeneratorsSetUp());
    FeedbackHapticHandler::Trigger(FeedbackHapticType::ImpactHeavy);
    const auto lines = GeneratorLines();
    // Five set-up lines plus one trigger line.
    ASSERT_EQ(lines.size(), 6u);
    const char* kinds[] = {"SelectionChange", "ImpactLight", "ImpactMedium", "ImpactHeavy", "Success"};
    // Compares by position, so the order in which the generators are set up matters too.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(lines[i].find(std::string("Instantiate iOS feedback generator ") + kinds[i]),
                  std::string::npos)
            << lines[i];
        EXPECT_NE(lines[i].find("[shell]"), std::string::npos) << lines[i];
    }
    EXPECT_NE(lines[5].find("Trigger iOS feedback generator ImpactHeavy, advanced mode: False"),
              std::string::npos)
        << lines[5];
    EXPECT_EQ(Vibrator::Recorded(), (std::vector<Vibrator::Vibration>{{1000, {}, -1}}));

    FeedbackHapticHandler::Trigger(FeedbackHapticType::ImpactLight);
    // One line more than the six before; a repeated set-up would have added five others.
    EXPECT_EQ(GeneratorLines().size(), 7u);
}

// Each kind plays its vibration; None and values outside the table play nothing.
TEST_F(Haptics, EachKindPlaysItsVibration) {
    const std::vector<std::int64_t> twoPulses = {0, 70, 50, 70};
    const std::vector<std::int64_t> threePulses = {0, 75, 50, 75, 50, 75};
    struct Case {
        FeedbackHapticType kind;
        std::vector<Vibrator::Vibration> played;
    };
    // Success shares its pattern with SelectionChange, and Failure with Warning, while the three
    // impacts differ only in their first number.
    const std::vector<Case> cases = {
        {FeedbackHapticType::SelectionChange, {{0, twoPulses, -1}}},
        {FeedbackHapticType::Success, {{0, twoPulses, -1}}},
        {FeedbackHapticType::ImpactLight, {{300, {}, -1}}},
        {FeedbackHapticType::ImpactMedium, {{500, {}, -1}}},
        {FeedbackHapticType::ImpactHeavy, {{1000, {}, -1}}},
        {FeedbackHapticType::Warning, {{0, threePulses, -1}}},
        {FeedbackHapticType::Failure, {{0, threePulses, -1}}},
        {FeedbackHapticType::None, {}},
        {static_cast<FeedbackHapticType>(42), {}},
    };
    for (const Case& c : cases) {
        // Recordings add up across triggers, so each case starts from an empty list.
        Vibrator::ClearRecorded();
        FeedbackHapticHandler::Trigger(c.kind);
        EXPECT_EQ(Vibrator::Recorded(), c.played) << static_cast<int>(c.kind);
    }
}

// The switch, written as the field or through SetCanHaptic or the game's haptic port: while off
// nothing is logged, set up or vibrated.
TEST_F(Haptics, TheSwitchOffSilencesEverything) {
    Game::Ports::IHapticSwitch* haptics = Game::Ports::IHapticSwitch::Instance();
    ASSERT_NE(haptics, nullptr);
    // From here the switch is written through one route and read through another, which shows that
    // the port, the setter and the field share one value.
    haptics->SetCanHaptic(false);
    EXPECT_FALSE(FeedbackHapticHandler::canHaptic);
    FeedbackHapticHandler::Trigger(FeedbackHapticType::ImpactHeavy);
    FeedbackHapticHandler::SetCanHaptic(true);
    EXPECT_TRUE(haptics->CanHaptic());
    // The switch was on for a moment, but nothing was triggered then, so the checks below still
    // expect no trace at all.
    FeedbackHapticHandler::canHaptic = false;
    EXPECT_FALSE(haptics->CanHaptic());
    FeedbackHapticHandler::Trigger(FeedbackHapticType::Warning);
    EXPECT_TRUE(GeneratorLines().empty());
    EXPECT_TRUE(Vibrator::Recorded().empty());
    EXPECT_FALSE(FeedbackHapticHandler::FeedbackGeneratorsSetUp());

    // A new run starts with the switch on again.
    Engine::EngineLoop::Shutdown();
    // The field was left false above and nothing here sets it back, so the true below can only
    // come from the engine's restart. TearDown then shuts down this second run.
    Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
    EXPECT_TRUE(FeedbackHapticHandler::canHaptic);
}

}  // namespace
