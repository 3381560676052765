#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/EngineLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "foundation/dates/DateDataStoreLocator.h"
#include "foundation/dates/DateUtilities.h"
#include "foundation/dates/OnlineDateUtilities.h"
#include "foundation/dates/OnlineTimeService.h"
#include "foundation/services/ServicesManagerEvents.h"

namespace DatesTest {

using namespace std::chrono_literals;
using SysTime = std::chrono::system_clock::time_point;

// 2024-03-10 12:00:00 UTC.
inline SysTime StartUtc() {
    return SysTime(std::chrono::seconds(1710072000));
}

// Puts a POSIX zone in force ("XST-2": two hours east of UTC, no daylight saving).
inline void UseZone(const std::string& zone) {
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
}

// A fresh engine on the simulated clock starting at StartUtc(), in a fixed zone two hours east
// of UTC (no daylight saving), with the date facades as at a process start.
class DatesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        _savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        UseZone("XST-2");
        Engine::SceneManager::ClearSceneList();
        clock = std::make_shared<Engine::SimulatedClockSource>(
            Engine::SimulatedClockSource::DefaultFrameStepNanoseconds, StartUtc());
        Engine::EngineLoop::Initialize(clock);
        ResetFacades();
    }
    void TearDown() override {
        ResetFacades();
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        if (_savedTz) {
            UseZone(*_savedTz);
        } else {
            ::unsetenv("TZ");
            ::tzset();
        }
    }
    static void ResetFacades() {
        Zarvex::Dates::DateUtilities::Reset();
        Zarvex::Dates::OnlineDateUtilities::Reset();
        Zarvex::Dates::DateDataStoreLocator::SetLocator(nullptr);
        Zarvex::Services::ServicesManagerEvents::Clear();
    }
    static std::int64_t UnixSeconds(SysTime time) {
        return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    }

    std::shared_ptr<Engine::SimulatedClockSource> clock;

private:
    std::optional<std::string> _savedTz;
};

}  // namespace DatesTest
