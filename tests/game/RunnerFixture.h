/*
 * Gives tests a small sandbox in which a runner can be tried without the race scene or its roster.
 * A test places boxes, builds a runner, usually attaches a driver that calls its update methods,
 * starts it and steps the engine by whole frames. The probe class opens the runner's inner state,
 * both for wiring its parts here and for checking them in tests. Layers and masks must agree with
 * the shipped layer configuration, because the runner finds ground, obstacles, ziplines and glass
 * through them.
 */
#pragma once
// A physics world on the simulated clock with one fixed step per frame, the shipped layer
// configuration, and helpers that build static boxes and runners in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Template.h"
#include "game/GameTypes.h"
#include "game/runner/PlayerBehaviour.h"
#include "tests/foundation/LogTranscript.h"

namespace Tests {

// The runner with its state in reach of the tests.
class RunnerProbe : public Game::PlayerBehaviour {
public:
    using PlayerBehaviour::_animator;
    using PlayerBehaviour::_breakingGlassGO;
    using PlayerBehaviour::_coefBoost;
    using PlayerBehaviour::_currentMousePosition;
    using PlayerBehaviour::_currentSpeed;
    using PlayerBehaviour::_currentState;
    using PlayerBehaviour::_currentTyrolienneVectors;
    using PlayerBehaviour::_glassLayer;
    using PlayerBehaviour::_goingToTyrolienne;
    using PlayerBehaviour::_groundLayer;
    using PlayerBehaviour::_initPos;
    using PlayerBehaviour::_initSpeed;
    using PlayerBehaviour::_isDead;
    using PlayerBehaviour::_isGoingForward;
    using PlayerBehaviour::_isPlayer;
    using PlayerBehaviour::_jumpForce;
    using PlayerBehaviour::_jumpOverLayer;
    using PlayerBehaviour::_jumpVector;
    using PlayerBehaviour::_lastBoost;
    using PlayerBehaviour::_lastGlass;
    using PlayerBehaviour::_lastPlatform;
    using PlayerBehaviour::_launchingAttack;
    using PlayerBehaviour::_maxSpeed;
    using PlayerBehaviour::_mouseDownPosition;
    using PlayerBehaviour::_movementMousePosition;
    using PlayerBehaviour::_nearestPointToTyrolienne;
    using PlayerBehaviour::_onTyrolienne;
    using PlayerBehaviour::_particleSystems;
    using PlayerBehaviour::_particleSystemWin;
    using PlayerBehaviour::_playerVisual;
    using PlayerBehaviour::_rigidbody;
    using PlayerBehaviour::_stopMoving;
    using PlayerBehaviour::_tookTyrolienne;
    using PlayerBehaviour::_transform;
    using PlayerBehaviour::_tyrolienneLayer;
    using PlayerBehaviour::_winning;
    using PlayerBehaviour::_xMax;
    using PlayerBehaviour::_xMin;
    using PlayerBehaviour::_yToDie;
};

// Plays the roster's part for one runner: input every frame, motion every physics step.
class RunnerDriver : public Engine::Component {
public:
    // A checked reference, so the driver goes quiet once the runner is destroyed.
    Engine::Ref<Game::PlayerBehaviour> runner;
    // Set to false to stop the per-frame update while physics motion carries on, for instance when
    // a test sets the state by hand.
    bool driveInput = true;
    void Update() override {
        if (runner && driveInput) runner->UpdatePlayer();
    }
    void FixedUpdate() override {
        if (runner) runner->FixedUpdatePlayer();
    }
};

// These are layer indices, not masks. A mask takes the bit at that index, so GroundLayer 9 becomes
// 1u << 9 = 512.
inline constexpr int GroundLayer = 9;
inline constexpr int RunnerBodyLayer = 10;
inline constexpr int RunnerTriggerLayer = 11;
inline constexpr int SlideLayer = 12;
inline constexpr int VaultLayer = 13;
inline constexpr int ZiplineLayer = 14;
inline constexpr int GlassLayer = 18;

class RunnerWorld : public ::testing::Test {
protected:
    // Global registries, caches and the scene list are reset before the engine starts, so nothing
    // carries over from an earlier test. Layer settings and gravity are applied once the engine is
    // initialized and before the sandbox holds any bodies.
    void SetUp() override {
        auto& registry = Engine::TypeRegistry::Main();
        Engine::RegisterEngineComponentTypes(registry);
        Game::RegisterGameTypes(registry);
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        Engine::Resources::ClearCache();
        Engine::Template::ClearCache();
        Engine::SceneManager::ClearSceneList();
        clock = std::make_shared<Engine::SimulatedClockSource>();
        clock->SetFrameStepSeconds(0.02);  // one physics step per frame
        Engine::EngineLoop::Initialize(clock);
        ASSERT_TRUE(Engine::LayerSettings::ApplyFromResources());
        Engine::PhysicsWorld::Main().SetGravity({0.0f, -9.81f, 0.0f});
        // A fixed seed makes random draws repeat from run to run; a test that wants other draws
        // seeds again itself.
        Engine::Random::InitState(7);
        scene = &Engine::SceneManager::CreateScene("Sandbox");
        log.Take();
    }
    // Time scale and fixed step are global and a test may have changed them, so both are restored
    // before the engine goes down.
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        Engine::Time::SetFixedDeltaTime(0.02f);
        Engine::EngineLoop::Shutdown();
        Engine::Template::ClearCache();
    }

