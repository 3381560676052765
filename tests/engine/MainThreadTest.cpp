/*
 * Checks the queue that carries actions to the main thread: posted actions wait until
 * DrainMainThreadQueue runs them in posting order and returns how many it took, including one that
 * throws.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"

TEST(MainThread, PostedActionsRunOnTheMainThreadInOrder) {
    Engine::MarkMainThread();
    std::vector<int> seen;
    std::thread worker([&] {
        EXPECT_FALSE(Engine::IsMainThread());
        for (int i = 0; i < 100; ++i) Engine::PostToMainThread([&seen, i] { seen.push_back(i); });
    });
    // Joining before the drain means all 100 actions are queued, and only this thread touches
    // seen.
    worker.join();
    EXPECT_EQ(Engine::DrainMainThreadQueue(), 100);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST(MainThread, AThrowingActionIsLoggedAndTheRestStillRun) {
    Engine::MarkMainThread();
    Engine::Debug::SetPrintToStderr(false);
    std::vector<std::string> logged;
    int id = Engine::Debug::AddListener([&](Engine::LogType type, const std::string& m, const std::string&) {
        if (type == Engine::LogType::Exception) logged.push_back(m);
    });
    int ran = 0;
    Engine::PostToMainThread([] { throw std::runtime_error("broken action"); });
    Engine::PostToMainThread([&] { ++ran; });
    // The throwing action is counted too, so the drain returns 2 although ran only reaches 1.
    EXPECT_EQ(Engine::DrainMainThreadQueue(), 2);
    Engine::Debug::RemoveListener(id);
    Engine::Debug::SetPrintToStderr(true);
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("broken action"), std::string::npos);
}
