#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Dates {

// The outcome of one trusted-time measurement.
enum class Result { SUCCESS = 0, FAILED = 1 };

// Registers the enumeration with the type registry.
void RegisterResult(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Dates
