/*
 * Fills one type registry with the game's types by calling one registration function after another
 * in a fixed sequence. Three free functions go first, then the static RegisterType of the classes,
 * which describe themselves to the same registry. Nothing is returned, so the entries left in the
 * registry are the whole outcome.
 */
#include "game/GameTypes.h"

#include "game/ab/MyABTestController.h"
#include "game/camera/BackgroundController.h"
#include "game/camera/CameraController.h"
#include "game/camera/ColorPalette.h"
#include "game/clock/Clock.h"
#include "game/clock/ClockSettings.h"
#include "game/coins/CoinsController.h"
#include "game/coins/CurrencyCounterBehaviour.h"
#include "game/common/AnimationBehaviour.h"
#include "game/common/PersistentObject.h"
#include "game/daily/BanniereBehaviour.h"
#include "game/daily/CoinButtonQuickFix.h"
#include "game/daily/DailyRace.h"
#include "game/daily/DailyRaceButtonTeaser.h"
#include "game/daily/DailyRaceController.h"
#include "game/daily/EnableDailyRaceShop.h"
#include "game/daily/RemainingTimeText.h"
#include "game/daily/TownType.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/flow/AnimatorEvents.h"
#include "game/flow/GameController.h"
#include "game/migration/DataConverter.h"
#include "game/names/NameController.h"
#include "game/roster/FinishLineBehaviour.h"
#include "game/roster/PlayerController.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/PlayerState.h"
#include "game/settings/SettingsController.h"
#include "game/settings/UIFlowGDPRButton.h"
#include "game/settings/UIFlowHapticToggle.h"
#include "game/settings/UIFlowSoundToggle.h"
#include "game/skins/SkinReferences.h"
#include "game/track/BoostBehaviour.h"
#include "game/track/BoostType.h"
#include "game/track/CreateLineRendererCollider.h"
#include "game/track/PatternBehaviour.h"
#include "game/track/PatternController.h"
#include "game/track/Stage.h"
#include "game/track/TyrolienneBehaviour.h"
#include "game/ui/ChangeLangage.h"
#include "game/ui/FxController.h"
#include "game/ui/UiController.h"

namespace Game {

// There is no check here against a second call. That rests on the individual functions:
// RegisterType of ColorPalette, BackgroundController, CameraController and MyABTestController, for
// instance, returns as soon as the registry has the type. A type added to this list needs the same
// guard, or a repeated call would register it twice.
void RegisterGameTypes(Engine::TypeRegistry& registry) {
    RegisterPlayerStateType(registry);
    RegisterBoostTypeType(registry);
    RegisterTownTypeType(registry);
    CameraController::RegisterType(registry);
    // The palette goes in before BackgroundController, whose _colorPalettes field is a list of
    // shared pointers to it.
    ColorPalette::RegisterType(registry);
    BackgroundController::RegisterType(registry);
    ClockSettings::RegisterType(registry);
    Clock::RegisterType(registry);
    AnimationBehaviour::RegisterType(registry);
    SkinReferences::RegisterType(registry);
    PlayerBehaviour::RegisterType(registry);
    BoostBehaviour::RegisterType(registry);
    TyrolienneBehaviour::RegisterType(registry);
    CreateLineRendererCollider::RegisterType(registry);
    Stage::RegisterType(registry);
    PatternBehaviour::RegisterType(registry);
    PatternController::RegisterType(registry);
    EnemyBehaviour::RegisterType(registry);
    NameController::RegisterType(registry);
    // BackgroundController, registered earlier, has a _playerController field that refers to this
    // class. The list is therefore not in strict dependency order, and a field may name a
    // component that enters the registry later.
    PlayerController::RegisterType(registry);
    FinishLineBehaviour::RegisterType(registry);
    CoinsController::RegisterType(registry);
    CurrencyCounterBehaviour::RegisterType(registry);
    UiController::RegisterType(registry);
    ChangeLangage::RegisterType(registry);
    GameController::RegisterType(registry);
    AnimatorEvents::RegisterType(registry);
    PersistentObject::RegisterType(registry);
    MyABTestController::RegisterType(registry);
    DailyRace::RegisterType(registry);
    DailyRaceController::RegisterType(registry);
    BanniereBehaviour::RegisterType(registry);
    RemainingTimeText::RegisterType(registry);
    DailyRaceButtonTeaser::RegisterType(registry);
    EnableDailyRaceShop::RegisterType(registry);
    CoinButtonQuickFix::RegisterType(registry);
    SettingsController::RegisterType(registry);
    UIFlowSoundToggle::RegisterType(registry);
    UIFlowHapticToggle::RegisterType(registry);
    UIFlowGDPRButton::RegisterType(registry);
    FxController::RegisterType(registry);
    DataConverter::RegisterType(registry);
}

}  // namespace Game
