/*
 * Filters, formats and sends log lines to the engine log. The settings live in one shared pointer
 * to an immutable object: writers swap in a new object under a mutex, and readers keep the one
 * they fetched. A log call takes a snapshot, applies the global switch and production floor,
 * settles the emitter id, applies that id's row, then adds prefix and colour and picks an engine
 * channel by severity. The instance methods just forward to that static path.
 */
#include "foundation/logging/ZarLogger.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLoggerUtils.h"

namespace Zarvex::Logging {
namespace {

std::mutex g_settingsLock;
std::shared_ptr<const ZarLoggerSettings> g_settings;

// Rounds to the nearest step and clamps, so 0.5 gives 127.5 and then 128, and 1.2 gives 306 and
// then 255.
int Channel(float value) {
    long rounded = std::lround(value * 255.0f);
    return static_cast<int>(std::clamp(rounded, 0L, 255L));
}

}  // namespace

std::shared_ptr<const ZarLoggerSettings> ZarLogger::Settings() {
    {
        std::lock_guard<std::mutex> guard(g_settingsLock);
        if (g_settings) return g_settings;
    }
    // Load outside the lock: the missing-asset line goes to the engine log, whose listeners may log.
    auto loaded = ZarLoggerSettings::TryLoad();
    bool missing = !loaded.has_value();
    auto candidate =
        std::make_shared<const ZarLoggerSettings>(missing ? ZarLoggerSettings() : std::move(*loaded));
    bool published = false;
    std::shared_ptr<const ZarLoggerSettings> current;
    {
        std::lock_guard<std::mutex> guard(g_settingsLock);
        // Another thread may have loaded or set settings during the unlocked load. The first to
        // publish wins and this candidate is dropped, so callers agree on one object.
        if (!g_settings) {
            g_settings = candidate;
            published = true;
        }
        current = g_settings;
    }
    // Just the thread that published the defaults reports the missing asset, which avoids repeats
    // from racing loads, and it does so after releasing the lock.
    if (published && missing) Engine::Debug::LogError(ZarLoggerSettings::MissingSettingsLine);
    return current;
}

void ZarLogger::SetSettings(ZarLoggerSettings settings) {
    // Built before locking to keep the critical section short. If this runs before the first
    // Settings() call, the asset isn't loaded at all.
    auto snapshot = std::make_shared<const ZarLoggerSettings>(std::move(settings));
    std::lock_guard<std::mutex> guard(g_settingsLock);
    g_settings = std::move(snapshot);
}

void ZarLogger::UpdateSettings(const std::function<void(ZarLoggerSettings&)>& change) {
    // Has to come before the lock, since Settings() takes the same non-recursive mutex.
    auto base = Settings();
    // Copy-and-swap under the lock so two concurrent changes both land.
    std::lock_guard<std::mutex> guard(g_settingsLock);
    // Reads g_settings again because another change may have landed since base was fetched.
    ZarLoggerSettings copy = g_settings ? *g_settings : *base;
    // Runs with the lock held, so the callback must not log or call Settings(). If it throws, the
    // old settings stay in force.
    change(copy);
    g_settings = std::make_shared<const ZarLoggerSettings>(std::move(copy));
}

std::string ZarLogger::ColorTag(const glm::vec4& color, std::string_view line) {
    static const char* digits = "0123456789ABCDEF";
    std::string tag = "<color=#";
    // Alpha is left out. A channel of 128 is split into 8 and 0 and written as "80".
    for (float channel : {color.r, color.g, color.b}) {
        int v = Channel(channel);
        tag.push_back(digits[v >> 4]);
        tag.push_back(digits[v & 15]);
    }
    tag += ">";
    tag += line;
    tag += "</color>";
    return tag;
}

void ZarLogger::LogWithSeverity(EmitterId logEmitterId, LogSeverity severity, std::string_view message,
                                const CallerLocation& caller) {
    // Held for the whole call because row below points into this object.
    std::shared_ptr<const ZarLoggerSettings> settings = Settings();
    if (!settings->enableLogs) return;
    // Applied before the emitter row, so with a floor of ERROR a WARNING is dropped even when its
    // row allows VERBOSE.
    if (!settings->DoesEnvironmentSupportLoggingSeverity(severity)) return;

    // Declared at this level because logEmitterId is a view that may point into it until the line
    // is built.
    std::string inferred;
    if (!logEmitterId.has_value() && settings->useStacktrace &&
        ZarLoggerUtils::TryGetLogEmitterIdFromStacktrace(inferred, caller)) {
        logEmitterId = inferred;
    }

    const LogEmitterSettings* row = settings->GetLogEmitterSettingFromId(logEmitterId);
    // An id without a row has no floor of its own. Order follows the enum numbers, so a DEBUG (2)
    // minimum drops INFO (1).
    if (row && severity < row->minimumLogSeverity) return;

    std::string line;
    if (logEmitterId.has_value() && !logEmitterId->empty()) {
        // The 3 covers "[" and "] "; id "Store" and message "saved" give "[Store] saved".
        line.reserve(logEmitterId->size() + 3 + message.size());
        line += "[";
        line += *logEmitterId;
        line += "] ";
        line += message;
    } else {
        line = std::string(message);
    }
    // White means no colour was chosen, so the line stays untagged. The tag wraps the id prefix as
    // well.
    if (row && settings->isColorSupportEnabled && row->logColor != LogEmitterSettings::White) {
        line = ColorTag(row->logColor, line);
    }

    switch (severity) {
        case LogSeverity::WARNING:
            Engine::Debug::LogWarning(line);
            break;
        case LogSeverity::ERROR:
            Engine::Debug::LogError(line);
            break;
        case LogSeverity::EXCEPTION:
            Engine::Debug::LogException(line);
            break;
        // VERBOSE, INFO and DEBUG share the plain channel, so their severity no longer shows in
        // the output.
        default:
            Engine::Debug::Log(line);
            break;
    }
}

void ZarLogger::LogVerbose(EmitterId id, std::string_view message, const CallerLocation& caller) const {
    LogWithSeverity(id, LogSeverity::VERBOSE, message, caller);
}
void ZarLogger::LogInfo(EmitterId id, std::string_view message, const CallerLocation& caller) const {
    LogWithSeverity(id, LogSeverity::INFO, message, caller);
}
void ZarLogger::LogDebug(EmitterId id, std::string_view message, const CallerLocation& caller) const {
    LogWithSeverity(id, LogSeverity::DEBUG, message, caller);
}
void ZarLogger::LogWarning(EmitterId id, std::string_view message, const CallerLocation& caller) const {
    LogWithSeverity(id, LogSeverity::WARNING, message, caller);
}
void ZarLogger::LogError(EmitterId id, std::string_view message, const CallerLocation& caller) const {
    LogWithSeverity(id, LogSeverity::ERROR, message, caller);
}
void ZarLogger::LogException(EmitterId id, std::string_view message, const CallerLocation& caller) const {
    LogWithSeverity(id, LogSeverity::EXCEPTION, message, caller);
}
void ZarLogger::LogException(EmitterId id, const std::exception& exception,
                             const CallerLocation& caller) const {
    LogWithSeverity(id, LogSeverity::EXCEPTION, exception.what(), caller);
}

LogSeverity ZarLogger::GetEmitterSeverity(EmitterId id) const {
    return Settings()->GetEmitterSeverity(id);
}

void ZarLogger::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ZarLogger>("Zarvex.Logging.ZarLogger").Implements<Services::IService>();
}

}  // namespace Zarvex::Logging
