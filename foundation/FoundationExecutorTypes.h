#pragma once
#include "engine/TypeRegistry.h"

namespace Zarvex {

// Registers the main-thread executor, play-time timer, application identity, shared data and
// staff check types, and adds their load-time hooks (once per process: the play-time and staff
// check state start afresh before each run's first scene, then the staff check's hook runs).
// Call after RegisterFoundationTypes, which registers the service contract these implement.
void RegisterFoundationExecutorTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

}  // namespace Zarvex
