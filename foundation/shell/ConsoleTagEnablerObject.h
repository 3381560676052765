#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/shell/LogSource.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shell {

// The console tag settings asset ("Console/ConsoleTagEnablerObject"). The operations lock,
// so the console may read tags on any thread while the editor switches them.
class ConsoleTagEnablerObject {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* PATH_IN_RESOURCES = "Console/ConsoleTagEnablerObject";

    struct TagEnabler {
        LogSource source = LogSource::ABTesting;
        bool enabled = false;
    };

    ConsoleTagEnablerObject() = default;
    ConsoleTagEnablerObject(const ConsoleTagEnablerObject& other);
    ConsoleTagEnablerObject& operator=(const ConsoleTagEnablerObject& other);

    // New empty rows, custom tags on, then every source switched off in value order.
    void CreateDictionary();
    std::optional<TagEnabler> GetTag(LogSource source);
    void SetTag(LogSource source, bool enabled);
    void EnableTag(LogSource tag, bool enabled);
    void SetAllTags(bool enabled);
    bool IsTagEnabled(LogSource tag);
    bool AreCustomTagsEnabled();
    std::map<LogSource, bool> GetTags();

    // Serialised fields, in order. TagsEnabled stays absent until first needed.
    std::optional<std::vector<TagEnabler>> TagsEnabled;
    std::string CustomFlagKey = "CUSTOM_FLAGS_ENABLED";
    bool CustomTagsEnabled = true;

private:
    void EnsureRows();
    void SetTagLocked(LogSource source, bool enabled);
    void CreateDictionaryLocked();
    std::mutex _lock;
};

}  // namespace Zarvex::Shell
