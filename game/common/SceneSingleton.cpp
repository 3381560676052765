/*
 * Supplies the non-template helpers of the singleton template: a readable type name for its log
 * messages and a hook that runs a reset before the first scene load.
 */
#include "game/common/SceneSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/reflection/TypeRegistry.h"

namespace Game::SceneSingletonDetail {

std::string FullTypeName(const std::type_info& type) {
    if (const Engine::TypeInfo* registered = Engine::TypeRegistry::Main().Find(std::type_index(type)))
        return registered->Name();
    int status = 0;
    // The demangler allocates its result with malloc, so std::free has to release it; when it
    // fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string cpp = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    for (std::size_t i = 0; i < cpp.size(); ++i) {
        // Turns each "::" into one ".", so `Game::Foo` becomes `Game.Foo`; the extra increment
        // skips the second colon.
        if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += cpp[i];
        }
    }
    return name;
}

void OnEveryRunStart(void (*reset)()) {
    Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::BeforeFirstSceneLoad, reset);
}

}  // namespace Game::SceneSingletonDetail
