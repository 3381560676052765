#pragma once

namespace Game::Ports {

// One key step of the end panel (meta/chestroom/EndgameKeyUI, above this layer), as the panel
// drives it. Main thread only.
class IEndgameKeyUI {
public:
    virtual ~IEndgameKeyUI() = default;
    // Shows (true) or hides (false) the step's unlocked look.
    virtual void SetState(bool unlocked) = 0;
    // Plays the step's unlock animation while `active`.
    virtual void ActivateAnim(bool active) = 0;
};

}  // namespace Game::Ports
