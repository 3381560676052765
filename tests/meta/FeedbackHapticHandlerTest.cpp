#include <gtest/gtest.h>

#include "engine/reflection/TypeRegistry.h"
#include "game/ports/IHapticSwitch.h"
#include "meta/MetaTypes.h"
#include "meta/misc/FeedbackHapticHandler.h"

namespace {

// The game's haptic setting reaches the meta-game's switch once the meta types are registered.
TEST(FeedbackHapticHandler, TheGameHapticSwitchWritesCanHaptic) {
    Engine::TypeRegistry registry;
    Zarvex::RegisterMetaTypes(registry);
    Game::Ports::IHapticSwitch* haptics = Game::Ports::IHapticSwitch::Instance();
    ASSERT_NE(haptics, nullptr);

    haptics->SetCanHaptic(false);
    EXPECT_FALSE(Zarvex::FeedbackHapticHandler::canHaptic);
    EXPECT_FALSE(haptics->CanHaptic());
    haptics->SetCanHaptic(true);
    EXPECT_TRUE(Zarvex::FeedbackHapticHandler::canHaptic);
    EXPECT_TRUE(haptics->CanHaptic());
}

}  // namespace
