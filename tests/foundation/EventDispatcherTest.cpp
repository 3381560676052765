#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/event/ComponentListenerRef.h"
#include "foundation/event/EventDispatcher.h"
#include "foundation/event/ListenerRef.h"
#include "foundation/shell/ShellLog.h"
#include "foundation/utils/BoolValueEvent.h"
#include "tests/engine/EngineFixture.h"
#include "tests/foundation/LogTranscript.h"

using namespace Zarvex::Services::DevTools::Event;
using Zarvex::Shell::ConsoleTagEnablerObject;
using Zarvex::Shell::LogSource;
using Zarvex::Shell::ShellLog;
using Lines = std::vector<std::string>;

namespace {

// A value that copies itself on request, counting how often.
struct Cloneable {
    int generation = 0;
    std::shared_ptr<int> clones = std::make_shared<int>(0);
    Cloneable Clone() const {
        ++*clones;
        return Cloneable{generation + 1, clones};
    }
};

struct CountingRef : ListenerRef {
    int disposals = 0;
    void OnDispose() override { ++disposals; }
};

class EventDispatcherTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        EventDispatcher::Clear();
        tags = std::make_shared<ConsoleTagEnablerObject>();
        tags->SetTag(LogSource::Shell, true);
        ShellLog::SetConsoleTagEnablerObject(tags);
    }
    void TearDown() override {
        EventDispatcher::Clear();
        ShellLog::SetConsoleTagEnablerObject(nullptr);
        EngineFixture::TearDown();
    }
    // Registers a handler that writes "label:value" for text values, "label:-" for none.
    void Listen(const std::string& name, const std::shared_ptr<const IListenerRef>& ref, std::string label) {
        EventDispatcher::Register(name, ref, [this, label](const std::any& value) {
            const auto* text = std::any_cast<std::string>(&value);
            calls.push_back(label + ":" + (text ? *text : "-"));
        });
    }

    std::shared_ptr<ConsoleTagEnablerObject> tags;
    TestSupport::LogTranscript log;
    Lines calls;
};

