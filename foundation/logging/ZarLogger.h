#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include "foundation/logging/CallerLocation.h"

#include "foundation/logging/ILogEmitter.h"
#include "foundation/logging/LogSeverity.h"
#include "foundation/logging/ZarLoggerSettings.h"
#include "foundation/services/IService.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Logging {

using EmitterId = std::optional<std::string_view>;

// The logger service. Filtering and settings are static and work before and without the
// service; the service itself only answers SUCCESS so that others can depend on it.
class ZarLogger : public Services::IService {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Services::ServiceStatus Init() override { return Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}

    // The settings in force: an immutable snapshot, safe to read on any thread. The asset is
    // loaded at the first use.
    static std::shared_ptr<const ZarLoggerSettings> Settings();
    // Replace the settings, or change a copy of them; readers keep the snapshot they took.
    static void SetSettings(ZarLoggerSettings settings);
    static void UpdateSettings(const std::function<void(ZarLoggerSettings&)>& change);

    // The common end of every log call; callable from any thread.
    static void LogWithSeverity(EmitterId logEmitterId, LogSeverity severity, std::string_view message,
                                const CallerLocation& caller = CallerLocation::current());

    void LogVerbose(EmitterId id, std::string_view message,
                    const CallerLocation& caller = CallerLocation::current()) const;
    void LogInfo(EmitterId id, std::string_view message,
                 const CallerLocation& caller = CallerLocation::current()) const;
    void LogDebug(EmitterId id, std::string_view message,
                  const CallerLocation& caller = CallerLocation::current()) const;
    void LogWarning(EmitterId id, std::string_view message,
                    const CallerLocation& caller = CallerLocation::current()) const;
    void LogError(EmitterId id, std::string_view message,
                  const CallerLocation& caller = CallerLocation::current()) const;
    // The only road to the engine's exception channel.
    void LogException(EmitterId id, std::string_view message,
                      const CallerLocation& caller = CallerLocation::current()) const;
    void LogException(EmitterId id, const std::exception& exception,
                      const CallerLocation& caller = CallerLocation::current()) const;

    // The row's minimum severity, ERROR when the id has no row.
    LogSeverity GetEmitterSeverity(EmitterId id) const;

    // "<color=#RRGGBB>" + line + "</color>".
    static std::string ColorTag(const glm::vec4& color, std::string_view line);
};

}  // namespace Zarvex::Logging
