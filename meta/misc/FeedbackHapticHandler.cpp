#include "meta/misc/FeedbackHapticHandler.h"

#include "game/ports/IHapticSwitch.h"

namespace Zarvex {

bool FeedbackHapticHandler::canHaptic = true;

namespace {
class Switch : public Game::Ports::IHapticSwitch {
public:
    void SetCanHaptic(bool enabled) override { FeedbackHapticHandler::canHaptic = enabled; }
    bool CanHaptic() const override { return FeedbackHapticHandler::canHaptic; }
};
}  // namespace

void FeedbackHapticHandler::Install() {
    static Switch hapticSwitch;
    Game::Ports::IHapticSwitch::SetProvider([]() -> Game::Ports::IHapticSwitch* { return &hapticSwitch; });
}

}  // namespace Zarvex
