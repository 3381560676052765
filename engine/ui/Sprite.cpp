/*
 * Registers the data form under "Engine.Sprite" once: a repeated call finds the type already there
 * and returns.
 */
#include "engine/ui/Sprite.h"

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

void Sprite::RegisterType(TypeRegistry& registry) {
    if (registry.Of<Sprite>()) return;
    registry.Class<Sprite>("Engine.Sprite")
        .Field("name", &Sprite::name)
        .Field("size", &Sprite::size)
        .Field("uvRect", &Sprite::uvRect)
        .Field("border", &Sprite::border);
}

}  // namespace Engine
