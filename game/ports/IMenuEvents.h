#pragma once
#include <functional>
#include <string_view>

namespace Game::Ports {

// What the meta-game's screens need of the menu event builder (analytics/CommonEvents, above
// them): a menu opened, which closes the one open before it. The builder installs itself;
// without it nothing is sent. Main thread only.
class IMenuEvents {
public:
    virtual ~IMenuEvents() = default;
    virtual void OpenMenu(std::string_view menu) = 0;

    // The installed builder, null when none.
    static IMenuEvents* Instance();
    static void SetProvider(std::function<IMenuEvents*()> provider);
};

}  // namespace Game::Ports
