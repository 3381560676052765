#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/camera/CameraController.h"
#include "game/track/BoostBehaviour.h"
#include "game/track/CreateLineRendererCollider.h"
#include "game/track/TyrolienneBehaviour.h"
#include "tests/game/RunnerFixture.h"

using Game::BoostType;
using Game::PlayerBehaviour;
using Game::PlayerState;
using Tests::RunnerProbe;

namespace {

class TrackElements : public Tests::RunnerWorld {
protected:
    // A zipline from `from` to `to` whose cable collider (radius 0.3) is laid one frame after it
    // is enabled.
    Game::TyrolienneBehaviour* Zipline(glm::vec3 from, glm::vec3 to, int points = 2) {
        Engine::GameObject* root = Engine::GameObject::Create("Zipline", scene);
        Engine::GameObject* start = Child(root, "Start", from);
        Engine::GameObject* end = Child(root, "End", to);
        Engine::GameObject* cable = Child(root, "Cable", from);
        cable->SetLayer(Tests::ZiplineLayer);
        auto* capsule = cable->AddComponent<Engine::CapsuleCollider>();
        capsule->isTrigger = true;
        auto* line = cable->AddComponent<Engine::LineRenderer>();
        auto* builder = cable->AddComponent<Game::CreateLineRendererCollider>();
        builder->start = start->transform();
        builder->target = end->transform();
        builder->line = line;
        builder->capsule = capsule;
        builder->_colliderRadius = 0.3f;
        auto* zipline = root->AddComponent<Game::TyrolienneBehaviour>();
        std::vector<Engine::Ref<Engine::Transform>> ends{start->transform(), end->transform()};
        ends.resize(static_cast<size_t>(points));
        zipline->SetTransfs(ends);
        return zipline;
    }
};

TEST_F(TrackElements, BoostsMultiplyTheSpeedUpToTheCapOncePerObject) {
    Ground("Flat", -5.0f, 100.0f);
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    Start(runner);
    Engine::GameObject* a = Box("A", {0, 5, 50}, {1, 1, 1}, 0, true);
    Engine::GameObject* b = Box("B", {0, 5, 60}, {1, 1, 1}, 0, true);
    struct Case {
        Engine::GameObject* boost;
        float expected;
    };
    // 4 x 1.2 x 1.2 x 1.2 x 1.2 = 8.29, capped at 8; a repeat of the last object gives nothing.
    const Case cases[] = {{a, 4.8f},       {a, 4.8f},       {b, 5.76f}, {a, 6.912f},
                          {nullptr, 8.0f}, {nullptr, 8.0f}, {b, 8.0f}};
    int step = 0;
    for (const Case& c : cases) {
        runner->AddBoost(BoostType::WALL_BOOST, c.boost);
        EXPECT_NEAR(runner->GetCurrentSpeed(), c.expected, 1e-4f) << "boost " << step++;
    }
}

// A pad that both runner colliders cross boosts once, and its jump throws the runner up at once.
TEST_F(TrackElements, JumpPadBoostsOnceAndThrowsTheRunnerUp) {
    Ground("Flat", -5.0f, 100.0f);
    Engine::GameObject* pad = Box("Pad", {0.0f, 0.1f, 3.0f}, {4.0f, 0.2f, 1.0f}, 0, true);
    pad->AddComponent<Game::BoostBehaviour>()->SetBoostType(BoostType::JUMP_BOOST);
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    Start(runner);
    Drive(runner);
    float peakUp = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        peakUp = std::max(peakUp, runner->_rigidbody->velocity.y);
    }
    EXPECT_NEAR(runner->GetCurrentSpeed(), 4.8f, 1e-5f);
    EXPECT_EQ(runner->_lastBoost.Get(), pad);
    // 3 x jumpForce 4 x (speed 4.8 / 4) up, given after the step that met the pad.
    EXPECT_NEAR(peakUp, 14.4f, 1e-3f);
    EXPECT_TRUE(runner->_particleSystems[8]->isEmitting());
}

