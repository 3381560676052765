#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class RawImage;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Preview3D {

// Authoring link between a camera and the raw image that shows what it draws; nothing at run time.
class UICameraRenderer : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::RawImage> rawImage;

    // Authoring tools call it: a missing raw image becomes the one on this object.
    void OnValidate();

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::Preview3D
