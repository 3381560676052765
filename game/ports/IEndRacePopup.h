#pragma once

namespace Game::Ports {

// An end-of-race popup of the meta-game (meta/popups, above this layer), as the game flow
// opens it. The popup brings the player back through GameController::ReturnToMenu when it
// closes. Main thread only.
class IEndRacePopup {
public:
    virtual ~IEndRacePopup() = default;
    virtual void Show() = 0;
};

}  // namespace Game::Ports
