#pragma once
// Small services that each show one way a start can go, for the registry tests.
#include <stdexcept>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceTimeoutOverride.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/services/ServiceInitializedEvent.h"

namespace Tests {

using Zarvex::Services::IService;
using Zarvex::Services::ServiceStatus;
using Zarvex::Services::ServiceType;

struct Counting : public virtual Zarvex::Services::IService {
    int inits = 0;
    int resets = 0;
    double initAt = -1;  // engine real time of the last Init
    void ResetService() override { ++resets; }
    void Noted() {
        ++inits;
        initAt = Engine::Time::realtimeSinceStartup();
    }
};

struct InstantService : Counting {
    ServiceStatus Init() override {
        Noted();
        return ServiceStatus::SUCCESS;
    }
};

struct DependencyService : InstantService {};

struct NotRegistered : InstantService {};

struct DependentService : InstantService, Zarvex::Services::IServiceWithDependencies {
    std::vector<ServiceType> GetDependencyClasses() override {
        return {ServiceType::Of<DependencyService>(), ServiceType::Of<NotRegistered>()};
    }
};

struct CycleB;
struct CycleA : InstantService, Zarvex::Services::IServiceWithDependencies {
    std::vector<ServiceType> GetDependencyClasses() override;
};
struct CycleB : InstantService, Zarvex::Services::IServiceWithDependencies {
    std::vector<ServiceType> GetDependencyClasses() override { return {ServiceType::Of<CycleA>()}; }
};
inline std::vector<ServiceType> CycleA::GetDependencyClasses() {
    return {ServiceType::Of<CycleB>()};
}

// Answers later through OnInitialized, after `delayMs` of engine time.
struct AsyncService : Counting, Zarvex::Services::IServiceAsync {
    int delayMs = 3000;
    double reportedAt = -1;
    Zarvex::Services::ServiceInitializedEvent onInitialized;
    Engine::Task<> later;
    int SubscribeOnInitialized(InitializedHandler handler) override {
        return onInitialized.Subscribe(std::move(handler));
    }
    void UnsubscribeOnInitialized(int id) override { onInitialized.Unsubscribe(id); }
    ServiceStatus Init() override {
        Noted();
        later = Report();
        return ServiceStatus::IN_PROGRESS;
    }
    Engine::Task<> Report() {
        co_await Engine::Tasks::Delay(delayMs);
        reportedAt = Engine::Time::realtimeSinceStartup();
        onInitialized.Raise(*this, ServiceStatus::SUCCESS);
    }
};

// Reports FAILURE after 1 s and SUCCESS after 2 s; only the first report counts.
struct FlipFlopService : Counting, Zarvex::Services::IServiceAsync {
    Zarvex::Services::ServiceInitializedEvent onInitialized;
    Engine::Task<> later;
    bool secondReportDone = false;
    int SubscribeOnInitialized(InitializedHandler handler) override {
        return onInitialized.Subscribe(std::move(handler));
    }
    void UnsubscribeOnInitialized(int id) override { onInitialized.Unsubscribe(id); }
    ServiceStatus Init() override {
        Noted();
        later = Report();
        return ServiceStatus::IN_PROGRESS;
    }
    Engine::Task<> Report() {
        co_await Engine::Tasks::Delay(1000);
        onInitialized.Raise(*this, ServiceStatus::FAILURE);
        co_await Engine::Tasks::Delay(1000);
        onInitialized.Raise(*this, ServiceStatus::SUCCESS);
        secondReportDone = true;
    }
};

// Started through AsyncInit alone; its work runs on a worker thread, which takes real time
// while the simulated clock races ahead, so it waits without time-out.
struct AwaitedService : Counting,
                        Zarvex::Services::IServiceAsync,
                        Zarvex::Services::IServiceAwaited,
                        Zarvex::Services::IServiceTimeoutOverride {
    std::int32_t InitTimeoutDelay() const override { return -1; }
    std::thread::id workedOn;
    bool subscribed = false;
    ServiceStatus Init() override {
        Noted();
        return ServiceStatus::FAILURE;  // never called
    }
    int SubscribeOnInitialized(InitializedHandler) override {
        subscribed = true;
        return 1;
    }
    void UnsubscribeOnInitialized(int) override {}
    Engine::Task<ServiceStatus> AsyncInit() override {
        ++inits;
        co_return co_await Engine::Tasks::Run([this] {
            workedOn = std::this_thread::get_id();
            return ServiceStatus::SUCCESS;
        });
    }
};

// Answers IN_PROGRESS and never reports.
struct SilentService : Counting {
    ServiceStatus Init() override {
        Noted();
        return ServiceStatus::IN_PROGRESS;
    }
};

struct ThrowingService : Counting {
    ServiceStatus Init() override {
        Noted();
        throw std::runtime_error("init exploded");
    }
};

// A scene component that is a service; the registry must find it rather than create one.
struct SceneService : Engine::Component, InstantService {};

// Registers the types above once in the shared registry, with the foundation's.
void RegisterTestServiceTypes();

}  // namespace Tests
