#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/extensions/ExtensionsRandom.h"
#include "foundation/services/ServiceStatus.h"
#include "game/common/SceneSingleton.h"
#include "game/ports/IPopupManager.h"
#include "meta/popups/Popup.h"
#include "meta/popups/PopupColorPaletteScriptable.h"
#include "meta/popups/PopupConfig.h"

namespace Engine {
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Popups {

// The popup manager of the game scene: it makes every configured popup once, inactive, at Init,
// then shows a named one or one drawn among those that may show now. Every ShowPopup request
// counts, shown or not; the popups' cool-downs are measured in those requests. Main thread only.
class PopupsController : public Game::SceneSingleton<PopupsController>, public Game::Ports::IPopupManager {
public:
    using Game::SceneSingleton<PopupsController>::Instance;

    Engine::Ref<Engine::Transform> popupsRootTransform;
    std::vector<PopupConfig> popupsConfig;
    std::shared_ptr<PopupColorPaletteScriptable> colorPalette;  // authoring only
    std::int32_t showPopupCounter = 0;

    // Makes the popups; FAILURE, with an error line, at a duplicate id (the popups made up to it
    // stay).
    Services::ServiceStatus Init() override;
    void ResetService() {}

    // An empty id draws a random popup. An unknown id is counted and written as an error.
    virtual void ShowPopup(const std::string& id, bool forceShow);
    // Opens the consent pop-up without waiting for it.
    virtual void ShowGDPRPopup(const std::string& location);
    virtual Popup* GetPopupById(const std::string& id);
    // A forced popup that may show wins (highest showPriority, the first on ties); else one
    // drawn by weight. The menu opened is reported under the id of the popup shown.
    virtual void ShowRandomPopup();
    // The configurations whose popup may show now, in configured order.
    virtual std::vector<PopupConfig*> GetDisplayablePopups();

    template <class T>
    T* GetPopupOfType() {
        for (auto& config : popupsConfig)
            if (auto* popup = dynamic_cast<T*>(config.popup.Get())) return popup;
        return nullptr;
    }
    // None rather than an empty list.
    template <class T>
    std::optional<std::vector<T*>> GetAllPopupsOfType() {
        std::vector<T*> found;
        for (auto& config : popupsConfig)
            if (auto* popup = dynamic_cast<T*>(config.popup.Get())) found.push_back(popup);
        if (found.empty()) return std::nullopt;
        return found;
    }
    template <class T>
    T* GetPopupById(const std::string& id) {
        return dynamic_cast<T*>(GetPopupById(id));
    }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::map<std::string, PopupConfig*, std::less<>> _popupsById;
    Extensions::Random _random;
};

}  // namespace Zarvex::Popups
