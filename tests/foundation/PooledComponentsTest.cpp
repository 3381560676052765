/*
 * Checks the contract between a pooled component and its pool with a small working pool of coins.
 * Spawn creates a coin or wakes a spare one, ReturnMe on the coin leads back to the pool's Return,
 * and each pooling moment adds a line to a shared log whose order the tests compare. Further tests
 * cover coins whose pool is absent or already destroyed, and the way such types are registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/FoundationTypes.h"
#include "foundation/pooling/AObjectPool.h"
#include "foundation/pooling/APoolableComponent.h"
#include "tests/engine/EngineFixture.h"

using namespace Zarvex::Pooling;

namespace {

// A pickup that notes each pooling moment.
class Coin : public APoolableComponent {
public:
    // Must be set before the first pooling moment, as the three overrides write through it without
    // a null check.
    std::vector<std::string>* log = nullptr;
    void OnCreated() override { log->push_back(gameObject()->name() + ":created"); }
    void OnSpawned() override { log->push_back(gameObject()->name() + ":spawned"); }
    void OnReturned() override { log->push_back(gameObject()->name() + ":returned"); }
};

// The smallest real pool: spare coins sleep on inactive objects and the last returned goes out first.
class CoinPool : public AObjectPool {
public:
    // Keeps a reference, so the log has to outlive the pool.
    explicit CoinPool(std::vector<std::string>& log) : _log(log) {}

    Coin* Spawn() {
        Coin* coin = nullptr;
        if (_spare.empty()) {
            auto* go = Engine::GameObject::Create("coin" + std::to_string(++_made));
            coin = go->AddComponent<Coin>();
            // The log and the pool are set before OnCreated, which already writes to the log.
            // OnCreated runs once in a coin's life, OnSpawned on each way out.
            coin->log = &_log;
            coin->SetPool(this);
            coin->OnCreated();
        } else {
            coin = _spare.back().Get();
            _spare.pop_back();
            coin->gameObject()->SetActive(true);
        }
        coin->OnSpawned();
        return coin;
    }
    void Return(APoolableComponent* objectInstance) override {
        // The object is put to sleep before the coin is told, so OnReturned runs on an inactive
        // object.
        objectInstance->gameObject()->SetActive(false);
        objectInstance->OnReturned();
        // The cast relies on this pool handing out nothing but Coins.
        _spare.emplace_back(static_cast<Coin*>(objectInstance));
    }

private:
    std::vector<std::string>& _log;
    std::vector<Engine::Ref<Coin>> _spare;
    // Numbers the coins made, from coin1; a reused coin keeps its name, which lets the log show
    // reuse.
    int _made = 0;
};

class PooledComponentsTest : public EngineFixture {};

TEST_F(PooledComponentsTest, APoolMakesSpawnsAndTakesBackItsComponents) {
    CoinPool pool(log);
    Coin* a = pool.Spawn();
    Coin* b = pool.Spawn();
    EXPECT_EQ(a->Pool(), &pool);
    EXPECT_TRUE(a->ReturnMe());
    EXPECT_TRUE(b->ReturnMe());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.Spawn(), b);  // the last one back goes out first
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"coin1:created", "coin1:spawned", "coin2:created",
                                             "coin2:spawned", "coin1:returned", "coin2:returned",
                                             "coin2:spawned", "coin1:spawned"}));
}

TEST_F(PooledComponentsTest, ReturningWithoutALivePoolIsAnErrorLineNotACrash) {
    Engine::LogCapture capture;
    // No pool and no log are set here. The null log does no harm because ReturnMe fails before
    // OnReturned would be reached.
    Coin* orphan = Engine::GameObject::Create("orphan")->AddComponent<Coin>();
    EXPECT_FALSE(orphan->ReturnMe());

    Coin* outlived = nullptr;
    {
        CoinPool pool(log);
        outlived = pool.Spawn();
    }
    // The coin belongs to its game object, not to the pool, so it is still alive here, and its
    // link to the destroyed pool reads as null.
    EXPECT_EQ(outlived->Pool(), nullptr);
    EXPECT_FALSE(outlived->ReturnMe());
    // The pool's Return did not run, so nothing put the object to sleep.
    EXPECT_TRUE(outlived->gameObject()->activeSelf());
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "'orphan' has no pool to return to"), 1);
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "'coin1' has no pool to return to"), 1);
}

TEST(PooledComponentTypes, ConcretePooledComponentsRegisterOverTheAbstractPair) {
    // A registry of its own keeps the test types out of the shared one.
    Engine::TypeRegistry registry;
    Zarvex::RegisterFoundationTypes(registry);
    registry.Class<Coin>("Tests.Coin").Base<APoolableComponent>();
    const Engine::TypeInfo* base = registry.Find("Zarvex.Pooling.APoolableComponent");
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->IsAbstract());
    EXPECT_TRUE(registry.Of<Coin>()->IsComponent());
    EXPECT_EQ(registry.DerivedFrom(*base), (std::vector<const Engine::TypeInfo*>{registry.Of<Coin>()}));
    ASSERT_NE(registry.Find("Zarvex.Pooling.AObjectPool"), nullptr);
    EXPECT_FALSE(registry.Find("Zarvex.Pooling.AObjectPool")->CanCreate());
}

}  // namespace
