/*
 * Builds the configured popups and decides which of them to show. Init instantiates the templates
 * and fills a map from id to configuration; it has to run before any popup can be found or drawn.
 * ShowPopup takes a named popup from that map, while the random path walks the configuration list,
 * keeps the popups that may show now, and prefers a forced one over a weighted draw.
 */
#include "meta/popups/PopupsController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "foundation/extensions/ListExtension.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "meta/popups/PopupAnalytics.h"
#include "playerdata/consent/GDPRManager.h"

namespace Zarvex::Popups {

Services::ServiceStatus PopupsController::Init() {
    _popupsById.clear();
    for (auto& config : popupsConfig) {
        if (!config.template_) {
            Engine::Debug::LogError("[PopupsController] Popup \"" + config.id + "\" has no template.");
            // A configuration skipped here gets no map entry, so asking for its id later is
            // reported as unknown.
            continue;
        }
        Engine::GameObject* copy = Engine::Instantiate(*config.template_, popupsRootTransform.Get());
        if (!copy) continue;
        copy->SetActive(false);
        config.popup = copy->GetComponent<Popup>();
        // A copy without a Popup is logged but still enters the map with an empty popup;
        // GetPopupById then answers null for it.
        if (config.popup)
            config.popup->Init();
        else
            Engine::Debug::LogError("[PopupsController] The template of popup \"" + config.id +
                                    "\" carries no Popup.");
        if (_popupsById.contains(config.id)) {
            Engine::Debug::LogError("Popups can't have duplicate ids. Popup with Id \"" + config.id +
                                    "\" already exists.");
            return Services::ServiceStatus::FAILURE;
        }
        // The map points into popupsConfig, so that vector must not grow, shrink or be reordered
        // after Init, or the pointers would no longer lead to the right entries.
        _popupsById.emplace(config.id, &config);
    }
    return Services::ServiceStatus::SUCCESS;
}

void PopupsController::ShowPopup(const std::string& id, bool forceShow) {
    // Raised before CanBeShown is asked, so the test already sees the present request counted.
    ++showPopupCounter;
    if (id.empty()) {
        ShowRandomPopup();
        return;
    }
    Popup* popup = GetPopupById(id);
    if (!popup) {
        Engine::Debug::LogError("[PopupsController] No popup has the id \"" + id + "\".");
        return;
    }
    // With forceShow the test is not even evaluated.
    if (forceShow || popup->CanBeShown()) popup->Show();
}

void PopupsController::ShowGDPRPopup(const std::string& location) {
    auto* registry = Services::ServicesManager::Instance();
    auto* gdpr = registry ? registry->GetService<GDPR::GDPRManager>(true) : nullptr;
    if (!gdpr) {
        Engine::Debug::LogError("[PopupsController] No consent manager to show the consent pop-up.");
        return;
    }
    Tasks::TasksExtensions::HandleBackgroundException(gdpr->ShowPopUp(location));
}

Popup* PopupsController::GetPopupById(const std::string& id) {
    auto found = _popupsById.find(id);
    return found == _popupsById.end() ? nullptr : found->second->popup.Get();
}

std::vector<PopupConfig*> PopupsController::GetDisplayablePopups() {
    std::vector<PopupConfig*> displayable;
    for (auto& config : popupsConfig)
        if (config.popup && config.popup->CanBeShown()) displayable.push_back(&config);
    return displayable;
}

void PopupsController::ShowRandomPopup() {
    // The candidates hold a live popup that passed CanBeShown, which is why the code below uses
    // config->popup without a null test.
    const std::vector<PopupConfig*> candidates = GetDisplayablePopups();
    if (candidates.empty()) return;

    PopupConfig* forced = nullptr;
    // The comparison is strict, so a later equal priority does not replace an earlier one: forced
    // popups with priorities 2, 5 and 5 give the second.
    for (PopupConfig* config : candidates)
        if (config->popup->displayMode == PopupDisplayMode::ForcedIfAvailable &&
            (!forced || config->popup->showPriority > forced->popup->showPriority))
            forced = config;
    if (forced) {
        forced->popup->Show();
        PopupAnalytics::OpenMenu(forced->id);
        return;
    }

    // Candidate indices are repeated by weight: weights 3, 0 and 1 give the list 0, 0, 0, 2, so
    // three of the four entries lead to the first candidate. A weight of zero or less adds
    // nothing.
    std::vector<std::size_t> draw;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        for (std::int32_t n = 0; n < candidates[i]->popup->randomWeight; ++n) draw.push_back(i);
    // Reached when no candidate has a positive weight; nothing is shown or reported then.
    if (draw.empty()) return;
    PopupConfig* drawn = candidates[Extensions::ListExtension::RandomElement(draw, &_random)];
    drawn->popup->Show();
    PopupAnalytics::OpenMenu(drawn->id);
}

void PopupsController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PopupsController>()) return;
    Popup::RegisterType(registry);
    PopupConfig::RegisterType(registry);
    PopupColorPaletteScriptable::RegisterType(registry);
    registry.Class<PopupsController>("Zarvex.Popups.PopupsController")
        .Component()
        .Field("popupsRootTransform", &PopupsController::popupsRootTransform)
        .Field("popupsConfig", &PopupsController::popupsConfig)
        .Field("colorPalette", &PopupsController::colorPalette)
        .Field("showPopupCounter", &PopupsController::showPopupCounter);
}

}  // namespace Zarvex::Popups
