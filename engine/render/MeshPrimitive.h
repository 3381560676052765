#pragma once

namespace Engine {

// The built-in meshes a MeshFilter may name (Mesh's primitives).
enum class MeshPrimitive { None, Box, Sphere, Capsule, Plane, Quad };

}  // namespace Engine
