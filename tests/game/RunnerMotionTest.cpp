/*
 * Runs a runner through small hand-built worlds and checks its steering, jumps, landings, climbs,
 * respawns, stops and animator against exact numbers. A test lays ground, creates the runner,
 * calls Start on it and then takes one of two paths. Either Drive hooks it up and Step or
 * RunFramesUntil lets whole frames pass, or FixedUpdatePlayer is called by hand for one physics
 * step with nothing else moving. State is forced and read through the probe's members, and forced
 * values are set after Start. Pointer input, screen size and time are global to the engine, so the
 * fixture resets the pointer around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimatorContentLoader.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "game/camera/CameraController.h"
#include "tests/game/RunnerFixture.h"

using Game::PlayerState;
using Tests::RunnerProbe;

namespace {

class RunnerMotion : public Tests::RunnerWorld {
protected:
    void SetUp() override {
        RunnerWorld::SetUp();
        Engine::Input::Reset();
        // The width of 1000 makes the pointer numbers easy to read: x = 500 is 0.5 of the screen,
        // and a move from 500 to 560 is a drag of 0.06.
        Engine::Screen::SetResolution(1000, 2000, 96.0f);
    }
    // Undoes SetUp in reverse, pointer first. Some tests end with the finger still down, and that
    // press must not reach the next one.
    void TearDown() override {
        Engine::Input::Reset();
        RunnerWorld::TearDown();
    }
    // A runner standing on long flat ground.
    RunnerProbe* OnFlat() {
        Ground("Flat", -5.0f, 200.0f);
        RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
        Start(runner);
        return runner;
    }
};

// Not touched, the drag fades by 0.9 a frame; held still, it keeps its vector.
TEST_F(RunnerMotion, DragDecaysFramebyFrameWhenReleased) {
    RunnerProbe* runner = OnFlat();
    Drive(runner);
    struct Case {
        int frames;
        float expected;
    };
    for (const Case& c : {Case{1, 0.18f}, Case{2, 0.162f}, Case{10, 0.2f * std::pow(0.9f, 10.0f)}}) {
        // Set anew for each row, so the rows don't build on each other: one frame gives 0.2 x 0.9
        // = 0.18, two give 0.162, ten about 0.0697.
        runner->_movementMousePosition = {0.2f, 0.0f, 0.0f};
        Step(c.frames);
        EXPECT_NEAR(runner->_movementMousePosition.x, c.expected, 1e-5f) << c.frames;
    }

    Engine::Input::QueuePointerDown({500.0f, 100.0f});
    Engine::Input::QueuePointerMove({560.0f, 100.0f});
    Step(3);
    EXPECT_NEAR(runner->_movementMousePosition.x, 0.06f, 1e-5f);
    // Were the fade applied here too, five frames would leave 0.06 x 0.9^5, about 0.035, far
    // outside the tolerance.
    Step(5);  // held still
    EXPECT_NEAR(runner->_movementMousePosition.x, 0.06f, 1e-5f);
}

// A drag beyond twice the reach drags the origin along, so moving back steers the other way at
// once.
TEST_F(RunnerMotion, JoystickOriginFollowsALongDrag) {
    RunnerProbe* runner = OnFlat();
    Drive(runner);
    Engine::Input::QueuePointerDown({500.0f, 100.0f});
    Engine::Input::QueuePointerMove({800.0f, 100.0f});
    Step(2);
    // After two frames the drag is still measured from the press: 0.8 - 0.5 = 0.3. The origin has
    // moved only by the next frame.
    EXPECT_NEAR(runner->_movementMousePosition.x, 0.3f, 1e-5f);
    Step(1);
    // Half of 0.3 is beyond the reach of 0.1, so the physics step moved the origin to 0.8 - 0.2.
    EXPECT_NEAR(runner->_mouseDownPosition.x, 0.6f, 1e-5f);
    // Measured from the moved origin, 0.8 - 0.6 = 0.2. Half of that is just the reach, so the
    // origin has settled.
    EXPECT_NEAR(runner->_movementMousePosition.x, 0.2f, 1e-5f);
    Engine::Input::QueuePointerMove({500.0f, 100.0f});
    Step(2);
    // The finger is back where it was pressed, yet the drag is 0.5 - 0.6 = -0.1. With the origin
    // left at 0.5 it would be 0 and the runner would not steer.
    EXPECT_NEAR(runner->_movementMousePosition.x, -0.1f, 1e-5f);
    EXPECT_NEAR(runner->_mouseDownPosition.x, 0.6f, 1e-5f);  // within reach: it stays
}

// While the runner is not updated (the menu closing into the race) a press it saw keeps its
// origin, so the drag made meanwhile counts; a press it never saw drags from where the finger is
// when the race starts, not from an old origin.
TEST_F(RunnerMotion, ARaceStartedUnderAHeldFingerDragsFromItsPress) {
    const struct {
        const char* what;
        bool pressSeen;
        float origin;
        float drag;
    } cases[] = {{"seen", true, 0.5f, 0.06f}, {"unseen", false, 0.56f, 0.0f}};
    for (const auto& c : cases) {
        // The rows share one world, so the pointer is cleared here and the old runner is switched
        // off at the end of the row.
        Engine::Input::Reset();
        RunnerProbe* runner = OnFlat();
        Tests::RunnerDriver* driver = Drive(runner);
        runner->BeforePlay();
        Engine::Input::QueuePointerDown({500.0f, 100.0f});
        // Decides whether the runner is updated while the press arrives. This is the one
        // difference between the rows.
        driver->driveInput = c.pressSeen;
        Step(2);
        // Off in both rows, so the move to 560 happens while the runner isn't looking. The seen
        // press then gives 0.56 - 0.5 = 0.06, the unseen one starts at 0.56 with no drag.
        driver->driveInput = false;
        Engine::Input::QueuePointerMove({560.0f, 100.0f});
        Step(2);
        runner->Play();
        driver->driveInput = true;
        Step(1);
        EXPECT_NEAR(runner->_mouseDownPosition.x, c.origin, 1e-5f) << c.what;
        EXPECT_NEAR(runner->_movementMousePosition.x, c.drag, 1e-5f) << c.what;
        Engine::Input::QueuePointerUp({560.0f, 100.0f});
        Step(1);
        runner->gameObject()->SetActive(false);
    }
}

// Whatever made the runner jump, one running step gives one impulse.
TEST_F(RunnerMotion, OneImpulseForTwoJumpCausesInOneStep) {
    struct Case {
        const char* name;
        bool wallAhead;
        bool gapAhead;
    };
    for (const Case& c : {Case{"wall", true, false}, Case{"gap", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh world. The order keeps the calls paired: this TearDown closes the
        // SetUp that ran before the test or in the row before, and the last SetUp is closed by the
        // framework's own TearDown.
        TearDown();
        SetUp();
        // The runner stands at z = 0, so ground ending at 0.3 puts the gap right ahead. The wall's
        // near face is at 5.5 - 0.5 = 5.
        Ground("Flat", -5.0f, c.gapAhead ? 0.3f : 50.0f);
        if (c.wallAhead) Box("Wall", {0.0f, 2.0f, 5.5f}, {6.0f, 4.0f, 1.0f});
        RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
        Start(runner);
        // Starting from zero, the velocity after the step is the impulse alone. One call and no
        // frame means a second impulse would show as 8.
        runner->_rigidbody->velocity = glm::vec3(0.0f);
        runner->FixedUpdatePlayer();
        EXPECT_EQ(runner->GetState(), PlayerState::JUMPING);
        // jumpForce 4 x (jump vector (0, 1, 0) - up + up x 1), once
        EXPECT_FLOAT_EQ(runner->_rigidbody->velocity.y, 4.0f);
    }
}

// The runner starts at 0.62, just above its standing height of 0.6, and falls at 6, so one step
// lands it with -6 / 100 = -0.06. Landing also records the ground as the last platform, which the
// respawn relies on.
TEST_F(RunnerMotion, LandingDividesTheFallBy100) {
    Ground("Flat", -5.0f, 50.0f);
    RunnerProbe* runner = Runner({0.0f, 0.62f, 0.0f});
    Start(runner);
    runner->_currentState = PlayerState::JUMPING;
    runner->_rigidbody->velocity = {0.0f, -6.0f, 4.0f};
    runner->FixedUpdatePlayer();
    EXPECT_EQ(runner->GetState(), PlayerState::RUNNING);
    EXPECT_FLOAT_EQ(runner->_rigidbody->velocity.y, -0.06f);
    ASSERT_NE(runner->_lastPlatform.Get(), nullptr);
    EXPECT_EQ(runner->_lastPlatform->gameObject()->name(), "Flat");
}

// A boosted runner that meets a wall in the air climbs it at the start speed, and leaves the
// top running after a short freeze.
TEST_F(RunnerMotion, ClimbingResetsTheSpeed) {
    Ground("Flat", -5.0f, 10.0f);
    // Spans z = 10 to 20, flush with the end of the ground, and its top is at 1.5 + 2.5 = 4.
    Box("Ledge", {0.0f, 1.5f, 15.0f}, {6.0f, 5.0f, 10.0f});
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    Start(runner);
    runner->_currentSpeed = 6.0f;
    Drive(runner);
    // Holds the starting state and then only changes, so a state that lasts many frames counts
    // once. The loop ends at the fourth entry, or after 400 frames if the climb never completes.
    std::vector<PlayerState> states{runner->GetState()};
    float speedWhenClimbing = -1.0f;
    for (int frame = 0; frame < 400 && states.size() < 4; ++frame) {
        Step();
        if (runner->GetState() != states.back()) {
            states.push_back(runner->GetState());
            // Read in the very frame the climb begins. If there is no climb, the -1 stays and the
            // speed check fails.
            if (runner->GetState() == PlayerState::CLIMBING) speedWhenClimbing = runner->_currentSpeed;
        }
    }
    EXPECT_EQ(states, (std::vector<PlayerState>{PlayerState::RUNNING, PlayerState::JUMPING,
                                                PlayerState::CLIMBING, PlayerState::RUNNING}));
    EXPECT_FLOAT_EQ(speedWhenClimbing, runner->_initSpeed);
    // Freed on the ledge, just above its top, going forward again.
    EXPECT_NEAR(runner->transform()->position().y - 4.0f, 0.5f, 0.05f);
    Step(30);
    // Past z = 11 and above 4.5 the body is over the ledge, so it ran on along the top instead of
    // dropping back off the face.
    EXPECT_GT(runner->GetZPosition(), 11.0f);
    EXPECT_GT(runner->transform()->position().y, 4.5f);
}

// Below y = -7 the runner reappears where its last surface says, keeping its state.
TEST_F(RunnerMotion, RespawnsAtThePlatformsFirstChildOrTheStart) {
    struct Case {
        const char* name;
        glm::vec3 expected;
    };
    const glm::vec3 start{0.0f, 0.6f, 0.0f};
    for (const Case& c : {Case{"no platform", start}, Case{"platform with a child", {0.0f, 1.6f, 30.0f}},
                          Case{"childless platform, parent's first child", {0.0f, 2.6f, 40.0f}},
                          Case{"childless platform at the root", start}, Case{"destroyed platform", start}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Ground("Flat", -5.0f, 10.0f);
        RunnerProbe* runner = Runner(start);
        Start(runner);
        // The row's name also selects its setup below, compared as text. A name changed in only
        // one place would skip the setup without an error; "no platform" matches no branch on
        // purpose.
        const std::string name = c.name;
        if (name == "platform with a child") {
            Engine::GameObject* platform = Ground("Platform", 25.0f, 35.0f, 1.0f);
            Child(platform, "Respawn", c.expected);
            runner->_lastPlatform = platform->transform();
        } else if (name == "childless platform, parent's first child") {
            Engine::GameObject* piece = Engine::GameObject::Create("Piece", scene);
            // Added before the surface is parented, so the respawn point is the first child of
            // Piece and not the surface itself.
            Child(piece, "Respawn", c.expected);
            Engine::GameObject* surface = Ground("Surface", 35.0f, 45.0f, 2.0f);
            surface->transform()->SetParent(piece->transform());
            runner->_lastPlatform = surface->transform();
        } else if (name == "childless platform at the root") {
            runner->_lastPlatform = Ground("Lonely", 25.0f, 35.0f)->transform();
        } else if (name == "destroyed platform") {
            Engine::GameObject* gone = Ground("Gone", 25.0f, 35.0f);
            // Placed away from the start, so a respawn that still used the destroyed platform
            // would land at y = 9 and fail.
            Child(gone, "Respawn", {0.0f, 9.0f, 30.0f});
            runner->_lastPlatform = gone->transform();
            Engine::Object::DestroyImmediate(gone);
        }
        // Each value differs from what a fresh runner has, so the checks can tell what the respawn
        // keeps (the state) from what it resets (speed, boost and velocity).
        runner->_currentState = PlayerState::JUMPING;
        runner->_currentSpeed = 7.0f;
        runner->_lastBoost = runner->gameObject();
        runner->transform()->SetPosition({0.0f, -7.5f, 20.0f});
        runner->_rigidbody->velocity = {0.0f, -12.0f, 7.0f};
        // Called directly, with no frame after it, so the position can be compared exactly before
        // gravity or running moves the body.
        runner->FixedUpdatePlayer();
        EXPECT_EQ(runner->transform()->position(), c.expected);
        EXPECT_EQ(runner->_rigidbody->velocity, glm::vec3(0.0f));
        EXPECT_EQ(runner->GetState(), PlayerState::JUMPING);
        EXPECT_FLOAT_EQ(runner->_currentSpeed, runner->_initSpeed);
        EXPECT_EQ(runner->_lastBoost.Get(), nullptr);
    }
}

// The ledge freeze lasts round(seconds / 0.01) waits of 0.01 s, then the asked state follows.
TEST_F(RunnerMotion, StopMovingWaitsItsCountOfHundredths) {
    // Frames of 1 ms are ten times finer than one wait, so the measured time shows the number of
    // waits. One wait too many or too few is off by 0.01 s, four times the tolerance.
    clock->SetFrameStepSeconds(0.001);
    Ground("Flat", -5.0f, 50.0f);
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    Start(runner);
    runner->_currentState = PlayerState::CLIMBING;
    struct Case {
        float seconds;
        double expected;
    };
    for (const Case& c : {Case{0.07f, 0.07}, Case{0.05f, 0.05}, Case{0.1f, 0.1}}) {
        runner->_currentState = PlayerState::CLIMBING;
        const double began = Engine::Time::realtimeSinceStartup();
        runner->StartRoutine(runner->StopMoving(c.seconds, PlayerState::RUNNING));
        // Checked before any frame has run: the freeze and the loss of gravity take hold as the
        // routine starts, not at its first wait.
        EXPECT_TRUE(runner->_stopMoving);
        EXPECT_FALSE(runner->_rigidbody->useGravity);
        ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return !runner->_stopMoving; }, 1000));
        EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - began, c.expected, 0.0025) << c.seconds;
        EXPECT_EQ(runner->GetState(), PlayerState::RUNNING);
        EXPECT_TRUE(runner->_rigidbody->useGravity);
    }
}

// From a time scale of 1 the win takes 50 frames and leaves the runner dead without gravity.
TEST_F(RunnerMotion, WinSlowsTimeToAStopIn50Frames) {
    RunnerProbe* runner = OnFlat();
    auto* camera = Engine::GameObject::Create("Camera", scene)->AddComponent<Game::CameraController>();
    // Set playing so that the check below proves the win stops it.
    runner->_particleSystems[3]->Play();
    auto* roster = Engine::GameObject::Create("Roster", scene)->AddComponent<Tests::RunnerDriver>();
    const auto began = Engine::Time::frameCount();
    auto win = roster->StartRoutine(runner->Win());
    EXPECT_TRUE(runner->_winning);
    EXPECT_TRUE(runner->_particleSystemWin->isEmitting());
    EXPECT_FALSE(runner->_particleSystems[3]->isEmitting());
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return !win.IsRunning(); }, 200));
    EXPECT_EQ(Engine::Time::frameCount() - began, 50);
    // The scale ends tiny but not zero. The tolerance is thousands of times smaller than the
    // value, so a plain 0 would fail.
    EXPECT_NEAR(Engine::Time::timeScale(), 3.8743e-7f, 1e-10f);
    EXPECT_TRUE(runner->IsDead());
    EXPECT_FALSE(runner->_rigidbody->useGravity);
    EXPECT_EQ(runner->_rigidbody->velocity, glm::vec3(0.0f));
    // One camera step for each of the 50 frames of the win.
    EXPECT_EQ(camera->WinSteps(), 50);
}

// The driver stays attached after the death, so the last ten frames also prove that an update no
// longer moves a dead runner. The positions must match exactly, which even a slight fall would
// break.
TEST_F(RunnerMotion, DeathStopsTheRunnerOnce) {
    RunnerProbe* runner = OnFlat();
    Drive(runner);
    Step(10);
    runner->Death();
    EXPECT_TRUE(runner->IsDead());
    EXPECT_EQ(runner->_rigidbody->velocity, glm::vec3(0.0f));
    EXPECT_FALSE(runner->_rigidbody->useGravity);
    const glm::vec3 at = runner->transform()->position();
    Step(10);
    EXPECT_EQ(runner->transform()->position(), at);
}

}  // namespace

namespace {

// The shipped runner controller has the eleven parameters, and the runner drives them by id.
TEST_F(RunnerMotion, AnimatorFollowsTheStates) {
    auto controller = Engine::AnimatorContentLoader::LoadController("Animators/Runner");
    ASSERT_NE(controller, nullptr);
    Ground("Flat", -5.0f, 6.0f);
    // Leaves a gap from z = 6 to 8, which makes the runner jump and then land again without any
    // input.
    Ground("Far", 8.0f, 40.0f);
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    auto* anim = runner->_playerVisual->gameObject()->AddComponent<Engine::Animator>();
    anim->SetController(controller);
    // Assigned before Start, because the check right after it expects Start to have set "Move" to
    // 0.35.
    runner->_animator = anim;
    for (const char* name : {"Move", "Jump Over", "Jump Over Float", "Wall Run R", "Wall Run L", "On Air",
                             "Climb", "Jump Float", "Falling Float", "Zipline", "Attack"})
        EXPECT_TRUE(anim->HasParameter(name)) << name;
    Start(runner);
    EXPECT_FLOAT_EQ(anim->GetFloat("Move"), 0.35f);
    Drive(runner);
    ASSERT_TRUE(
        Engine::EngineLoop::RunFramesUntil([&] { return runner->GetState() == PlayerState::JUMPING; }, 200));
    EXPECT_TRUE(anim->GetBool("On Air"));
    const float jumpFloat = anim->GetFloat("Jump Float");
    // The jump variant is a float parameter but must hold a whole number from 0 to 8.
    EXPECT_EQ(jumpFloat, std::floor(jumpFloat));
    EXPECT_GE(jumpFloat, 0.0f);
    EXPECT_LE(jumpFloat, 8.0f);
    // The state is JUMPING when this wait begins, so it can only end with a landing.
    ASSERT_TRUE(
        Engine::EngineLoop::RunFramesUntil([&] { return runner->GetState() == PlayerState::RUNNING; }, 200));
    EXPECT_FALSE(anim->GetBool("On Air"));
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Run");
}

}  // namespace

namespace {

// Back to the start line: standing, gravity on, start speed, no drag, the animator at rest.
TEST_F(RunnerMotion, ResetPutsTheRunnerBackOnTheStartLine) {
    auto controller = Engine::AnimatorContentLoader::LoadController("Animators/Runner");
    ASSERT_NE(controller, nullptr);
    Ground("Flat", -5.0f, 100.0f);
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    auto* anim = runner->_playerVisual->gameObject()->AddComponent<Engine::Animator>();
    anim->SetController(controller);
    runner->_animator = anim;
    Start(runner);
    Drive(runner);
    runner->AddBoost(Game::BoostType::WALL_BOOST, nullptr);
    // Untouched, this fades over the 30 frames to about 0.0085 but not to zero, so Reset has to
    // clear it.
    runner->_movementMousePosition = {0.2f, 0.0f, 0.0f};
    runner->_rigidbody->useGravity = false;
    Step(30);
    ASSERT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Run");

    // Differs from the first start in x and z, so the start position must be replaced too, and it
    // still lies over the ground, which begins at z = -5.
    const glm::vec3 line{2.0f, 0.6f, -3.0f};
    runner->Reset(line);
    EXPECT_EQ(runner->GetState(), PlayerState::STANBY);
    EXPECT_EQ(runner->transform()->position(), line);
    EXPECT_EQ(runner->_initPos, line);
    EXPECT_EQ(runner->_rigidbody->velocity, glm::vec3(0.0f));
    EXPECT_TRUE(runner->_rigidbody->useGravity);
    EXPECT_FLOAT_EQ(runner->GetCurrentSpeed(), runner->_initSpeed);
    EXPECT_EQ(runner->_movementMousePosition, glm::vec3(0.0f));
    EXPECT_FALSE(runner->_isGoingForward);
    // No frame has passed since Reset, so the animator must go from "Run" to "Idle" at once,
    // without waiting for a transition.
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Idle");
    EXPECT_FLOAT_EQ(anim->GetFloat("Move"), 0.0f);
    Step(30);
    EXPECT_NEAR(runner->GetZPosition(), line.z, 1e-4f);  // standing: no forward run
}

}  // namespace
