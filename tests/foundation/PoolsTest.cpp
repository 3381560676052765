/*
 * Checks that the generic and dictionary pools reuse the last returned object first, clear what
 * comes back and, for the generic pool, stand up to several threads at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "foundation/pooling/DictPool.h"
#include "foundation/pooling/GenericPool.h"

using namespace Zarvex::Pooling;

namespace {
struct Buffer {
    std::vector<int> data;
};
}  // namespace

TEST(GenericPool, NewWhenEmptyThenLastReturnedFirst) {
    // The clearing step takes ownership of the returned object and passes it back, so it decides
    // what the pool keeps.
    GenericPool<Buffer> pool([](std::unique_ptr<Buffer> b) {
        b->data.clear();
        return b;
    });
    auto a = pool.GetOne();
    auto b = pool.GetOne();
    ASSERT_NE(a.get(), b.get());
    // Plain addresses are noted before the owners are moved away, to recognise the same objects
    // later.
    Buffer* pa = a.get();
    Buffer* pb = b.get();
    a->data.push_back(1);
    pool.ReturnOne(std::move(a));
    pool.ReturnOne(std::move(b));
    auto first = pool.GetOne();
    auto second = pool.GetOne();
    EXPECT_EQ(first.get(), pb);
    EXPECT_EQ(second.get(), pa);
    EXPECT_TRUE(second->data.empty());
    EXPECT_EQ(pool.SpareCount(), 0u);
    pool.ReturnOne(nullptr);  // nothing to keep
    EXPECT_EQ(pool.SpareCount(), 0u);
}

TEST(GenericPool, ReturningWithoutAnyClearingStepIsAnError) {
    GenericPool<Buffer> pool;
    // The object comes out without trouble; it is the return that throws, since nothing was given
    // to clear it.
    EXPECT_THROW(pool.ReturnOne(pool.GetOne()), std::logic_error);
}

TEST(GenericPool, SharedAcrossThreads) {
    GenericPool<Buffer> pool([](std::unique_ptr<Buffer> b) { return b; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&pool] {
            for (int i = 0; i < 1000; ++i) pool.ReturnOne(pool.GetOne());
        });
    for (auto& thread : threads) thread.join();
    // Each thread holds at most one buffer at a time, so four threads can cause at most four to be
    // made. All are back after the joins, and at least one was needed.
    EXPECT_GE(pool.SpareCount(), 1u);
    EXPECT_LE(pool.SpareCount(), 4u);
}

TEST(DictPool, ReturnedDictionariesComeBackEmptyAndCopiesHoldTheEntries) {
    DictPool<std::string, int> pool(8, 2);
    auto dict = pool.GetOne();
    (*dict)["a"] = 1;
    // Kept to show that the same dictionary comes back, emptied, and not a new one.
    auto* raw = dict.get();
    pool.ReturnOne(std::move(dict));
    auto again = pool.GetOne();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->empty());

    std::map<std::string, int> source{{"x", 1}, {"y", 2}};
    auto copy = pool.GetCopyOf(&source);
    EXPECT_EQ(copy->size(), 2u);
    EXPECT_EQ(copy->at("y"), 2);
    // A null source counts as an empty one: the result is a usable dictionary, not null.
    EXPECT_TRUE(pool.GetCopyOf(nullptr)->empty());
}
