#pragma once
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

// Registers the main-thread executor, play-time timer, application identity, shared data and
// staff check types. Call after RegisterFoundationTypes, which registers the service contract
// these implement. Also adds (once per process) a silent hook that starts the play-time and
// staff-check state afresh before each run's first scene, as a new process would.
void RegisterFoundationExecutorTypes(Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

// Adds the staff check's load-time hook, ZarvexerChecker::OnGameStartStatic, run before each
// run's first scene; the program calls it once at start. It reads the staff-check settings
// then, so a run without them writes their missing-asset line. Answers the hook's id
// (SceneManager::RemoveLoadHook).
int AddStaffCheckLoadHook();

}  // namespace Zarvex
