/*
 * Sends "open menu" and "close menu" events through AnalyticsCenter and measures how long a menu
 * stayed open in total play time, not wall-clock time. The open menu's name is held by
 * AnalyticsCenter, while its opening time and the session tracker sit in one function-local
 * MenuState. OpenMenu closes the menu still on record before it records the new one. Init must
 * come first, since both senders log an error and send nothing without it.
 */
#include "analytics/CommonEvents.h"

#include "analytics/AnalyticsCenter.h"
#include "analytics/SessionUtilities.h"
#include "foundation/logging/ZarLog.h"
#include "game/ports/IMenuEvents.h"

namespace Zarvex::Analytics {
namespace {

struct MenuState {
    bool isInit = false;
    SessionUtilities* sessionUtilities = nullptr;
    float lastOpenedMenuTime = 0;
};

MenuState& State() {
    static MenuState state;
    return state;
}

class MenuEvents : public Game::Ports::IMenuEvents {
public:
    void OpenMenu(std::string_view menu) override { CommonEvents::OpenMenu(menu); }
};

}  // namespace

void CommonEvents::InstallAsMenuEvents() {
    // The provider hands out this object's address, so it is static and outlives the call.
    static MenuEvents events;
    Game::Ports::IMenuEvents::SetProvider([]() -> Game::Ports::IMenuEvents* { return &events; });
}

void CommonEvents::Init(SessionUtilities* sessionUtilities) {
    // A second Init keeps the first tracker; Reset must run before another one is accepted.
    if (State().isInit) return;
    State().sessionUtilities = sessionUtilities;
    State().isInit = true;
}

void CommonEvents::Reset() {
    State() = MenuState{};
}

bool CommonEvents::IsInit() {
    return State().isInit;
}

void CommonEvents::OpenMenu(std::string_view menu, const Ports::IAnalyticsHub::ParamDict* additionalParams) {
    MenuState& state = State();
    if (!state.isInit) {
        Logging::ZarLog::Error(LOG_EMITTER_ID, "[CommonEvents.OpenMenu] Failed to send OpenMenu " +
                                                   std::string(menu) +
                                                   " event, AnalyticsCenter has not been initialized!");
        return;
    }
    std::string& open = AnalyticsCenter::lastOpenedMenuName();
    // The previous menu is closed before the name and time are overwritten, because CloseMenu
    // subtracts lastOpenedMenuTime. If one menu opened at 40 s and the next opens at 55 s, the
    // close event carries 15; in the other order it would carry 0.
    if (!open.empty()) CloseMenu(std::string(open));
    AnalyticsCenter::lastOpenedMenuName() = std::string(menu);
    state.lastOpenedMenuTime =
        state.sessionUtilities ? static_cast<float>(state.sessionUtilities->GetTotalPlayTime()) : 0;
    AnalyticsParameters parameters;
    parameters.Set("custom_menu", std::any(std::string(menu)));
    if (additionalParams)
        for (const auto& [key, value] : *additionalParams) parameters.Set(key, value);
    AnalyticsCenter::SendEventInternal("open menu", 1, std::move(parameters));
}

void CommonEvents::CloseMenu(std::string_view menu) {
    MenuState& state = State();
    if (!state.isInit) {
        Logging::ZarLog::Error(LOG_EMITTER_ID, "[CommonEvents.CloseMenu] Failed to send CloseMenu " +
                                                   std::string(menu) +
                                                   " event, AnalyticsCenter has not been initialized!");
        return;
    }
    // Without a tracker both ends of the interval read 0, so the event is still sent, with a time
    // of 0.
    float now = state.sessionUtilities ? static_cast<float>(state.sessionUtilities->GetTotalPlayTime()) : 0;
    float t = now - state.lastOpenedMenuTime;
    AnalyticsParameters parameters;
    parameters.Set("time", std::any(t));
    parameters.Set("custom_menu", std::any(std::string(menu)));
    AnalyticsCenter::SendEventInternal("close menu", t, std::move(parameters));
}

}  // namespace Zarvex::Analytics
