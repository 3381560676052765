#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/ports/IMenuEvents.h"

namespace Fakes {

// The menus reported opened, in order; the menu-events port while it lives.
class RecordingMenus : public Game::Ports::IMenuEvents {
public:
    RecordingMenus() {
        Game::Ports::IMenuEvents::SetProvider([this]() -> Game::Ports::IMenuEvents* { return this; });
    }
    ~RecordingMenus() override { Game::Ports::IMenuEvents::SetProvider(nullptr); }
    RecordingMenus(const RecordingMenus&) = delete;
    RecordingMenus& operator=(const RecordingMenus&) = delete;

    void OpenMenu(std::string_view menu) override { opened.emplace_back(menu); }
    std::vector<std::string> opened;
};

}  // namespace Fakes
