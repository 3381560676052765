/*
 * Registers the zipline component and its cable points with the reflection registry. The point
 * list is private, so its flags mark it as serialized; a repeated call returns early.
 */
#include "game/track/TyrolienneBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"

namespace Game {

void TyrolienneBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<TyrolienneBehaviour>()) return;
    auto type = registry.Class<TyrolienneBehaviour>("TyrolienneBehaviour")
                    .Component()
                    .Field("_transforms", &TyrolienneBehaviour::_transforms,
                           Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
    type.AddableComponent();
}

}  // namespace Game
