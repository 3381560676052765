/*
 * Exercises the physics world through the engine's public calls: ray queries, body integration,
 * contact and trigger events, and layer rules. The fixture makes one frame equal one fixed step of
 * 0.02 s, so a frame count converts directly into simulated time and distances can be worked out
 * by hand. Scenes are built from Box and from capsules, and PhysicsRecorder and Driver log what
 * the engine reports back to components. Layer pairs and gravity belong to the one main world, so
 * they are set again before each test, and teardown checks that no collider or body stays
 * registered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {

class PhysicsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        clock->SetFrameStepSeconds(0.02);  // one fixed step per frame
        PhysicsWorld::Main().ResetLayerCollisions();
        PhysicsWorld::Main().SetGravity({0.0f, -9.81f, 0.0f});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Checked after the base teardown has removed the objects, so a collider or body that
        // fails to unregister is caught in the test that made it.
        EXPECT_EQ(PhysicsWorld::Main().ColliderCount(), 0);
        EXPECT_EQ(PhysicsWorld::Main().BodyCount(), 0);
    }

    // Position and rotation are local values: the parent is attached first, without keeping the
    // world pose, so they are read in the parent's space. With no parent they are world values.
    static BoxCollider* Box(const glm::vec3& position, const glm::vec3& size, int layer = 0,
                            bool trigger = false, Transform* parent = nullptr,
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
        GameObject* go = GameObject::Create("Box");
        go->SetLayer(layer);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalRotation(rotation);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->isTrigger = trigger;
        return box;
    }
};

// Counts the physics callbacks its object receives.
class PhysicsRecorder : public Component {
public:
    // Entries read "Event:OtherName" in order of arrival, so comparing the whole vector catches a
    // missing, repeated or misplaced callback.
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("TriggerEnter:" + other.gameObject()->name());
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("TriggerExit:" + other.gameObject()->name());
    }
    void OnCollisionEnter(Collision& c) override {
        events.push_back("CollisionEnter:" + c.gameObject->name());
    }
    void OnCollisionExit(Collision& c) override { events.push_back("CollisionExit:" + c.gameObject->name()); }
};

// Drives a body forward every step the way a runner does: z speed set, vertical speed kept.
class Driver : public Component {
public:
    Rigidbody* body = nullptr;
    float speed = 8.0f;
    int steps = 0;
    std::vector<glm::vec3> positions, velocities;
    // Records before it writes, so entry 0 is the starting state and entry i is what i steps left
    // behind. Keeping velocity.y lets gravity build up and shows whether contacts push the body
    // upwards.
    void FixedUpdate() override {
        positions.push_back(body->position());
        velocities.push_back(body->velocity);
        body->velocity = {0.0f, body->velocity.y, speed};
        ++steps;
    }
};

// --- rays

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    bool hits;
    // Compared only when hits is true, as are the distance and the normal.
    const char* hitName;
    float distance;
    glm::vec3 normal;
};

TEST_F(PhysicsTest, RaysAgainstBoxesAndAnOrientedCapsule) {
    // A wall whose face is 0.649 ahead of the origin, one whose face is at 0.651 (both facing -z).
    Box({0, 0, 0.649f + 0.5f}, {1, 1, 1})->gameObject()->SetName("Near");
    Box({3, 0, 0.651f + 0.5f}, {1, 1, 1})->gameObject()->SetName("Far");
    // A trigger on layer 9 below x = 6, a solid one on layer 10 farther down.
    Box({6, -1.5f, 0}, {1, 1, 1}, 9, true)->gameObject()->SetName("Trigger");
    // The tops lie at y = -1 for the trigger and y = -4 for this box, so a ray starting at y = 0
    // travels 1 to the first, or 4 when the mask lets only layer 10 through.
    Box({6, -4.5f, 0}, {1, 1, 1}, 10)->gameObject()->SetName("Deep");
    // Three boxes in a row along +x from x = 10: the nearest answers.
    Box({16, 0, 0}, {1, 1, 1})->gameObject()->SetName("Third");
    // Created after the box at x = 16, so creation order cannot give the right answer by chance.
    // Its near face is at 11.5, which is 1.5 from the ray's start at x = 10.
    Box({12, 0, 0}, {1, 1, 1})->gameObject()->SetName("First");
    Box({14, 0, 0}, {1, 1, 1})->gameObject()->SetName("Second");
    // A capsule lying along world x (local y turned 90 degrees about z), radius 0.5, at (0, 0, -10).
    GameObject* capsuleObject = GameObject::Create("Capsule");
    capsuleObject->transform()->SetPosition({0, 0, -10});
    capsuleObject->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height includes both caps, so the capsule spans x from -2 to 2 and its straight part
    // from -1.5 to 1.5. The ray down at x = 1.2 meets the side at y = 0.5, and the ray from x = 5
    // meets the cap after 3.
    capsule->SetHeight(4.0f);
    // A ground slab diagonally below-ahead of (20, 1, 0).
    Box({20, -0.5f, 1}, {2, 1, 2})->gameObject()->SetName("Slab");

    // Two boxes in one place, the older one moved there last: the older one still answers.
    BoxCollider* twinB = Box({30, 5, 0}, {1, 1, 1});
    twinB->gameObject()->SetName("TwinB");
    Box({30, 0, 0}, {1, 1, 1})->gameObject()->SetName("TwinA");
    // Both tops are now at y = 0.5, 2.5 below the ray's start. Moving the older box last shows
    // that the tie is settled by creation and not by the latest change of place.
    twinB->transform()->SetPosition({30, 0, 0});

    const std::uint32_t all = Physics::AllLayers;
    // Distances are lengths in world units, whatever the length of the direction. The diagonal
    // from (20, 1, 0) reaches the slab's top at (20, 0, 1) after sqrt(2), about 1.414, so a limit
    // of 1.5 hits and 1.4 misses. The ray starting inside "First" has a limit of 1 because the
    // next box begins 1.5 ahead and would otherwise answer.
    const RayCase cases[] = {
        {"0.65 ray reaches a face at 0.649",
         {0, 0, 0},
         {0, 0, 1},
         0.65f,
         all,
         true,
         "Near",
         0.649f,
         {0, 0, -1}},
        {"0.65 ray misses a face at 0.651", {3, 0, 0}, {0, 0, 1}, 0.65f, all, false, "", 0, {}},
        {"a trigger is hit", {6, 0, 0}, {0, -1, 0}, 10.0f, all, true, "Trigger", 1.0f, {0, 1, 0}},
        {"the mask leaves the trigger out",
         {6, 0, 0},
         {0, -1, 0},
         10.0f,
         1u << 10,
         true,
         "Deep",
         4.0f,
         {0, 1, 0}},
        {"nothing in the mask", {6, 0, 0}, {0, -1, 0}, 10.0f, 1u << 11, false, "", 0, {}},
        {"the nearest of several", {10, 0, 0}, {1, 0, 0}, 100.0f, all, true, "First", 1.5f, {-1, 0, 0}},
        {"the capsule's side from above",
         {1.2f, 3, -10},
         {0, -1, 0},
         5.0f,
         all,
         true,
         "Capsule",
         2.5f,
         {0, 1, 0}},
        {"the capsule's end cap", {5, 0, -10}, {-1, 0, 0}, 5.0f, all, true, "Capsule", 3.0f, {1, 0, 0}},
        {"unnormalised forward - up: distance along the diagonal",
         {20, 1, 0},
         {0, -1, 1},
         1.5f,
         all,
         true,
         "Slab",
         std::sqrt(2.0f),
         glm::vec3(0, 1, 0)},
        {"the diagonal too short", {20, 1, 0}, {0, -1, 1}, 1.4f, all, false, "", 0, {}},
        {"a tie goes to the collider created first",
         {30, 3, 0},
         {0, -1, 0},
         5.0f,
         all,
         true,
         "TwinB",
         2.5f,
         {0, 1, 0}},
        {"a zero direction hits nothing", {0, 0, 0}, {0, 0, 0}, 10.0f, all, false, "", 0, {}},
        {"a ray starting inside a box ignores it", {12, 0, 0}, {1, 0, 0}, 1.0f, all, false, "", 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask);
        ASSERT_EQ(got, c.hits);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.hitName);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5);
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-5);
        // Only hits get this far, so the zero direction, which cannot be normalised, never reaches
        // this line.
        glm::vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expected), 0.0f, 1e-4);
        // These colliders have no rigidbody, so the hit names the collider's own transform. With a
        // body above the collider it names the body's.
        EXPECT_EQ(hit.transform, hit.collider->transform());
    }
}

TEST_F(PhysicsTest, AMirroredParentMirrorsTheHits) {
    // The same box, turned 30 degrees and placed at x = 2, under a plain and a mirrored parent.
    const glm::quat yaw = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    GameObject* plain = GameObject::Create("Plain");
    GameObject* mirrored = GameObject::Create("Mirrored");
    mirrored->transform()->SetLocalPosition({0, 10, 0});
    mirrored->transform()->SetLocalScale({-1, 1, 1});
    // Without the turn the box would look the same after mirroring, and a wrong handedness would
    // go unnoticed. The mirrored copy ends up at x = -2 and y = 10, high enough that neither pair
    // of rays meets the other box.
    Box({2, 0, 0}, {1, 1, 2}, 0, false, plain->transform(), yaw);
    Box({2, 0, 0}, {1, 1, 2}, 0, false, mirrored->transform(), yaw);

    // Turned by 30 degrees, the box reaches 0.5 * sin 30 + 1 * cos 30, about 1.12, to each side
    // along z, so each of these rays crosses it. The values are not symmetric about 0, so a
    // flipped turn changes the distances.
    for (float z : {-0.6f, -0.2f, 0.0f, 0.3f, 0.7f}) {
        SCOPED_TRACE(z);
        RaycastHit plainHit, mirrorHit;
        bool a = Physics::Raycast({-5, 0, z}, {1, 0, 0}, 20.0f, plainHit);
        // The mirror image of the first ray: start and direction are negated in x and raised by
        // 10. Distances and normal.z must therefore agree, while point.x and normal.x change sign.
        bool b = Physics::Raycast({5, 10, z}, {-1, 0, 0}, 20.0f, mirrorHit);
        ASSERT_EQ(a, b);
        if (!a) continue;
        EXPECT_NEAR(plainHit.distance, mirrorHit.distance, 1e-5);
        EXPECT_NEAR(plainHit.point.x, -mirrorHit.point.x, 1e-5);
        EXPECT_NEAR(plainHit.normal.x, -mirrorHit.normal.x, 1e-5);
        EXPECT_NEAR(plainHit.normal.z, mirrorHit.normal.z, 1e-5);
    }
    // Nothing is left on the unmirrored side of the mirrored parent.
    RaycastHit hit;
    // The ray ends at y = 5, so it passes the height of the mirrored box but cannot reach the
    // plain box at x = 2, whose top is at 0.5.
    EXPECT_FALSE(Physics::Raycast({2, 15, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_TRUE(Physics::Raycast({-2, 15, 0}, {0, -1, 0}, 10.0f, hit));
}

// No frame is run in this test, so each query must pick up the latest pose, size and active state
// by itself. The distances are the centre's z less half the depth: 5 - 0.5 = 4.5, then 3 - 0.5 =
// 2.5, then 3 - 1.5 = 1.5 once the box is 3 deep.
TEST_F(PhysicsTest, MovedDisabledAndDestroyedCollidersAreSeenAtOnce) {
    BoxCollider* box = Box({0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5);

    box->transform()->SetPosition({0, 0, 3});  // moved by code, no step between
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5);

    box->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5);

    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    Object::Destroy(box->gameObject());  // awaiting the end of the frame
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));

    // A far stage: the grid is walked to its end.
    Box({0, 0, 900}, {1, 1, 1});
    // The box awaiting destruction still lies on this ray at z = 3 and must not answer. Floats
    // near 900 are about 0.00006 apart, so the tolerance is wider than the 1e-5 used for near
    // hits.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, hit));
    EXPECT_NEAR(hit.distance, 899.5f, 1e-3);
}

TEST_F(PhysicsTest, ShapesThatAreNotFiniteStayOutAndACoincidentCableIsASphere) {
    LogCapture capture;
    GameObject* go = GameObject::Create("Cable");
    go->transform()->SetPosition({0, 0, 5});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(1.0f);
    capsule->SetHeight(0.0f);  // both ends at one point
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
    // A height of 0 leaves a sphere of radius 1 at z = 5, so its near side is 4 away.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5);

    // The bad height takes the capsule out of the queries and logs one error. A second query stays
    // silent, and a finite height brings the capsule back without adding it again.
    capsule->SetHeight(NAN);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
    EXPECT_EQ(capture.Count(LogType::Error, "not finite"), 1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
    EXPECT_EQ(capture.Count(LogType::Error, "not finite"), 1);  // said once
    capsule->SetHeight(2.0f);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));

    // A NaN ray or a NaN velocity never spreads into the world.
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}, 10.0f, hit));
    GameObject* bodyObject = GameObject::Create("Body");
    auto* body = bodyObject->AddComponent<Rigidbody>();
    body->velocity = {NAN, 0, 0};
    // Two steps are run so that an error repeated on every step would be counted twice.
    EngineLoop::RunFrames(2);
    EXPECT_TRUE(std::isfinite(body->position().x));
    EXPECT_EQ(capture.Count(LogType::Error, "velocity"), 1);
}

// --- bodies

struct BodyCase {
    const char* name;
    float mass, drag;
    bool gravity;
    glm::vec3 start;
    glm::vec3 force;
    ForceMode mode;
    RigidbodyConstraints constraints;
    glm::vec3 expected;  // velocity after one step of 0.02 s
};

TEST_F(PhysicsTest, BodiesTakeGravityDragAndForcesEachStep) {
    const float dt = 0.02f;
    // With a step of 0.02 s, gravity gives -0.1962, drag 2 turns 5 into 5 / 1.04, about 4.81, and
    // a force of 10 on mass 2 gives 0.1. An impulse of 4 on mass 2 gives 2, while a velocity
    // change of 4 stays 4.
    const BodyCase cases[] = {
        {"gravity",
         1,
         0,
         true,
         {0, 0, 0},
         {},
         ForceMode::Impulse,
         RigidbodyConstraints::None,
         {0, -9.81f * dt, 0}},
        {"drag divides",
         1,
         2,
         false,
         {5, 0, 0},
         {},
         ForceMode::Impulse,
         RigidbodyConstraints::None,
         {5 / (1 + 2 * dt), 0, 0}},
        {"impulse over the mass",
         2,
         0,
         false,
         {},
         {0, 4, 0},
         ForceMode::Impulse,
         RigidbodyConstraints::None,
         {0, 2, 0}},
        {"velocity change ignores the mass",
         2,
         0,
         false,
         {},
         {0, 4, 0},
         ForceMode::VelocityChange,
         RigidbodyConstraints::None,
         {0, 4, 0}},
        {"force over the step",
         2,
         0,
         false,
         {},
         {10, 0, 0},
         ForceMode::Force,
         RigidbodyConstraints::None,
         {10 / 2.0f * dt, 0, 0}},
        {"frozen height",
         1,
         0,
         true,
         {1, 1, 1},
         {},
         ForceMode::Impulse,
         RigidbodyConstraints::FreezePositionY,
         {1, 0, 1}},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Body");
        auto* body = go->AddComponent<Rigidbody>();
        body->mass = c.mass;
        body->drag = c.drag;
        body->useGravity = c.gravity;
        body->velocity = c.start;
        body->constraints = c.constraints;
        body->AddForce(c.force, c.mode);
        const glm::vec3 before = body->position();
        // Stepping the world directly gives exactly one step of dt, with no frame or component
        // callbacks around it.
        PhysicsWorld::Main().Step(dt);
        EXPECT_NEAR(body->velocity.x, c.expected.x, 1e-6);
        EXPECT_NEAR(body->velocity.y, c.expected.y, 1e-6);
        EXPECT_NEAR(body->velocity.z, c.expected.z, 1e-6);
        glm::vec3 moved = body->position() - before;
        // The body moves by the new velocity times dt, not the old one: under gravity it has
        // already dropped 0.1962 * 0.02, about 0.0039, after the first step.
        EXPECT_NEAR(glm::length(moved - c.expected * dt), 0.0f, 1e-6);
        // Removed at once, since no frame ends inside this loop and the body would otherwise take
        // part in the steps of later cases.
        Object::DestroyImmediate(go);
    }

    // A kinematic body goes where MovePosition puts it, and nowhere else.
    GameObject* go = GameObject::Create("Kinematic");
    auto* body = go->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->velocity = {1, 1, 1};
    body->MovePosition({3, 4, 5});
    // MovePosition only sets a target, which the next step carries out. The second step below
    // shows that the target is used once and that the velocity of a kinematic body does not move
    // it.
    EXPECT_EQ(body->position(), glm::vec3(0.0f));
    PhysicsWorld::Main().Step(dt);
    EXPECT_EQ(body->position(), glm::vec3(3, 4, 5));
    PhysicsWorld::Main().Step(dt);
    EXPECT_EQ(body->position(), glm::vec3(3, 4, 5));
}

struct RunResult {
    std::vector<glm::vec3> positions, velocities;
};

// A capsule (radius 0.3, height 1) dropped onto 20 flush boxes and driven along z for 10 s.
RunResult RunOverFlushBoxes(float speed, std::shared_ptr<SimulatedClockSource> clock) {
    // Each run builds its own world from an empty scene list and shuts it down at the end, so the
    // caller must not have the loop running.
    SceneManager::ClearSceneList();
    EngineLoop::Initialize(clock);
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Ground" + std::to_string(i));
        // Box i covers z from 5i to 5i + 5 with its top at y = 0, so the twenty boxes form a flat
        // strip from 0 to 100 with 19 inner seams.
        go->transform()->SetPosition({0.0f, -0.5f, 5.0f * static_cast<float>(i) + 2.5f});
        go->AddComponent<BoxCollider>()->SetSize({4.0f, 1.0f, 5.0f});
    }
    GameObject* runner = GameObject::Create("Runner");
    // At speed 8 the run covers about 80 in 10 s, so it goes from 1 to about 81, or from 99 back
    // to about 19, and stays on the strip both ways.
    runner->transform()->SetPosition({0.3f, 1.2f, speed > 0 ? 1.0f : 99.0f});
    auto* capsule = runner->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.0f);
    auto* body = runner->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
    auto* driver = runner->AddComponent<Driver>();
    driver->body = body;
    driver->speed = speed;
    // The 2000 frames are only a cap, so a run that stops stepping ends in a failed size check and
    // not in an endless loop.
    EngineLoop::RunFramesUntil([&] { return driver->steps >= 500; }, 2000);
    // Copied before the shutdown, because the driver belongs to the world that is about to go.
    RunResult result{driver->positions, driver->velocities};
    EngineLoop::Shutdown();
    return result;
}

TEST_F(PhysicsTest, ACapsuleCrossesFlushBoxesWithoutRisingAndTwoRunsMatch) {
    // The fixture has already started the loop, and each run below starts its own.
    EngineLoop::Shutdown();
    for (float speed : {8.0f, -8.0f}) {
        SCOPED_TRACE(speed);
        auto clock1 = std::make_shared<SimulatedClockSource>();
        clock1->SetFrameStepSeconds(0.02);
        RunResult first = RunOverFlushBoxes(speed, clock1);
        ASSERT_EQ(first.positions.size(), 500u);
        // Landed: the bottom of the capsule on the boxes' tops (y = 0), its centre at 0.5.
        std::size_t landed = 0;
        while (landed < first.positions.size() && std::abs(first.positions[landed].y - 0.5f) > 1e-5f)
            ++landed;
        // The bottom starts at 1.2 - 0.5 = 0.7 above the boxes, a fall of about 0.38 s or 19
        // steps, so 60 leaves ample room.
        ASSERT_LT(landed, 60u);
        for (std::size_t i = landed; i < first.positions.size(); ++i) {
            SCOPED_TRACE(i);
            // A contact with the hidden edge between two boxes would show up as an upward speed,
            // even if the height hardly changed.
            ASSERT_LE(first.velocities[i].y, 0.0f);
            ASSERT_NEAR(first.positions[i].y, 0.5f, 1e-5);
        }
        // Between 500 recorded positions lie 499 steps of 0.16, which makes 79.84.
        EXPECT_NEAR(std::abs(first.positions.back().z - first.positions.front().z), 8.0f * 499 * 0.02f, 0.5f);

        auto clock2 = std::make_shared<SimulatedClockSource>();
        clock2->SetFrameStepSeconds(0.02);
        RunResult second = RunOverFlushBoxes(speed, clock2);
        ASSERT_EQ(second.positions.size(), first.positions.size());
        for (std::size_t i = 0; i < first.positions.size(); ++i) {
            // Compared exactly and without a tolerance, because the same input must give the same
            // floats on every step.
            ASSERT_EQ(first.positions[i], second.positions[i]) << "step " << i;
            ASSERT_EQ(first.velocities[i], second.velocities[i]) << "step " << i;
        }
    }
    // Starts the loop again on the fixture's clock, so that the teardown finds it running.
    EngineLoop::Initialize(clock);
}

// --- events

TEST_F(PhysicsTest, TriggerEnterAndExitComeOncePerCrossing) {
    // A body flying through a trigger along z.
    GameObject* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition({0, 0, 2});
    auto* gateBox = gate->AddComponent<BoxCollider>();
    gateBox->isTrigger = true;
    auto* gateLog = gate->AddComponent<PhysicsRecorder>();

    GameObject* runner = GameObject::Create("Runner");
    auto* sphere = runner->AddComponent<CapsuleCollider>();
    sphere->SetRadius(0.25f);
    sphere->SetHeight(0.5f);
    auto* body = runner->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0, 0, 5};
    auto* runnerLog = runner->AddComponent<PhysicsRecorder>();
    // The sphere moves 0.1 per step and is 0.5 long, so it overlaps the gate for several steps,
    // yet each side hears one enter and one exit.
    EngineLoop::RunFrames(60);  // 1.2 s: from z 0 to 6, through the gate
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"TriggerEnter:Gate", "TriggerExit:Gate"}));
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"TriggerEnter:Runner", "TriggerExit:Runner"}));

    // A trigger moved by code onto the resting body, then away.
    body->velocity = {0, 0, 0};
    runnerLog->events.clear();
    gateLog->events.clear();
    gate->transform()->SetPosition(body->position());
    EngineLoop::RunFrames(3);
    gate->transform()->SetPosition({50, 0, 0});
    EngineLoop::RunFrames(3);
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"TriggerEnter:Gate", "TriggerExit:Gate"}));

    // A trigger deactivated while overlapping sends its exit once, and nothing more.
    runnerLog->events.clear();
    gate->transform()->SetPosition(body->position());
    EngineLoop::RunFrames(3);
    // The gate has not moved and the body still rests inside it, so the exit can only come from
    // the deactivation.
    gate->SetActive(false);
    EngineLoop::RunFrames(3);
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"TriggerEnter:Gate", "TriggerExit:Gate"}));

    // So does one destroyed while overlapping.
    runnerLog->events.clear();
    // Turning the gate on again in the same place counts as a new overlap, which gives the enter
    // that the exit after Destroy is paired with.
    gate->SetActive(true);
    EngineLoop::RunFrames(3);
    Object::Destroy(gate);
    EngineLoop::RunFrames(3);
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"TriggerEnter:Gate", "TriggerExit:Gate"}));
}

TEST_F(PhysicsTest, IgnoredLayersNeitherPushNorReportButRaysStillSeeThem) {
    Physics::IgnoreLayerCollision(9, 10);
    // Asked with the layers swapped, because ignoring a pair holds in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    BoxCollider* floor = Box({0, -0.5f, 0}, {10, 1, 10}, 9);
    BoxCollider* trigger = Box({0, 0.5f, 0}, {1, 1, 1}, 9, true);
    auto* floorLog = floor->gameObject()->AddComponent<PhysicsRecorder>();
    auto* triggerLog = trigger->gameObject()->AddComponent<PhysicsRecorder>();
    GameObject* runner = GameObject::Create("Runner");
    runner->SetLayer(10);
    runner->transform()->SetPosition({0, 1, 0});
    runner->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
    runner->AddComponent<Rigidbody>();
    EngineLoop::RunFrames(30);
    // In 30 steps the body falls about 1.8, from y = 1 to about -0.8. With the layers colliding it
    // would have stayed on the floor's top at y = 0.
    EXPECT_LT(runner->transform()->position().y, -0.5f);  // fell through the floor
    EXPECT_TRUE(floorLog->events.empty());
    EXPECT_TRUE(triggerLog->events.empty());
    // The ray looks only at its own mask and not at the ignored pairs.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 1u << 9));
}

TEST_F(PhysicsTest, CollisionEnterAndExitComeToBothObjects) {
    BoxCollider* floor = Box({0, -0.5f, 0}, {10, 1, 10});
    floor->gameObject()->SetName("Floor");
    auto* floorLog = floor->gameObject()->AddComponent<PhysicsRecorder>();
    GameObject* runner = GameObject::Create("Runner");
    runner->transform()->SetPosition({0, 1, 0});
    // The collider on a child: the body's object hears of it too.
    GameObject* shape = GameObject::Create("Shape");
    shape->transform()->SetParent(runner->transform(), false);
    shape->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
    auto* shapeLog = shape->AddComponent<PhysicsRecorder>();
    auto* body = runner->AddComponent<Rigidbody>();
    auto* runnerLog = runner->AddComponent<PhysicsRecorder>();
    EngineLoop::RunFrames(60);
    EXPECT_NEAR(runner->transform()->position().y, 1.0f, 1e-5);  // resting: centre 1 above the floor
    // The floor is told of the object that holds the collider, Shape, and not of the body's
    // object. Sixty steps of lasting contact still give a single enter.
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"CollisionEnter:Shape"}));
    EXPECT_EQ(shapeLog->events, (std::vector<std::string>{"CollisionEnter:Floor"}));
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"CollisionEnter:Floor"}));
    body->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    // After 0.2 s at a starting speed of 8 the body is about 1.4 up and still rising, so no second
    // enter can follow the exit.
    EngineLoop::RunFrames(10);
    EXPECT_EQ(runnerLog->events, (std::vector<std::string>{"CollisionEnter:Floor", "CollisionExit:Floor"}));
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"CollisionEnter:Shape", "CollisionExit:Shape"}));
}

TEST_F(PhysicsTest, AKinematicPlatformLiftsADynamicBodyAndRaysNameTheBody) {
    GameObject* lift = GameObject::Create("Lift");
    lift->transform()->SetPosition({0, -0.5f, 0});
    lift->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    auto* platform = lift->AddComponent<Rigidbody>();
    platform->isKinematic = true;

    GameObject* rider = GameObject::Create("Rider");
    rider->transform()->SetPosition({0, 0.5f, 0});
    GameObject* shape = GameObject::Create("Shape");
    shape->transform()->SetParent(rider->transform(), false);
    auto* sphere = shape->AddComponent<CapsuleCollider>();
    sphere->SetRadius(0.5f);
    // With a height of 0 the shape is a sphere of radius 0.5, so at y = 0.5 it just touches the
    // platform's top at y = 0.
    sphere->SetHeight(0.0f);
    rider->AddComponent<Rigidbody>();
    auto* riderLog = rider->AddComponent<PhysicsRecorder>();

    EngineLoop::RunFrames(10);
    EXPECT_NEAR(rider->transform()->position().y, 0.5f, 1e-5);
    for (int i = 1; i <= 20; ++i) {
        // Raises the target by 0.05 for each step, so 20 steps lift the platform by 1, from -0.5
        // to 0.5. The rider has to gain the same height.
        platform->MovePosition({0, -0.5f + 0.05f * static_cast<float>(i), 0});
        EngineLoop::RunFrames(1);
    }
    EXPECT_NEAR(lift->transform()->position().y, 0.5f, 1e-5);
    EXPECT_NEAR(rider->transform()->position().y, 1.5f, 1e-4);  // carried up on the top face
    // One enter and no exit shows that the rider never lost contact on the way up.
    EXPECT_EQ(riderLog->events, (std::vector<std::string>{"CollisionEnter:Lift"}));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_EQ(hit.transform, rider->transform());  // the body's transform, not the child's
}

TEST_F(PhysicsTest, TheLayerConfigurationNamesLayersAndSetsTheMatrix) {
    TypeRegistry registry;
    LayerSettings::RegisterType(registry);
    // The content root and the resource cache are shared state, so the root is saved here and both
    // are put back at the end for the tests that follow.
    const auto savedRoot = Resources::ContentRoot();
    Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    Resources::ClearCache();
    auto settings = Resources::Load<LayerSettings>(LayerSettings::ResourcePath, registry);
    ASSERT_TRUE(settings);
    settings->Apply();
    EXPECT_EQ(LayerMask::LayerToName(8), "Renderer3D");
    EXPECT_EQ(LayerMask::LayerToName(12), "Slide");
    EXPECT_EQ(LayerMask::LayerToName(18), "Glass");
    for (const char* name : {"Ground", "RunnerBody", "RunnerTrigger", "Vault", "Zipline", "Finish"})
        EXPECT_GE(LayerMask::NameToLayer(name), 0) << name;
    const int body = LayerMask::NameToLayer("RunnerBody");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(body, body));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(body, LayerMask::NameToLayer("Ground")));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("RunnerTrigger"), 18));

    LogCapture capture;
    LayerSettings broken;
    broken.layers.push_back({9, "Ground"});
    // The second name matches no layer, so Apply must report the pair by that name, once.
    broken.ignoredCollisions.push_back({"Ground", "NoSuchLayer"});
    broken.Apply();
    EXPECT_EQ(capture.Count(LogType::Error, "NoSuchLayer"), 1);
    // The names set by Apply outlive this test unless they are reset here, while SetUp already
    // resets the collision pairs.
    LayerMask::ResetNames();
    Resources::ClearCache();
    Resources::SetContentRoot(savedRoot);
}

}  // namespace
