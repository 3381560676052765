/*
 * Tests the follow camera one fixed step at a time and the race controller's frame rate sampling
 * and stage start. The camera tests build a small scene from JSON, place the body or set its
 * velocity by hand, then call CameraFixedUpdate directly, so each expected number is the result of
 * a single 0.02 s step. The race tests go through StartRace, except that frame rate samples are
 * fed by hand to a separate controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneFile.h"
#include "game/camera/CameraController.h"
#include "game/flow/GameController.h"
#include "tests/game/RaceFixture.h"

namespace {

using Game::CameraController;

// A rig at the origin with its camera, following a body given by position and velocity.
class FollowCamera : public Tests::RunnerWorld {
protected:
    void SetUp() override {
        RunnerWorld::SetUp();
        // The ids tie the scene together: each "ref" points a field of the camera controller at
        // the rig, the body or the camera. Gravity is off so that only the test moves the body.
        const auto document = Engine::OrderedJson::parse(R"({"objects": [
          {"id": "target", "name": "Target", "components": [{"id": "body", "type": "Engine.Rigidbody",
            "fields": {"useGravity": false}}]},
          {"id": "rig", "name": "Rig", "components": [{"id": "follow", "type": "CameraController", "fields": {
            "_transform": {"ref": "rig"}, "_targetRigidBody": {"ref": "body"}, "_mainCamera": {"ref": "camera"}}}],
           "children": [{"name": "Camera", "components": [{"id": "camera", "type": "Engine.Camera"}]}]}]})");
        // The roots come in document order, target first and rig second, and the lookups below
        // rely on it.
        const auto roots = Engine::SceneFile::Build(document, "follow camera", scene, nullptr);
        ASSERT_EQ(roots.size(), 2u);
        body = roots[0]->GetComponent<Engine::Rigidbody>();
        camera = roots[1]->GetComponent<CameraController>();
        view = roots[1]->GetComponentInChildren<Engine::Camera>();
        ASSERT_TRUE(body && camera && view);
        camera->Init();
    }
    Engine::Rigidbody* body = nullptr;
    CameraController* camera = nullptr;
    Engine::Camera* view = nullptr;
};

TEST_F(FollowCamera, DeadZoneHoldsTheRigThenItFollowsTheEdge) {
    ASSERT_FLOAT_EQ(camera->GetDeadZone(), 5.0f);
    // At 3 the body is inside the dead zone of 5, so the rig must not move at all.
    body->SetPosition({3.0f, 0.0f, 0.0f});
    camera->CameraFixedUpdate();
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 0.0f);
    body->SetPosition({7.0f, 0.0f, 0.0f});
    camera->CameraFixedUpdate();
    // Wanted x is 7 - 5 = 2, reached by clamp01(5 x 0.02) of the gap.
    EXPECT_NEAR(camera->transform()->position().x, 0.2f, 1e-5f);
    camera->Reset();  // the menu's dead zone
    EXPECT_FLOAT_EQ(camera->GetDeadZone(), 0.1f);
}

TEST_F(FollowCamera, ViewWidensWithForwardSpeedAndNarrowsOnAZipline) {
    struct Case {
        float forward;
        bool zipline;
        float wanted;
    };
    const std::vector<Case> cases = {
        {5.0f, false, 60.0f}, {15.0f, false, 65.0f}, {80.0f, false, 90.0f}, {15.0f, true, 50.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward);
        // The view is put back to 60 for every case, since each one measures a single blend step
        // from the same start.
        view->fieldOfView = 60.0f;
        body->velocity = {0.0f, 0.0f, c.forward};
        camera->SetOnTyrolienne(c.zipline);
        camera->CameraFixedUpdate();
        // One step of the blend: 1 x 0.02 of the way, twice that on a zipline.
        const float rate = c.zipline ? 0.04f : 0.02f;
        // At forward speed 15 the step gives 60 + 5 x 0.02 = 60.1. On the zipline, at the same
        // speed, it gives 60 - 10 x 0.04 = 59.6.
        EXPECT_NEAR(view->fieldOfView, 60.0f + (c.wanted - 60.0f) * rate, 1e-4f);
    }
}

TEST_F(FollowCamera, FarPlaneSwitch) {
    camera->EnableCamera(false);
    EXPECT_FLOAT_EQ(view->farClipPlane, 5.0f);
    camera->EnableCamera(true);
    EXPECT_FLOAT_EQ(view->farClipPlane, 560.0f);
}

class GameState : public Tests::RaceWorld {};

TEST_F(GameState, FrameRateSampleEverySecondKeepsItsValueOverNoRealTime) {
    StartRace(0, 1);
    // A fatal assertion inside StartRace only leaves that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    Game::GameController sample;
    EXPECT_FLOAT_EQ(sample.GetFps(), 60.0f);
    sample.SampleFrameRate(0.5f, 0.02f);  // the first sample has counted nothing: 60 stays
    EXPECT_FLOAT_EQ(sample.GetFps(), 60.0f);
    // The frame at 0.5 is counted after its empty sample, so the total is 0.02 + 39 x 0.025 =
    // 0.995 s, and 40 / 0.995 = 40.2 becomes 40. None of these frames triggers a sample, as 1.0 is
    // only half a second after the last one.
    for (int i = 0; i < 39; ++i) sample.SampleFrameRate(1.0f, 0.025f);
    sample.SampleFrameRate(2.0f, 0.0f);  // 40 frames over 0.995 s, truncated
    EXPECT_FLOAT_EQ(sample.GetFps(), 40.0f);
    // A whole sample of frames without real time (a paused clock) keeps the value.
    for (int i = 0; i < 100; ++i) sample.SampleFrameRate(2.5f, 0.0f);
    sample.SampleFrameRate(3.5f, 0.0f);
    EXPECT_FLOAT_EQ(sample.GetFps(), 40.0f);
}

TEST_F(GameState, NegativeStoredStageStartsAtTheFirstStage) {
    StartRace(-4, 1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game->GetCurrentStage(), 0);
    bool reported = false;
    for (const std::string& line : log.Lines())
        reported = reported || line.find("Stored stage -4 is negative") != std::string::npos;
    EXPECT_TRUE(reported);
    // A tutorial: the player is first, the opponents are hidden.
    EXPECT_EQ(Player()->GetPlace(), 1);
    // Index 0 is the player, so index 1 is the first opponent.
    EXPECT_FALSE(roster->GetAllPlayers()[1]->gameObject()->activeInHierarchy());
}

}  // namespace