TEST_F(EventDispatcherTest, ANameWithoutListenersWritesTheSadLineOnly) {
    EventDispatcher::Trigger("QEL-ShopItemUnlockedNotification", std::string("skin_3"));
    EventDispatcher::Trigger("QEL-ShopUIUpdatedNotification");
    EXPECT_EQ(log.Lines(),
              (Lines{"info: [shell]: Event QEL-ShopItemUnlockedNotification triggered but there is no "
                     "body to listen... \nQEL-ShopItemUnlockedNotification is very sad",
                     "info: [shell]: Event QEL-ShopUIUpdatedNotification triggered but there is no "
                     "body to listen... \nQEL-ShopUIUpdatedNotification is very sad"}));
    EXPECT_TRUE(calls.empty());

    // A plain console line: with the shell tag off it is not written.
    log.Take();
    tags->SetTag(LogSource::Shell, false);
    EventDispatcher::Trigger("QEL-ShopCellsFilledNotification");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventDispatcherTest, LiveHandlersRunInOrderAndGoneOnesLeaveTheList) {
    auto first = std::make_shared<ListenerRef>();
    auto disposed = std::make_shared<ListenerRef>();
    auto dropped = std::make_shared<ListenerRef>();
    auto last = std::make_shared<ListenerRef>();
    Listen("unlock", first, "first");
    Listen("unlock", disposed, "disposed");
    Listen("unlock", dropped, "dropped");
    Listen("unlock", last, "last");
    Listen("other", last, "other");

    disposed->Dispose();
    dropped.reset();  // its owner let go without disposing: gone all the same
    EventDispatcher::Trigger("unlock", std::string("a"));
    EXPECT_EQ(calls, (Lines{"first:a", "last:a"}));

    // The disposed handler left the list: clearing its mark does not bring it back.
    disposed->Dispose(false);
    EXPECT_FALSE(disposed->IsDisposed());
    calls.clear();
    EventDispatcher::Trigger("unlock");
    EXPECT_EQ(calls, (Lines{"first:-", "last:-"}));

    // Once every handler is gone the name still has its (empty) list, so no sad line.
    first->Dispose();
    last->Dispose();
    calls.clear();
    EventDispatcher::Trigger("unlock", std::string("b"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Lines().empty());
}

// A handler may change the table it is called from: what it adds under the name joins the walk;
// when it clears the table (and perhaps registers anew) the walk ends, and the next trigger
// walks the new list.
TEST_F(EventDispatcherTest, AHandlerMayChangeTheListWhileTheWalkRuns) {
    struct Case {
        const char* name;
        bool clear;
        bool registerAgain;
        Lines first;
        Lines second;
    };
    const Case cases[] = {
        {"adds", false, true, {"outer", "after:-", "added:-"}, {"outer", "after:-", "added:-"}},
        {"clears", true, false, {"outer"}, {}},
        {"clears and registers anew", true, true, {"outer"}, {"added:-"}},
    };
    for (const Case& c : cases) {
        EventDispatcher::Clear();
        calls.clear();
        auto ref = std::make_shared<ListenerRef>();
        bool changed = false;
        EventDispatcher::Register("grow", ref, [&, c](const std::any&) {
            calls.push_back("outer");
            if (changed) return;
            changed = true;
            if (c.clear) EventDispatcher::Clear();
            if (c.registerAgain) Listen("grow", ref, "added");
        });
        Listen("grow", ref, "after");
        EventDispatcher::Trigger("grow");
        EXPECT_EQ(calls, c.first) << c.name;
        calls.clear();
        EventDispatcher::Trigger("grow");
        EXPECT_EQ(calls, c.second) << c.name;
    }
}

TEST_F(EventDispatcherTest, EachHandlerGetsItsOwnCloneOfACloneableValue) {
    auto ref = std::make_shared<ListenerRef>();
    std::vector<int> generations;
    for (int i = 0; i < 2; ++i)
        EventDispatcher::Register("clone", ref, [&](const std::any& value) {
            generations.push_back(std::any_cast<Cloneable>(value).generation);
        });
    Cloneable original;
    EventDispatcher::Trigger("clone", original);
    EXPECT_EQ(generations, (std::vector<int>{1, 1}));
    EXPECT_EQ(*original.clones, 2);

    // Shared objects whose Clone gives a new shared object are cloned through the pointer; a plain
    // value is handed on as it is.
    struct Shared {
        int generation = 0;
        std::shared_ptr<Shared> Clone() const { return std::make_shared<Shared>(Shared{generation + 1}); }
    };
    auto shared = std::make_shared<Shared>();
    auto clone = EventDispatcher::GetValue(shared);
    EXPECT_NE(clone, shared);
    EXPECT_EQ(clone->generation, 1);
    EXPECT_EQ(EventDispatcher::GetValue(std::shared_ptr<Shared>()), nullptr);
    auto plain = std::make_shared<int>(4);
    EXPECT_EQ(EventDispatcher::GetValue(plain), plain);
    EXPECT_EQ(EventDispatcher::GetValue(std::string("x")), "x");
}

TEST(ListenerRef, DisposeRunsOnDisposeOnceAndFalseClearsTheMark) {
    CountingRef ref;
    EXPECT_FALSE(ref.IsDisposed());
    ref.Dispose();
    ref.Dispose();
    ref.Dispose(true);
    EXPECT_TRUE(ref.IsDisposed());
    EXPECT_EQ(ref.disposals, 1);
    ref.Dispose(false);
    EXPECT_FALSE(ref.IsDisposed());
    EXPECT_EQ(ref.disposals, 1);
    ref.Dispose();
    EXPECT_EQ(ref.disposals, 2);
}

TEST_F(EventDispatcherTest, DestroyingAComponentListenerDisposesItsHandlers) {
    auto* go = Engine::GameObject::Create("listener");
    auto* component = go->AddComponent<ComponentListenerRef>();
    int disposeCalls = 0;
    component->OnDisposeMethod = [&] { ++disposeCalls; };
    std::shared_ptr<const IListenerRef> reference = component->Reference();
    Listen("race", reference, "component");

    EventDispatcher::Trigger("race", std::string("start"));
    EXPECT_EQ(calls, (Lines{"component:start"}));

    Engine::Object::DestroyImmediate(go);
    EXPECT_EQ(disposeCalls, 1);
    EXPECT_TRUE(reference->IsDisposed());  // the mark outlives the component, disposed
    calls.clear();
    EventDispatcher::Trigger("race", std::string("again"));
    EXPECT_TRUE(calls.empty());

    // Disposed by hand, the component does not run its dispose step a second time when destroyed.
    auto* second = Engine::GameObject::Create("second")->AddComponent<ComponentListenerRef>();
    int secondCalls = 0;
    second->OnDisposeMethod = [&] { ++secondCalls; };
    second->Dispose();
    EXPECT_TRUE(second->IsDisposed());
    Engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(secondCalls, 1);
}

}  // namespace

TEST(BoolValueEvent, InvokeCallsTheListenersInOrderWithTheValue) {
    Zarvex::Utils::BoolValueEvent event;
    std::vector<std::string> calls;
    event.Invoke(true);  // no listener: nothing happens
    event.AddListener([&](bool v) { calls.push_back(std::string("a:") + (v ? "on" : "off")); });
    event.AddListener([&](bool v) {
        calls.push_back(std::string("b:") + (v ? "on" : "off"));
        if (calls.size() < 3) event.AddListener([&](bool) { calls.push_back("late"); });
    });
    event.AddListener(nullptr);
    event.Invoke(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:on", "b:on"}));
    event.Invoke(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:on", "b:on", "a:off", "b:off", "late"}));
    event.RemoveAllListeners();
    event.Invoke(true);
    EXPECT_EQ(calls.size(), 5u);
}
