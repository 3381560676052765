/*
 * Checks the opponents' hold-back share and the place text as plain functions over tables of
 * cases, then puts single opponents through jumping and wall running in the sandbox physics world.
 * Those opponents start as runners from the shared fixture, whose parts are handed to an opponent
 * component on the same object. No driver is attached, so the tests themselves set the state, step
 * the frames and call the update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/common/PlaceText.h"
#include "game/enemies/EnemyBehaviour.h"
#include "tests/game/RunnerFixture.h"

namespace {

using Game::EnemyBehaviour;
using Game::PlayerState;

TEST(RubberBand, HeldBackShareByDistanceAndNerf) {
    struct Case {
        float ahead;
        bool nerf;
        float coef;
        float held;
    };
    // Without the nerf the share is distance / 170 and coef plays no part: 17 / 170 = 0.1. With it
    // the distance is scaled by 1.6 and the share multiplied by coef, so d = 0.05 gives 0.05 * 4 =
    // 0.2, while larger products meet a ceiling: 0.16 * 4 = 0.64 is held at 0.6.
    const std::vector<Case> cases = {
        {17.0f, false, 2.0f, 0.1f},                 // d = 0.1
        {17.0f, true, 4.0f, 0.6f},                  // d = 0.16
        {85.0f, true, 2.0f, 0.9f},                  // d = 0.8, 1.6 capped
        {200.0f, true, 2.0f, 1.0f},                 // beyond 170 / 1.6: stopped
        {200.0f, false, 2.0f, 1.0f},                // beyond 170
        {0.05f * 170.0f / 1.6f, true, 4.0f, 0.2f},  // d = 0.05 at stage 2
        {-3.0f, true, 4.0f, 0.0f},                  // behind: full speed
        {0.0f, false, 2.0f, 0.0f},                  // level: not ahead
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EnemyBehaviour::RubberBand(100.0f + c.ahead, 100.0f, c.nerf, c.coef), c.held, 1e-5f)
            << c.ahead << (c.nerf ? " nerfed" : "");
}

TEST(PlaceText, OrdinalSuffixes) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "1ST"},   {2, "2ND"},   {3, "3RD"},   {4, "4TH"},   {11, "11TH"},   {12, "12TH"},
        {13, "13TH"}, {21, "21ST"}, {22, "22ND"}, {23, "23RD"}, {101, "101ST"}, {111, "111TH"},
    };
    for (const auto& [place, text] : cases) EXPECT_EQ(Game::PlaceText(place), text);
}

// The opponent with the runner's parts in reach of the tests.
class EnemyProbe : public EnemyBehaviour {
public:
    using EnemyBehaviour::_groundLayer;
    using EnemyBehaviour::_rigidbody;
    using EnemyBehaviour::_transform;
};

class Opponent : public Tests::RunnerWorld {
protected:
    EnemyBehaviour* Enemy(glm::vec3 at) {
        Tests::RunnerProbe* body = Runner(at, "Enemy");
        // The same parts under the opponent's class.
        auto* enemy = body->gameObject()->AddComponent<EnemyProbe>();
        enemy->_transform = body->_transform;
        enemy->_rigidbody = body->_rigidbody;
        enemy->_groundLayer = body->_groundLayer;
        // Removed at once, after its pointers are copied, so that one behaviour is left to move
        // the shared rigidbody.
        Engine::Object::DestroyImmediate(body);
        return enemy;
    }
};

TEST_F(Opponent, GroundOnlyLeftOfTheLandingSteersLeft) {
    // Far to the left of the landing zone only: the left ray alone finds ground.
    Box("LeftGround", {-10.0f, -0.5f, 10.0f}, {8.0f, 1.0f, 20.0f});
    EnemyBehaviour* enemy = Enemy({0.0f, 0.6f, 0.0f});
    enemy->Init({0.0f, 0.6f, 0.0f}, true);
    for (int seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(seed);
        // Going back to RUNNING makes each pass enter JUMPING afresh, so every seed draws its own
        // steering.
        enemy->SetState(PlayerState::RUNNING);
        enemy->SetState(PlayerState::JUMPING);
        EXPECT_LE(enemy->GetSteering().x, -0.06f);
        EXPECT_GE(enemy->GetSteering().x, -0.16f);
    }
}

TEST_F(Opponent, WallRunEndsAfterOneSecond) {
    EnemyBehaviour* enemy = Enemy({0.0f, 0.6f, 0.0f});
    enemy->Init({0.0f, 0.6f, 0.0f}, true);
    enemy->SetState(PlayerState::WALL_RUNNING);
    const float began = Engine::Time::time();
    // The last check lands within a frame of the full second; the two steps after the loop then
    // pass it clearly, whatever the float rounding.
    while (Engine::Time::time() <= began + 0.98f) {
        Step();
        enemy->UpdatePlayer();
        ASSERT_EQ(enemy->GetState(), PlayerState::WALL_RUNNING) << Engine::Time::time() - began;
    }
    Step(2);
    enemy->UpdatePlayer();
    EXPECT_EQ(enemy->GetState(), PlayerState::JUMPING);
}

}  // namespace
