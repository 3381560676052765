/*
 * Reads a JSON list of scene names and registers them with SceneManager under their places in that
 * list. Read parses and checks the file on each call and leaves an empty string for a name it
 * refuses; RegisterScenes skips those blanks, so {"scenes": ["Start", 5, "Game"]} registers Start
 * as 0 and Game as 2 and returns 2. The scene files themselves are opened only when a registered
 * loader runs.
 */
#include "engine/scene/BuildList.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/Resources.h"
#include "engine/scene/SceneFile.h"

namespace Engine {

std::filesystem::path BuildList::Path() {
    return Resources::ContentRoot() / "Scenes" / "BuildList.json";
}

std::optional<std::vector<std::string>> BuildList::Read() {
    const std::filesystem::path file = Path();
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        Debug::LogError("[BuildList] The build list '" + file.string() + "' is missing; no scenes.");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<OrderedJson> json = RecordSerializer::Parse(text.str(), &error);
    if (!json) {
        Debug::LogError("[BuildList] Broken JSON in '" + file.string() + "': " + error + "; no scenes.");
        return std::nullopt;
    }
    // A root that is not an object is treated like an absent key, so the test below covers both.
    auto scenes = json->is_object() ? json->find("scenes") : json->end();
    if (scenes == json->end() || !scenes->is_array()) {
        Debug::LogError("[BuildList] '" + file.string() +
                        "' is not a build list: expected {\"scenes\": [names]}.");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const OrderedJson& name = (*scenes)[i];
        if (!name.is_string() || !Resources::IsValidPath(name.get<std::string>())) {
            Debug::LogError("[BuildList] '" + file.string() + "': scene " + std::to_string(i) + " (" +
                            name.dump() + ") is not a usable scene name; that index stays empty.");
            names.emplace_back();
            continue;
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

int BuildList::RegisterScenes(const TypeRegistry& registry) {
    std::optional<std::vector<std::string>> names = Read();
    if (!names) return 0;
    int registered = 0;
    for (std::size_t i = 0; i < names->size(); ++i) {
        const std::string& name = (*names)[i];
        if (name.empty()) continue;
        // The loader keeps its own copy of the name, as the list goes away on return, but only a
        // pointer to the registry, which must therefore outlive every load.
        SceneManager::RegisterScene(static_cast<int>(i), name, [name, registry = &registry](Scene& scene) {
            SceneFile::Load(SceneFile::ScenePath(name), scene, *registry);
        });
        ++registered;
    }
    return registered;
}

}  // namespace Engine
