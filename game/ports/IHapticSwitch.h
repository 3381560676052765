#pragma once
#include <functional>

namespace Game::Ports {

// The haptic player's on/off switch (the meta-game's feedback handler, above this layer) as the
// settings see it. The handler installs itself; without it the stored flag is kept and nothing
// else happens. Main thread only.
class IHapticSwitch {
public:
    virtual ~IHapticSwitch() = default;
    virtual void SetCanHaptic(bool canHaptic) = 0;
    virtual bool CanHaptic() const = 0;

    // The installed switch, null when none.
    static IHapticSwitch* Instance();
    static void SetProvider(std::function<IHapticSwitch*()> provider);
};

}  // namespace Game::Ports
