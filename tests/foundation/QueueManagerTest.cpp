// Queued processing on the engine loop: one item per frame after the first.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/LogCapture.h"
#include "engine/core/MainThread.h"
#include "foundation/batching/TriggeredQueueManager.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Zarvex::Batching::QueueManager;
using Zarvex::Batching::TriggeredQueueManager;

class QueueManagerTest : public EngineFixture {
protected:
    std::vector<int> done;
    // The returned action captures the fixture, so a queue using it must not outlive the test; the
    // queues here are locals of the test bodies.
    std::function<void(int)> Record() {
        return [this](int item) { done.push_back(item); };
    }
};

TEST_F(QueueManagerTest, AnUnlockSpreadsABurstOverThreeFrames) {
    TriggeredQueueManager<int> queue(Record(), true);
    for (int i = 1; i <= 3; ++i) queue.AddToQueue(i);
    EXPECT_TRUE(done.empty()) << "locked: items wait";
    // Unlocking handles the first item within the call itself, and each frame then takes one more.
    EXPECT_TRUE(queue.TryUnlockQueue());
    EXPECT_EQ(done, (std::vector<int>{1}));
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
    // The third item was handled in the frame before; one further frame lets the pass find the
    // queue empty and end.
    Engine::EngineLoop::RunFrame();
    EXPECT_FALSE(queue.IsProcessing());
}

TEST_F(QueueManagerTest, RelockingStopsAfterTheCurrentItemAndTheNextUnlockGoesOnInOrder) {
    TriggeredQueueManager<int> queue(Record(), true);
    for (int i = 1; i <= 3; ++i) queue.AddToQueue(i);
    queue.TryUnlockQueue();
    // Item 1 was already handled by the unlock, so the lock holds back items 2 and 3, however many
    // frames run.
    queue.ReLockQueue();
    Engine::EngineLoop::RunFrames(3);
    EXPECT_EQ(done, (std::vector<int>{1}));
    EXPECT_EQ(queue.Count(), 2u);
    queue.TryUnlockQueue();
    Engine::EngineLoop::RunFrames(3);
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
}

TEST_F(QueueManagerTest, WithoutAnActionTheQueueStaysLocked) {
    // The flag asks for an unlocked start, but without an action there is nothing to run, so the
    // queue is locked all the same.
    TriggeredQueueManager<int> queue(nullptr, false);
    EXPECT_TRUE(queue.IsLocked());
    queue.AddToQueue(1);
    EXPECT_FALSE(queue.TryUnlockQueue());
    EXPECT_TRUE(queue.IsLocked());
    queue.SetProcessItemFunction(Record());
    // Item 1 was kept through the refused unlock and is handled as soon as an action exists.
    EXPECT_TRUE(queue.TryUnlockQueue());
    EXPECT_EQ(done, (std::vector<int>{1}));
}

TEST_F(QueueManagerTest, ItemsAddedDuringAPassJoinIt) {
    QueueManager<int> queue(Record());
    // An unlocked, idle queue handles an added item during the call, which is why the second one
    // has to wait for a frame.
    queue.AddToQueue(1);
    queue.AddToQueue(2);
    EXPECT_EQ(done, (std::vector<int>{1})) << "the second item joins the running pass";
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
}

TEST_F(QueueManagerTest, AThrowingActionLosesOnlyItsItem) {
    Engine::LogCapture logs;
    QueueManager<int> queue([this](int item) {
        if (item == 2) throw std::runtime_error("bad item");
        done.push_back(item);
    });
    for (int i = 1; i <= 3; ++i) queue.AddToQueue(i);
    // More frames than items, so the pass is over before item 4 is added and that item is handled
    // at once.
    Engine::EngineLoop::RunFrames(4);
    EXPECT_EQ(done, (std::vector<int>{1, 3}));
    EXPECT_EQ(logs.Count(Engine::LogType::Exception, "bad item"), 1);
    queue.AddToQueue(4);
    EXPECT_EQ(done, (std::vector<int>{1, 3, 4})) << "the queue still works";
}

TEST_F(QueueManagerTest, ItemsFromAWorkerAreProcessedOnTheMainThread) {
    std::thread::id mainId = std::this_thread::get_id(), ranOn;
    QueueManager<int> queue([&](int item) {
        ranOn = std::this_thread::get_id();
        done.push_back(item);
    });
    std::thread worker([&] { queue.AddToQueue(7); });
    // Joining first means the item is surely queued and no other thread touches the list when it
    // is read.
    worker.join();
    EXPECT_TRUE(done.empty());
    // The frame is what carries the worker's item over to the main thread.
    Engine::EngineLoop::RunFrame();
    EXPECT_EQ(done, (std::vector<int>{7}));
    EXPECT_EQ(ranOn, mainId);
}

}  // namespace
