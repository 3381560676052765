/*
 * Defines the projection choice as a 32-bit enum with fixed values and declares its registration.
 */
#pragma once
#include <cstdint>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Preview3D {

enum class CameraProjectionType : std::int32_t { Perspective = 0, Orthographic = 1 };

void RegisterCameraProjectionTypeType(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Preview3D