TEST_F(TrackElements, ClosestPointOnTheCable) {
    struct Case {
        glm::vec3 a, b, p, expected;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 10}, {3, 1, 4}, {0, 0, 4}},        // beside the middle
                          Case{{0, 0, 0}, {0, 0, 10}, {0, 0, -5}, {0, 0, 0}},       // behind the start
                          Case{{0, 0, 0}, {0, 0, 10}, {1, 0, 15}, {0, 0, 10}},      // past the end
                          Case{{1, 1, 1}, {1, 1, 1.01f}, {5, 5, 5}, {1, 1, 1}}}) {  // ends too close
        const glm::vec3 got = PlayerBehaviour::ClosestPoint(c.a, c.b, c.p);
        EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-5f);
    }
}

// The cable's capsule is laid one frame after the component is enabled, along the cable.
TEST_F(TrackElements, CableColliderFollowsTheLineOneFrameLate) {
    Game::TyrolienneBehaviour* zipline = Zipline({0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 20.0f});
    auto* builder = zipline->GetComponentInChildren<Game::CreateLineRendererCollider>();
    auto* capsule = builder->capsule.Get();
    EXPECT_FLOAT_EQ(capsule->height(), 2.0f);  // not yet: the default
    Step();
    const float length = glm::length(glm::vec3(0.0f, -2.0f, 20.0f));
    EXPECT_FLOAT_EQ(capsule->height(), length);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
    EXPECT_NEAR(glm::distance(capsule->transform()->position(), glm::vec3(0.0f, 1.0f, 10.0f)), 0.0f, 1e-5f);
    Engine::RaycastHit hit;
    const std::uint32_t mask = 1u << Tests::ZiplineLayer;
    // Across the cable near each end and at its middle; beside it, nothing.
    EXPECT_TRUE(Engine::Physics::Raycast({-3.0f, 1.9f, 1.0f}, {1, 0, 0}, 6.0f, hit, mask));
    EXPECT_TRUE(Engine::Physics::Raycast({-3.0f, 0.1f, 19.0f}, {1, 0, 0}, 6.0f, hit, mask));
    EXPECT_TRUE(Engine::Physics::Raycast({-3.0f, 1.0f, 10.0f}, {1, 0, 0}, 6.0f, hit, mask));
    EXPECT_FALSE(Engine::Physics::Raycast({-3.0f, 3.0f, 10.0f}, {1, 0, 0}, 6.0f, hit, mask));
    auto* line = builder->line.Get();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(0.0f, 0.0f, 20.0f));
}

