/*
 * Puts the A/B test component into a scene and fills its fields from a JSON content file. The
 * object is created before the file is looked for, so the caller gets a component even when the
 * data is missing or unreadable.
 */
#include "playerdata/segmentation/SegmentationScene.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/Resources.h"
#include "playerdata/segmentation/ABTesting.h"

namespace Zarvex {
namespace {

// The overlay folder comes first, so a file there replaces the content folder's file as a whole;
// the two are not merged. The error_code overload makes a path that cannot be examined count as
// absent instead of throwing.
std::optional<std::filesystem::path> SceneDataFile() {
    for (const std::filesystem::path& root :
         {Engine::Resources::OverlayRoot(), Engine::Resources::ContentRoot()}) {
        if (root.empty()) continue;
        std::filesystem::path file = root / ABTestingSceneDataPath;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

}  // namespace

Abtesting::ABTesting* AddSegmentationSceneContents(Engine::Scene& scene) {
    auto* component = Engine::GameObject::Create("ABTesting", &scene)->AddComponent<Abtesting::ABTesting>();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Main().Of<Abtesting::ABTesting>();
    std::optional<std::filesystem::path> file = SceneDataFile();
    if (!file || !type) {
        Engine::Debug::LogError("[ABTesting] No A/B test data at " + std::string(ABTestingSceneDataPath) +
                                (type ? "" : " (type not registered)") + ": no A/B test runs.");
        return component;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Engine::RecordSerializer::ReadResult read =
        Engine::RecordSerializer::FromJsonOverwrite(text.str(), dynamic_cast<void*>(component), *type);
    if (!read) {
        // A failed read may already have filled part of the list; clearing it keeps half-read
        // tests from running.
        component->abTestingConfigs.clear();
        Engine::Debug::LogError("[ABTesting] A/B test data " + file->string() + " cannot be read (" +
                                read.Error + "): no A/B test runs.");
        return component;
    }
    for (const std::string& warning : read.Warnings)
        Engine::Debug::LogWarning("[ABTesting] " + file->string() + ": " + warning);
    return component;
}

}  // namespace Zarvex
