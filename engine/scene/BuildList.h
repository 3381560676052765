#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/TypeRegistry.h"

namespace Engine {

// The scenes of the build by index: <content root>/Scenes/BuildList.json,
//   {"scenes": ["Start", "Game"]}
// where a name's place in the list is its build index and Scenes/NAME.json its file.
class BuildList {
public:
    static std::filesystem::path Path();

    // The names in index order; nothing (and an error line) when the list can't be read.
    // A name that could leave the Scenes folder is refused with an error line and its
    // index stays empty, so the later indices keep their places.
    static std::optional<std::vector<std::string>> Read();

    // Registers every listed scene with SceneManager, each with a loader that reads its file
    // when the scene loads (a missing or broken file: an error line and an empty scene).
    // Returns the number registered.
    static int RegisterScenes(const TypeRegistry& registry = TypeRegistry::Main());
};

}  // namespace Engine
