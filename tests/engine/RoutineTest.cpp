/*
 * Checks in which frame and phase coroutine routines resume, and what ends them: a stop, a
 * disabled or destroyed component, or an exception. Each test starts routines on a component and
 * steps EngineLoop by hand, so results depend on frame counts and not on real time. Data a
 * coroutine uses after a wait is passed as a parameter, because parameters are kept in the
 * coroutine frame while captures stay in the lambda object, which may be gone by then.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace {
struct Host : Component {};

// Frame number at which `body` got past its wait, -1 until then.
struct Probe {
    std::int64_t resumedAt = -1;
};

}  // namespace

class Routines : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, so the engine is set up before an object is created in it.
        EngineFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

TEST_F(Routines, WaitsResumeOnTheExpectedFrame) {
    // 1/60 s per frame; waits begin before frame 1.
    struct Case {
        const char* name;
        float timeScale;
        // Stored as a function so that the coroutine is created inside the loop, after the engine
        // was initialised for its case.
        std::function<Routine(Probe*)> start;
        std::int64_t expectedFrame;  // -1: still waiting after 200 frames
    };
    // The capture s is read before the first suspension, and the closure lives on in the case
    // table.
    auto seconds = [](float s) {
        return [s](Probe* p) -> Routine {
            co_await WaitForSeconds{s};
            p->resumedAt = Time::frameCount();
        };
    };
    auto realSeconds = [](float s) {
        return [s](Probe* p) -> Routine {
            co_await WaitForSecondsRealtime{s};
            p->resumedAt = Time::frameCount();
        };
    };
    // At 1/60 s per frame, 1 s takes 60 frames at scale 1 and 120 at scale 0.5, where a frame adds
    // 1/120 s. At scale 0 scaled time stands still, so that wait does not end, while the real-time
    // one still ends at frame 60. A wait of 0 s still yields once and resumes on frame 1.
    const Case cases[] = {
        {"next frame", 1.0f,
         [](Probe* p) -> Routine {
             co_await WaitForNextFrame{};
             p->resumedAt = Time::frameCount();
         },
         1},
        {"3 frames", 1.0f,
         [](Probe* p) -> Routine {
             co_await WaitForFrames{3};
             p->resumedAt = Time::frameCount();
         },
         3},
        {"1 scaled second", 1.0f, seconds(1.0f), 60},
        {"1 scaled second at half speed", 0.5f, seconds(1.0f), 120},
        {"scaled second at time scale 0", 0.0f, seconds(1.0f), -1},
        {"0 scaled seconds", 0.0f, seconds(0.0f), 1},
        {"1 real second at time scale 0", 0.0f, realSeconds(1.0f), 60},
        {"until frame 5", 1.0f,
         [](Probe* p) -> Routine {
             co_await WaitUntil{[] { return Time::frameCount() >= 5; }};
             p->resumedAt = Time::frameCount();
         },
         5},
        {"while before frame 4", 1.0f,
         [](Probe* p) -> Routine {
             co_await WaitWhile{[] { return Time::frameCount() < 4; }};
             p->resumedAt = Time::frameCount();
         },
         4},
    };
    for (const Case& c : cases) {
        // Starting the engine anew sets the frame count back, so the expected frames can be
        // absolute numbers. Each case then makes its own component.
        EngineLoop::Initialize(std::make_shared<SimulatedClockSource>());
        auto* h = GameObject::Create("h")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        Probe probe;
        h->StartRoutine(c.start(&probe));
        // Stops as soon as the routine resumes. The limit of 200 lies well above the longest
        // expected wait of 120 and ends the case that keeps waiting.
        EngineLoop::RunFramesUntil([&] { return probe.resumedAt >= 0; }, 200);
        EXPECT_EQ(probe.resumedAt, c.expectedFrame) << c.name;
    }
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("LateUpdate"); }
    };
    auto* late = host->gameObject()->AddComponent<Late>();
    late->order = &order;
    // Registered for the end-of-frame phase to show that waiting routines resume before that
    // phase's hooks.
    int hook = EngineLoop::AddHook(EngineLoop::Phase::EndOfFrame, [&] { order.push_back("hook"); });
    host->StartRoutine([](std::vector<std::string>* o) -> Routine {
        co_await WaitForEndOfFrame{};
        o->push_back("end of frame " + std::to_string(Time::frameCount()));
    }(&order));
    EngineLoop::RunFrame();
    // The hook refers to the local vector, so it must go before the test returns.
    EngineLoop::RemoveHook(hook);
    EXPECT_EQ(order, (std::vector<std::string>{"LateUpdate", "end of frame 1", "hook"}));
}

TEST_F(Routines, RunsSynchronouslyToFirstWaitAndNestsRoutines) {
    std::vector<std::string> steps;
    auto inner = [](std::vector<std::string>* s) -> Routine {
        s->push_back("inner start");
        co_await WaitForFrames{2};
        s->push_back("inner end");
    };
    auto outer = [&](std::vector<std::string>* s) -> Routine {
        s->push_back("outer start");
        co_await inner(s);
        s->push_back("outer after inner @" + std::to_string(Time::frameCount()));
    };
    RoutineHandle handle = host->StartRoutine(outer(&steps));
    // No frame has run yet: both bodies got as far as the inner wait by the time StartRoutine
    // returned.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_TRUE(handle.IsRunning());
    EngineLoop::RunFrames(2);
    // The inner wait ends in frame 2 and the outer routine goes on in that same frame, without
    // losing one for the nesting.
    EXPECT_EQ(steps.back(), "outer after inner @2");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, StopByHandleDisableOrDestroyFreesTheFrame) {
    // Counts live coroutine frames. The routine below loops without end, so its Tracker is
    // destroyed only when the frame itself is freed.
    struct Tracker {
        int* alive;
        explicit Tracker(int* a) : alive(a) { ++*alive; }
        ~Tracker() { --*alive; }
    };
    int alive = 0;
    auto forever = [](int* alive) -> Routine {
        Tracker t(alive);
        for (;;) co_await WaitForNextFrame{};
    };
    auto handle = host->StartRoutine(forever(&alive));
    EXPECT_EQ(alive, 1);
    host->StopRoutine(handle);
    // No frame runs in between, so stopping has to free the coroutine at once.
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(handle.IsRunning());

    host->StartRoutine(forever(&alive));
    host->StartRoutine(forever(&alive));
    EXPECT_EQ(alive, 2);
    host->SetEnabled(false);
    EXPECT_EQ(alive, 0) << "disabling stops the component's routines";

    // A disabled component refuses new routines, so it is enabled again first.
    host->SetEnabled(true);
    host->StartRoutine(forever(&alive));
    EngineLoop::RunFrame();
    Object::Destroy(host->gameObject());
    // Destroy need not act at once; running a frame lets it take effect.
    EngineLoop::RunFrame();
    EXPECT_EQ(alive, 0) << "destroying stops them";
}

TEST_F(Routines, RefusedOnInactiveComponentAndExceptionsEndOnlyTheRoutine) {
    host->SetEnabled(false);
    EXPECT_FALSE(host->StartRoutine([]() -> Routine { co_return; }()).IsRunning());
    host->SetEnabled(true);
    std::vector<std::string> lines;
    int listener = Debug::AddListener([&](LogType t, const std::string& m, const std::string&) {
        if (t == LogType::Exception) lines.push_back(m);
    });
    auto handle = host->StartRoutine([]() -> Routine {
        // Waiting first moves the throw into RunFrame, which has to contain it; otherwise it would
        // escape into the test.
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    }());
    EngineLoop::RunFrame();
    // The listener writes to a local vector, so it is removed before that goes out of scope.
    Debug::RemoveListener(listener);
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(Routines, AwaitsATaskPolledEachFrame) {
    TaskCompletionSource<int> source;
    int got = 0;
    host->StartRoutine([](Task<int> t, int* out) -> Routine { *out = co_await t; }(source.GetTask(), &got));
    // The task is still pending in this frame, so the routine stays suspended.
    EngineLoop::RunFrame();
    source.SetResult(7);
    EXPECT_EQ(got, 0) << "routines resume in the routine phase, not inside SetResult";
    EngineLoop::RunFrame();
    EXPECT_EQ(got, 7);
}

TEST_F(Routines, AwakeMayStartARoutine) {
    struct Starter : Component {
        int frames = 0;
        void Awake() override {
            // Awake runs before the first frame, so three frames give three increments. The
            // pointer leads into the component that owns the routine.
            StartRoutine([](int* f) -> Routine {
                for (;;) {
                    co_await WaitForNextFrame{};
                    ++*f;
                }
            }(&frames));
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    EngineLoop::RunFrames(3);
    EXPECT_EQ(s->frames, 3);
}
