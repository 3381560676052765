/*
 * Loads the logger settings and answers the filtering questions asked of them. TryLoad is the
 * silent path used by ZarLogger, while GetSettings adds an error line and defaults. Row lookup by
 * id underlies the per-emitter checks, and the production floor is tested apart from them.
 */
#include "foundation/logging/ZarLoggerSettings.h"

#include "engine/core/Debug.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Logging {

std::optional<ZarLoggerSettings> ZarLoggerSettings::TryLoad() {
    // Returned by value, so changes to the result don't reach the loaded asset.
    if (auto asset = Engine::Resources::Load<ZarLoggerSettings>(PATH_IN_RESOURCES)) return *asset;
    return std::nullopt;
}

ZarLoggerSettings ZarLoggerSettings::GetSettings() {
    if (auto loaded = TryLoad()) return std::move(*loaded);
    // Logged on each call that finds no asset, as nothing is cached here.
    Engine::Debug::LogError(MissingSettingsLine);
    return ZarLoggerSettings();
}

const LogEmitterSettings* ZarLoggerSettings::GetLogEmitterSettingFromId(
    std::optional<std::string_view> id) const {
    // Rows are searched in order, so the first of two with the same id wins. The returned pointer
    // is into the vector and lasts until the rows change or this object dies.
    for (const auto& row : _logEmitterSettings) {
        if (!row.logEmitterId.has_value() && !id.has_value()) return &row;
        if (row.logEmitterId.has_value() && id.has_value() && *row.logEmitterId == *id) return &row;
    }
    return nullptr;
}

bool ZarLoggerSettings::ShouldLog(const LogEmitterSettings* row, LogSeverity severity) {
    return row == nullptr || severity >= row->minimumLogSeverity;
}

bool ZarLoggerSettings::ShouldLog(std::optional<std::string_view> id, LogSeverity severity) const {
    // An absent id passes without a lookup, so a row without id isn't consulted here.
    if (!id.has_value()) return true;
    return ShouldLog(GetLogEmitterSettingFromId(id), severity);
}

LogSeverity ZarLoggerSettings::GetEmitterSeverity(std::optional<std::string_view> id) const {
    const LogEmitterSettings* row = GetLogEmitterSettingFromId(id);
    // ERROR is a reported value for an unlisted id; ShouldLog applies no floor to it.
    return row ? row->minimumLogSeverity : LogSeverity::ERROR;
}

bool ZarLoggerSettings::DoesEnvironmentSupportLoggingSeverity(LogSeverity severity) const {
    // Compared as integers because -1 has no enumerator. With floor 4, ERROR (4) passes and
    // WARNING (3) doesn't.
    auto floor = static_cast<std::int32_t>(productionOverrideLevel);
    return floor == -1 || static_cast<std::int32_t>(severity) >= floor;
}

void ZarLoggerSettings::AddLogEmitter(LogEmitterSettings row) {
    // May reallocate the vector and so invalidate row pointers handed out earlier.
    _logEmitterSettings.push_back(std::move(row));
}

void ZarLoggerSettings::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ZarLoggerSettings>("Zarvex.Logging.ZarLoggerSettings")
        .Field("enableLogs", &ZarLoggerSettings::enableLogs)
        .Field("isColorSupportEnabled", &ZarLoggerSettings::isColorSupportEnabled)
        .Field("forceBuildConfigToDebugInDev", &ZarLoggerSettings::forceBuildConfigToDebugInDev)
        .Field("developmentOverrideLevel", &ZarLoggerSettings::developmentOverrideLevel)
        .Field("useStackframe", &ZarLoggerSettings::useStackframe)
        .Field("fallbackOnTypeName", &ZarLoggerSettings::fallbackOnTypeName)
        .Field("forceBuildConfigToMasterInProd", &ZarLoggerSettings::forceBuildConfigToMasterInProd)
        .Field("productionOverrideLevel", &ZarLoggerSettings::productionOverrideLevel)
        .Field("useStacktrace", &ZarLoggerSettings::useStacktrace)
        .Field("_logEmitterSettings", &ZarLoggerSettings::_logEmitterSettings,
               Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
}

}  // namespace Zarvex::Logging
