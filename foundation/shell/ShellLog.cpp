/*
 * Picks the tag and the output channel for a finished message, and holds the shared settings asset
 * that can silence plain lines. The logging templates end in SubLog, which asks
 * CheckIfTagIsEnabled only for LogType::Log, so errors and warnings never load the asset.
 */
#include "foundation/shell/ShellLog.h"

#include <mutex>

#include "engine/reflection/Resources.h"
#include "foundation/kelvo/U.h"

namespace Zarvex::Shell {
namespace {
// Guards the g_asset pointer only; the settings object has a lock of its own.
std::mutex g_assetLock;
std::shared_ptr<ConsoleTagEnablerObject> g_asset;
}  // namespace

std::shared_ptr<ConsoleTagEnablerObject> ShellLog::CreateTagSettingsAsset() {
    // A missing asset is silent: every tag off, custom tags on.
    if (auto asset =
            Engine::Resources::Load<ConsoleTagEnablerObject>(ConsoleTagEnablerObject::PATH_IN_RESOURCES))
        return asset;
    return std::make_shared<ConsoleTagEnablerObject>();
}

std::shared_ptr<ConsoleTagEnablerObject> ShellLog::consoleTagEnablerObject() {
    {
        std::lock_guard<std::mutex> guard(g_assetLock);
        if (g_asset) return g_asset;
    }
    // The load runs with the lock released, so it may itself come back to this getter without
    // blocking on the non-recursive mutex. Two threads may both load; the first to store wins and
    // the other drops its copy.
    auto created = CreateTagSettingsAsset();
    std::lock_guard<std::mutex> guard(g_assetLock);
    if (!g_asset) g_asset = std::move(created);
    return g_asset;
}

void ShellLog::SetConsoleTagEnablerObject(std::shared_ptr<ConsoleTagEnablerObject> asset) {
    std::lock_guard<std::mutex> guard(g_assetLock);
    // A null asset makes the next getter call load again.
    g_asset = std::move(asset);
}

bool ShellLog::CheckIfTagIsEnabled(LogSource tag, bool isCustomTag) {
    auto asset = consoleTagEnablerObject();
    return isCustomTag ? asset->AreCustomTagsEnabled() : asset->IsTagEnabled(tag);
}

void ShellLog::SubLog(std::string_view customTag, LogSource sourceTag, LogType type,
                      const std::string& message) {
    // A custom tag passes LogSource::Shell along, yet follows the custom switch and not Shell's.
    // An empty one falls back to the source's tag and switch.
    bool isCustom = !customTag.empty();
    std::string_view tag = isCustom ? customTag : TagName(sourceTag);
    switch (type) {
        case LogType::Error:
            KelvoLogger::U::LogError(message, tag);
            break;
        case LogType::Warning:
            KelvoLogger::U::LogWarning(message, tag);
            break;
        case LogType::Log:
            if (CheckIfTagIsEnabled(sourceTag, isCustom)) KelvoLogger::U::Log(message, tag);
            break;
    }
}

void ShellLog::LogError(const std::exception& exception) {
    SubLog({}, LogSource::Shell, LogType::Error, exception.what());
}

}  // namespace Zarvex::Shell
