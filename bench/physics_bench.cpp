// The race's physics load: runners casting their rays and one world step with 11 runners, on
// a stage of 300 colliders and on one ten times as long, so the cost's growth with the stage
// shows (the aim: flat, and a step within 50 microseconds).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace Engine;

// The start positions depend on this number: one unit apart, 11 runners fill x from -5 to 5.
constexpr int kRunners = 11;

// A track along z: ground slabs with walls and obstacles beside and on them, `colliders` boxes
// in all, and the runners on the first slab.
struct Stage {
    std::vector<Rigidbody*> runners;

    explicit Stage(int colliders) {
        SceneManager::ClearSceneList();
        EngineLoop::Initialize(std::make_shared<SimulatedClockSource>());
        for (int i = 0; i < colliders; ++i) {
            // Whole-number division puts three boxes in each section of 6 units: part 7 is in
            // section 2, at z = 12. So 300 colliders make a track of 600 units and 3,000 one of
            // 6,000.
            const float z = static_cast<float>(i / 3) * 6.0f;
            GameObject* go = GameObject::Create("Part");
            auto* box = go->AddComponent<BoxCollider>();
            switch (i % 3) {
                case 0:  // ground
                    // The slab is 1 high with its centre at -0.5, so its top lies at y = 0, and
                    // its length of 6 meets the next slab without a gap.
                    go->transform()->SetPosition({0.0f, -0.5f, z + 3.0f});
                    box->SetSize({12.0f, 1.0f, 6.0f});
                    break;
                case 1:  // a wall on the side
                    // Spans x from 6 to 7, starting where the 12 wide slab ends.
                    go->transform()->SetPosition({6.5f, 2.0f, z + 3.0f});
                    box->SetSize({1.0f, 4.0f, 6.0f});
                    break;
                default:  // an obstacle to vault
                    go->transform()->SetPosition({-3.0f, 0.5f, z + 4.0f});
                    box->SetSize({2.0f, 1.0f, 0.5f});
                    break;
            }
        }
        for (int r = 0; r < kRunners; ++r) {
            GameObject* go = GameObject::Create("Runner");
            // Keeps the runner's own capsule out of the rays, which look at layer 0 only.
            go->SetLayer(10);
            go->transform()->SetPosition({-5.0f + static_cast<float>(r), 0.5f, 1.0f});
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.0f);
            GameObject* trigger = GameObject::Create("Trigger");
            trigger->transform()->SetParent(go->transform(), false);
            auto* sense = trigger->AddComponent<CapsuleCollider>();
            sense->isTrigger = true;
            sense->SetRadius(0.4f);
            sense->SetHeight(1.2f);
            auto* body = go->AddComponent<Rigidbody>();
            // Keeps contacts from tipping the capsule over.
            body->constraints = RigidbodyConstraints::FreezeRotation;
            runners.push_back(body);
        }
        // Runner capsules pass through one another, so they add no contacts among themselves.
        Physics::IgnoreLayerCollision(10, 10);
    }
    ~Stage() { EngineLoop::Shutdown(); }

    // Puts the runners back where the constructor placed them, so the two formulas must agree.
    // Velocities are left as they are.
    void Restart() {
        for (int r = 0; r < kRunners; ++r)
            runners[r]->SetPosition({-5.0f + static_cast<float>(r), 0.5f, 1.0f});
    }
};

void BM_RunnerRays(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    const std::uint32_t ground = 1u << 0;
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        // No physics step runs here, so the runners stay put and each iteration casts the same 66
        // rays.
        for (Rigidbody* runner : stage.runners) {
            glm::vec3 p = runner->position();
            // The runner at x = -3 has the first obstacle's front face, at z = 3.75, 2.75 ahead of
            // it, within reach of this ray and of the lower one.
            hits += Physics::Raycast(p, {0, 0, 1}, 6.5f, hit, ground);
            hits += Physics::Raycast(p, {0, -1, 1}, 1.0f, hit, ground);
            hits += Physics::Raycast(p, {1, 0, 0}, 1.0f, hit, ground);
            hits += Physics::Raycast(p, {-1, 0, 0}, 1.0f, hit, ground);
            hits += Physics::Raycast(p - glm::vec3(0, 0.3f, 0), {0, 0, 1}, 5.7f, hit, ground);
            // From y = 0.5 the ray reaches down to -0.15, just past the slab's top at 0.
            hits += Physics::Raycast(p, {0, -1, 0}, 0.65f, hit, ground);
        }
    }
    // Uses the sum, so the compiler cannot drop the casts.
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRunners * 6);
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRunners * 6),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunnerRays)->Arg(300)->Arg(3000);

void BM_StepWithElevenRunners(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    int steps = 0;
    for (auto _ : state) {
        // Forward speed is set again before each step, so contacts cannot slow the runners for
        // good. The vertical part is kept, so gravity still builds up.
        for (Rigidbody* runner : stage.runners) runner->velocity = {0.0f, runner->velocity.y, 8.0f};
        PhysicsWorld::Main().Step(0.02f);
        // In 200 steps of 0.02 seconds at speed 8 a runner covers about 32 units, so it goes back
        // to the start long before the end of even the 600 unit track.
        if (++steps % 200 == 0) stage.Restart();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWithElevenRunners)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
