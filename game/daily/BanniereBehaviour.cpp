/*
 * Links one banner to the daily race controller, which keeps a list of banners and writes the
 * countdown and previews into them. The banner fetches its own logo, and asks for its previews
 * when it starts or is enabled. Each call first checks that the controller exists, because banners
 * can be enabled before it is set up.
 */
#include "game/daily/BanniereBehaviour.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyRaceController.h"
#include "game/flow/GameController.h"

namespace Game {

void BanniereBehaviour::SetLogo() {
    auto* daily = DailyRaceController::Instance();
    if (!Logo || !daily) return;
    const std::string logo = daily->GetCurrentLogo();
    // An empty name means that no race or no logo for its city is known. The sprite is then
    // cleared, which lets OnEnable and OnDisable see the gap and try again.
    if (logo.empty()) {
        Logo->sprite.reset();
    } else {
        Engine::Sprite sprite;
        sprite.name = logo;
        Logo->sprite = sprite;
    }
}

void BanniereBehaviour::Start() {
    // The controller is set up by the game flow's start, after the scene's objects are made.
    SetLogo();
    if (auto* daily = DailyRaceController::Instance()) {
        // The controller's Init may have found this banner already; AddBanniere ignores one it
        // holds.
        daily->AddBanniere(this);
        _registered = true;
        // OnEnable may have run before the controller existed, so an active banner asks for its
        // previews again here.
        if (gameObject()->activeInHierarchy()) daily->DisplayItemRender(this);
    }
}

void BanniereBehaviour::OnEnable() {
    if (Logo && !Logo->sprite) SetLogo();
    if (auto* daily = DailyRaceController::Instance()) daily->DisplayItemRender(this);
}

void BanniereBehaviour::OnDisable() {
    if (Logo && !Logo->sprite) SetLogo();
    if (auto* daily = DailyRaceController::Instance()) daily->StopItemRender(this);
}

void BanniereBehaviour::OnDestroy() {
    if (_registered)
        if (auto* daily = DailyRaceController::Instance()) daily->RemoveBanniere(this);
}

void BanniereBehaviour::ClickOnBanniere() {
    auto* daily = DailyRaceController::Instance();
    auto* game = GameController::Instance();
    if (!daily) return;
    // ClickOnDailyRaces toggles the mode, so calling it while daily mode is on would leave the
    // mode. The banner is only a way in.
    if (!game || !game->IsDailyModeActive()) daily->ClickOnDailyRaces();
}

void BanniereBehaviour::SetCoinImage(int index, const std::string& sprite) {
    if (index < 0 || index >= static_cast<int>(PreviewRefs.size())) return;
    PreviewRef& slot = PreviewRefs[index];
    if (slot.Image) {
        Engine::Sprite coin;
        coin.name = sprite;
        slot.Image->sprite = coin;
        // White removes a tint left on the slot, so the coin shows in its own colours.
        slot.Image->color = Engine::Colors::White;
    }
    if (slot.RawImage) slot.RawImage->SetEnabled(false);
}

void BanniereBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<BanniereBehaviour>()) return;
    // The PreviewRefs field below holds values of this type, so its registration comes first.
    PreviewRef::RegisterType(registry);
    using B = BanniereBehaviour;
    registry.Class<B>("BanniereBehaviour")
        .Component()
        .Field("Parent", &B::Parent)
        .Field("RemainingText", &B::RemainingText)
        .Field("Logo", &B::Logo)
        .Field("PreviewRefs", &B::PreviewRefs)
        .Method("ClickOnBanniere", &B::ClickOnBanniere)
        .AddableComponent();
}

}  // namespace Game
