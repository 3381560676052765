/*
 * Loads the clock's address and timeout from the resources and registers both fields for
 * serialization.
 */
#include "game/clock/ClockSettings.h"

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Game {

std::shared_ptr<ClockSettings> ClockSettings::GetSettings() {
    if (auto asset = Engine::Resources::Load<ClockSettings>(PATH_IN_RESOURCES)) return asset;
    // This default instance is not kept: while the asset is missing, each call returns a fresh
    // one, and changes to it are lost.
    return std::make_shared<ClockSettings>();
}

void ClockSettings::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ClockSettings>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<ClockSettings>("ClockSettings")
        .Field("_url", &ClockSettings::_url, Private)
        .Field("_requestTimeout", &ClockSettings::_requestTimeout, Private);
}

}  // namespace Game
