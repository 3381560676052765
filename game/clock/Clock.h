#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dates/DateTime.h"
#include "foundation/dates/TimeSpan.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/services/ServiceInitializedEvent.h"

namespace Engine {
class HttpRequest;
class TypeRegistry;
}  // namespace Engine
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Game {

// The race game's "today": at start-up it reads the "Date" header of a public web site and falls
// back to the device's clock when that fails. It keeps the first start in the local store and
// answers the live time, the day index since the first start and the time to the next local
// midnight. Times are whole seconds from the local epoch (1970-01-01 00:00 as a local
// date-time). Main thread only.
class Clock : public virtual Zarvex::Services::IService,
              public Zarvex::Services::IServiceAsync,
              public Zarvex::Services::IServiceWithDependencies {
public:
    static constexpr const char* FIRST_LOGIN_TIMESTAMP_KEY = "FirstLoginTime";
    static constexpr std::int64_t SecondsPerDay = 86'400;

    // True once a base time is known, also after a failed fetch (main thread).
    static inline bool isInit = false;

    Clock();
    ~Clock() override;

    std::vector<Zarvex::Services::ServiceType> GetDependencyClasses() override;
    Zarvex::Services::ServiceStatus Init() override;
    void ResetService() override {}
    int SubscribeOnInitialized(InitializedHandler handler) override {
        return _onInitialized.Subscribe(std::move(handler));
    }
    void UnsubscribeOnInitialized(int id) override { _onInitialized.Unsubscribe(id); }

    // Whole seconds from the local epoch to `date` (read as a local date-time).
    static double ConvertToUnixTimestamp(const Zarvex::Dates::DateTime& date);
    static Zarvex::Dates::DateTime GetDate(double seconds);
    static Zarvex::Dates::DateTime GetDay(double seconds) { return GetDate(seconds).Date(); }

    double GetTimeStamp() const { return timeStamp; }
    // The base time plus the real time since the base was taken.
    double GetLiveTimestamp() const;
    Zarvex::Dates::DateTime GetLiveDate() const { return GetDate(GetLiveTimestamp()); }
    Zarvex::Dates::DateTime GetLiveDay() const { return GetLiveDate().Date(); }
    // The stored first start, -1 when absent.
    std::int64_t GetFirstInstallTimeStamp();
    Zarvex::Dates::DateTime GetFirstInstallDate() {
        return GetDate(static_cast<double>(GetFirstInstallTimeStamp()));
    }
    // Calendar days from the first start's day to the live day: 0 on the first day.
    int GetDayIndex();
    Zarvex::Dates::TimeSpan GetRemainingDayTime() const;
    double GetRemainingDaySeconds() const { return GetRemainingDayTime().TotalSeconds(); }
    // Moves the first start and the base time one day back.
    void SkipDay();
    void DebugPrint();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    // What a running fetch reaches when its answer arrives; the clock may be gone by then.
    struct Link {
        Clock* clock = nullptr;
    };
    void StartFetch();
    void OnFetched(Engine::HttpRequest& request);
    void FailFetch(const std::string& error);
    void FinalizeInit();
    void Report(Zarvex::Services::ServiceStatus status);
    void SetBase(double seconds);
    Zarvex::DataCacheNS::DataCacheLocal* Store();

    double timeStamp = -1.0;
    double _baseRealtime = 0.0;  // real time since start-up when the base was taken
    Zarvex::DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
    Zarvex::Services::ServiceInitializedEvent _onInitialized;
    Zarvex::Services::ServiceStatus _firstReport = Zarvex::Services::ServiceStatus::UNKNOWN;
    std::shared_ptr<Link> _link;
    std::shared_ptr<Engine::HttpRequest> _request;
};

}  // namespace Game