// Grabbed from behind its start, the runner first reaches the cable, then rides to the far end
// at 60, is thrown off, and may grab again once it has landed or 0.5 s after the throw.
TEST_F(TrackElements, ZiplineApproachRideReleaseAndTheGrabLock) {
    struct Case {
        const char* name;
        bool groundUnderTheEnd;
    };
    for (const Case& c :
         {Case{"lock clears after half a second", false}, Case{"lock clears on landing", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Ground("Start", -5.0f, 12.0f);
        if (c.groundUnderTheEnd) Ground("Landing", 30.0f, 60.0f, -0.5f);
        auto* camera = Engine::GameObject::Create("Camera", scene)->AddComponent<Game::CameraController>();
        Zipline({0.0f, 0.3f, 8.0f}, {0.0f, 0.0f, 34.0f});
        RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
        runner->_isPlayer = true;
        Start(runner);
        Drive(runner);
        Step();  // the cable's collider is laid

        std::vector<std::string> phases;
        auto phase = [&] {
            if (runner->_goingToTyrolienne && !runner->_onTyrolienne) return std::string("approach");
            if (runner->_onTyrolienne) return std::string("ride");
            if (runner->_tookTyrolienne) return std::string("released");
            return std::string("free");
        };
        double releasedAt = -1.0, freedAt = -1.0;
        float rideSpeed = 0.0f;
        bool cameraFollowedTheRide = false;
        for (int frame = 0; frame < 300; ++frame) {
            Step();
            const std::string now = phase();
            if (now == "ride") {
                rideSpeed = std::max(rideSpeed, glm::length(runner->_rigidbody->velocity));
                cameraFollowedTheRide = cameraFollowedTheRide || camera->IsOnTyrolienne();
            }
            if (phases.empty() || phases.back() != now) {
                phases.push_back(now);
                if (now == "released") releasedAt = Engine::Time::timeAsDouble();
                if (now == "free" && releasedAt >= 0 && freedAt < 0) freedAt = Engine::Time::timeAsDouble();
            }
            if (freedAt >= 0) break;
        }
        EXPECT_EQ(phases, (std::vector<std::string>{"free", "approach", "ride", "released", "free"}));
        EXPECT_NEAR(rideSpeed, 60.0f / (1.0f + 0.1f * 0.02f), 1e-3f);  // as the body's drag leaves it
        EXPECT_TRUE(cameraFollowedTheRide);
        EXPECT_FALSE(camera->IsOnTyrolienne());
        ASSERT_GE(freedAt, 0.0);
        if (c.groundUnderTheEnd) {
            EXPECT_LT(freedAt - releasedAt, 0.5);
            EXPECT_EQ(runner->GetState(), PlayerState::RUNNING);
        } else {
            // One frame before the throw, then 0.5 s of game time.
            EXPECT_NEAR(freedAt - releasedAt, 0.52, 0.021);
        }
        // Released with a zipline boost.
        EXPECT_NEAR(runner->GetCurrentSpeed(), 4.8f, 1e-4f);
    }
}

// An opponent's zipline leaves the follow camera alone.
TEST_F(TrackElements, OpponentRideLeavesTheCameraAlone) {
    Ground("Start", -5.0f, 12.0f);
    auto* camera = Engine::GameObject::Create("Camera", scene)->AddComponent<Game::CameraController>();
    Zipline({0.0f, 0.3f, 8.0f}, {0.0f, 0.0f, 34.0f});
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    Start(runner);
    Drive(runner);
    bool rode = false;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        rode = rode || runner->_onTyrolienne;
        EXPECT_FALSE(camera->IsOnTyrolienne());
    }
    EXPECT_TRUE(rode);
    EXPECT_EQ(camera->GetQuaternionToLookAt(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(TrackElements, ZiplineWithOnePointIsNotGrabbed) {
    Ground("Start", -5.0f, 40.0f);
    Zipline({0.0f, 0.3f, 8.0f}, {0.0f, 0.0f, 34.0f}, 1);
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    Start(runner);
    Drive(runner);
    Step(120);
    EXPECT_GT(runner->GetZPosition(), 9.0f);
    EXPECT_FALSE(runner->_goingToTyrolienne);
    EXPECT_FALSE(runner->_tookTyrolienne);
    EXPECT_EQ(runner->GetState(), PlayerState::RUNNING);
    const auto lines = log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              "error: [PlayerBehaviour] The zipline 'Zipline' has fewer than two points: not grabbed.");
}

// Counts the restarts of the break effect it sits on.
class EnableCounter : public Engine::Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// Each runner keeps its own last pane: a pane broken by one still plays the other's break once.
TEST_F(TrackElements, GlassBreaksOncePerRunner) {
    Ground("Flat", -5.0f, 100.0f);
    Engine::GameObject* pane = Box("Pane", {0.0f, 1.5f, 12.0f}, {6.0f, 3.0f, 0.1f}, Tests::GlassLayer);
    auto* breaking = pane->AddComponent<Engine::Animator>();
    breaking->SetEnabled(false);
    RunnerProbe* runners[2] = {Runner({-1.0f, 0.6f, 0.0f}, "First"), Runner({1.0f, 0.6f, -3.0f}, "Second")};
    EnableCounter* breaks[2];
    int swings[2] = {0, 0};
    bool wasAttacking[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        Start(runners[i]);
        Drive(runners[i]);
        breaks[i] = runners[i]->_breakingGlassGO->AddComponent<EnableCounter>();
        breaks[i]->enables = 0;
    }
    for (int frame = 0; frame < 260; ++frame) {
        Step();
        for (int i = 0; i < 2; ++i) {
            if (runners[i]->_launchingAttack && !wasAttacking[i]) ++swings[i];
            wasAttacking[i] = runners[i]->_launchingAttack;
        }
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(swings[i], 1);
        EXPECT_EQ(breaks[i]->enables, 1);
        EXPECT_EQ(runners[i]->_lastGlass.Get(), pane);
        EXPECT_FALSE(runners[i]->_launchingAttack);
        EXPECT_GT(runners[i]->GetZPosition(), 14.0f);  // the body passed through
    }
    EXPECT_TRUE(breaking->enabled());
}

}  // namespace
