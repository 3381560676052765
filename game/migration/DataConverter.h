#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/json/JSONValue.h"

namespace Engine {
class PreferenceStore;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// Moves the save of the earlier game version (every value JSON text in a wrapper, with a key
// list under "key_for_keys") once into the forms the game reads now, marks it done, then
// switches the first scene's objects on one per frame and lets the splash screen start waiting
// for the services. It sits before the service registry in the first scene, so the move is
// done before any service reads the store.
class DataConverter : public Engine::Component {
public:
    static constexpr const char* AlreadyConvertKey = "AlreadyConvertNewStack";
    static constexpr const char* KeyForKeys = "key_for_keys";
    static constexpr const char* LogPrefix = "[DATA CONVERTER] ";
    static constexpr const char* DailyRaceArrayPrefix = "SaveDailyRaceArray";
    static constexpr const char* DailyRaceCanPlayPrefix = "SaveDailyRaceCanPlay";

    std::vector<Engine::Ref<Engine::GameObject>> objectsToEnable;
    // The splash component; it must implement the splash port.
    Engine::Ref<Engine::Component> zarvexSplashscreen;

    void Awake() override;

    // The whole move; does nothing without an old key list.
    void Convert();
    const std::vector<std::string>& KeyForKeysList() const { return _keyForKeysList; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::PreferenceStore* Store() const;
    void LoadKeyForKeys();
    void ConvertGameData();
    void ConvertShopData();
    void ConvertOtherData();

    // The wrapped value under an old key, nothing (with a warning) when it is not there.
    std::optional<Zarvex::Json::JSONValue> GetJsonNode(const std::string& key) const;
    void ConvertInt(const std::string& oldKey, const std::string& newKey);
    void ConvertBool(const std::string& key);
    void ConvertText(const std::string& key);
    void ConvertLong(const std::string& key);
    void ConvertDailyRaceArray(const std::string& key);
    void WarnCouldNotParse(const std::string& key) const;

    Engine::Routine EnableObjects();

    std::vector<std::string> _keyForKeysList;
};

}  // namespace Game