    // A static box on `layer`, given by its centre and size.
    Engine::GameObject* Box(const std::string& name, glm::vec3 center, glm::vec3 size,
                            int layer = GroundLayer, bool trigger = false) {
        // The object joins the sandbox scene without a Rigidbody, which is what keeps it static.
        Engine::GameObject* go = Engine::GameObject::Create(name, scene);
        go->SetLayer(layer);
        go->transform()->SetPosition(center);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->isTrigger = trigger;
        return go;
    }
    // Ground whose top is at `top`, from z0 to z1, 6 wide.
    Engine::GameObject* Ground(const std::string& name, float z0, float z1, float top = 0.0f) {
        // The box is 1 thick and placed by its centre, hence the half unit below the top. With z0
        // = 0, z1 = 20 and top = 2 the centre is (0, 1.5, 10) and the length 20. z1 must be
        // greater than z0.
        return Box(name, {0.0f, top - 0.5f, (z0 + z1) * 0.5f}, {6.0f, 1.0f, z1 - z0});
    }
    // The position is set after parenting and is a world position, so passing the runner's start
    // puts the child exactly on the runner's pivot, not at twice the offset.
    static Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name,
                                     glm::vec3 position) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent->scene());
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition(position);
        return go;
    }

    // A runner built in code as the runner template builds it: a body capsule whose pivot sits
    // 0.6 above its bottom, a trigger capsule, a visual root, nine effects and the break effect.
    RunnerProbe* Runner(glm::vec3 start, const std::string& name = "Runner") {
        // Only parts and masks are wired here. The runner does not move by itself: it still needs
        // Start, and a driver or direct calls to its update methods.
        Engine::GameObject* go = Engine::GameObject::Create(name, scene);
        go->SetLayer(RunnerBodyLayer);
        go->transform()->SetPosition(start);
        auto* body = go->AddComponent<Engine::Rigidbody>();
        // Without this, contacts could tip the capsule over; it has to stay upright while the
        // runner moves.
        body->constraints = Engine::RigidbodyConstraints::FreezeRotation;
        body->drag = 0.1f;
        auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
        // The capsule reaches from 0.3 - 0.9 = -0.6 to 0.3 + 0.9 = 1.2 around the pivot, so a
        // runner started at y = 0.6 stands exactly on ground whose top is 0.
        capsule->SetCenter({0.0f, 0.3f, 0.0f});
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        Engine::GameObject* trigger = Child(go, "Trigger", start);
        trigger->SetLayer(RunnerTriggerLayer);
        auto* sensor = trigger->AddComponent<Engine::CapsuleCollider>();
        // Slightly larger than the body, 0.05 wider all round and 0.05 longer at each end, so it
        // overlaps things the solid capsule merely touches. Its own layer lets collisions be set
        // apart from the body's.
        sensor->SetCenter({0.0f, 0.3f, 0.0f});
        sensor->SetRadius(0.35f);
        sensor->SetHeight(1.9f);
        sensor->isTrigger = true;
        Engine::GameObject* visual = Child(go, "Visual", start);

        auto* runner = go->AddComponent<RunnerProbe>();
        runner->_transform = go->transform();
        runner->_rigidbody = body;
        runner->_playerVisual = visual->transform();
        // Queries with these masks cannot return the runner's own capsules, which are on layers 10
        // and 11.
        runner->_groundLayer = 1u << GroundLayer;
        // Two kinds of obstacle share one mask: bits 12 and 13, 4096 + 8192 = 12288.
        runner->_jumpOverLayer = (1u << SlideLayer) | (1u << VaultLayer);
        runner->_tyrolienneLayer = 1u << ZiplineLayer;
        runner->_glassLayer = 1u << GlassLayer;
        runner->_jumpVector = {0.0f, 1.0f, 0.0f};
        Engine::GameObject* effects = Child(go, "Effects", start);
        for (int i = 0; i < 9; ++i) {
            auto* effect =
                Child(effects, "Effect" + std::to_string(i), start)->AddComponent<Engine::ParticleEffect>();
            // Effects start silent, so one found playing was started by the runner's code.
            effect->playOnAwake = false;
            effect->Stop();
            runner->_particleSystems.emplace_back(effect);
        }
        auto* win = Child(go, "WinEffect", start)->AddComponent<Engine::ParticleEffect>();
        win->playOnAwake = false;
        win->Stop();
        runner->_particleSystemWin = win;
        Engine::GameObject* glass = Child(go, "GlassBreak", start);
        glass->AddComponent<Engine::ParticleEffect>();
        runner->_breakingGlassGO = glass;
        return runner;
    }
    // The driver sits on the runner's own object and is destroyed with it. Keep the returned
    // pointer to switch input off later. Attach just one per runner, or its updates run twice a
    // frame.
    RunnerDriver* Drive(Game::PlayerBehaviour* runner) {
        auto* driver = runner->gameObject()->AddComponent<RunnerDriver>();
        driver->runner = runner;
        return driver;
    }
    // Init at its position and Play.
    static void Start(Game::PlayerBehaviour* runner) {
        // The current position becomes the starting point, so move the runner before calling this.
        // Init comes first because Play relies on the state it sets up.
        runner->Init(runner->transform()->position(), false);
        runner->Play();
    }
    // A frame is 0.02 simulated seconds, so Step(50) advances one second however long it really
    // takes.
    static void Step(int frames = 1) { Engine::EngineLoop::RunFrames(frames); }

    std::shared_ptr<Engine::SimulatedClockSource> clock;
    // Owned by the scene manager and set again by each SetUp; not to be used after TearDown.
    Engine::Scene* scene = nullptr;
    TestSupport::LogTranscript log;
};

}  // namespace Tests
