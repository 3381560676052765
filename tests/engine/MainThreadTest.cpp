#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/MainThread.h"

TEST(MainThread, PostedActionsRunOnTheMainThreadInOrder) {
    Engine::MarkMainThread();
    std::vector<int> seen;
    std::thread worker([&] {
        EXPECT_FALSE(Engine::IsMainThread());
        for (int i = 0; i < 100; ++i) Engine::PostToMainThread([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    EXPECT_EQ(Engine::DrainMainThreadQueue(), 100);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}
