#pragma once
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class RawImage;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// One reward preview slot: an image for an icon or the coin sprite, and a raw image that
// receives a 3D render of an item.
struct PreviewRef {
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::RawImage> RawImage;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Game
