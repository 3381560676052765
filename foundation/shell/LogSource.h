#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shell {

// Source tags of the tagged console; the written tag is the name in lower case.
enum class LogSource : std::int32_t {
    ABTesting = 0,
    Ads = 1,
    Analytics = 2,
    ChestRoom = 3,
    CrossPromotion = 4,
    GDPR = 5,
    // 6 is not used by this system.
    Notifications = 7,
    PatternManager = 8,
    PopupsManager = 9,
    Sequence = 10,
    Shell = 11,
    Shop = 12,
    Web = 13,
};

// Registers the enumeration with the type registry.
void RegisterLogSource(Engine::TypeRegistry& registry);

inline constexpr std::array<LogSource, 13> AllLogSources = {
    LogSource::ABTesting,
    LogSource::Ads,
    LogSource::Analytics,
    LogSource::ChestRoom,
    LogSource::CrossPromotion,
    LogSource::GDPR,
    LogSource::Notifications,
    LogSource::PatternManager,
    LogSource::PopupsManager,
    LogSource::Sequence,
    LogSource::Shell,
    LogSource::Shop,
    LogSource::Web,
};

// The written tag ("shop"); "" for a value outside the list.
std::string_view TagName(LogSource source);

}  // namespace Zarvex::Shell
