#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor::Console {

// The five notification switches offered to the member panel; stored as 1 or 0 per key.
class NotificationCommands : public Engine::Component {
public:
    static constexpr const char* EXCEPTION_PREFERENCE_KEY = "InGameEditor.ErrorNotifications.Exception";
    static constexpr const char* ERROR_PREFERENCE_KEY = "InGameEditor.ErrorNotifications.Error";
    static constexpr const char* WARNING_PREFERENCE_KEY = "InGameEditor.ErrorNotifications.Warning";
    static constexpr const char* ASSERT_PREFERENCE_KEY = "InGameEditor.ErrorNotifications.Assert";
    static constexpr const char* LOG_PREFERENCE_KEY = "InGameEditor.ErrorNotifications.Log";
    static void RegisterType(Engine::TypeRegistry& registry);

    bool exceptionEnabled = false;
    bool errorEnabled = false;
    bool warningEnabled = false;
    bool assertEnabled = false;
    bool logEnabled = false;

    void Save();
    // The stored switch, else the settings' device switch of that type.
    static bool GetEnabledValue(const std::string& key, int logType);

    void Awake() override;

private:
    void SaveSettings();
};

}  // namespace Zarvex::IngameEditor::Console
