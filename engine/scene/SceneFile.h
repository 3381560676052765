#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/OrderedJson.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine {

class GameObject;
class Scene;
class Transform;

// Scenes and templates as content JSON:
//
//   {"objects": [
//     {"id": "spawn", "name": "Spawn", "active": true, "layer": 0, "tag": "Untagged",
//      "transform": {"position": {"x": 0, "y": 1, "z": 0}, "rotation": {"x": 0, "y": 90, "z": 0},
//                    "scale": {"x": 1, "y": 1, "z": 1}},
//      "components": [
//        {"id": "spawner", "type": "Game.Spawner", "enabled": true,
//         "fields": {"count": 3, "mode": "Random", "target": {"ref": "finish"},
//                    "settings": {"asset": "Game/SpawnerSettings"}}}],
//      "children": [ ...objects... ]}]}
//
// Every key may be left out and keeps the engine's default. Transform values are local; a
// rotation with "w" is a quaternion, without it Euler angles in degrees (about Z, then X, then
// Y). "rectTransform" instead of "transform" gives the object the interface's rect transform:
// anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, rotation, scale. Components are made
// by qualified type name through the registry's adding factory; their fields are set by exact
// registered name through the registry (values, records, lists, enums by number or name),
// {"ref": id} names an object or component of the same file by its "id", {"asset": path} a
// settings asset by resource path, {"template": name} a template (Template.h). References are resolved once
// every object of the file exists, so they may point forwards. Awake and OnEnable come after all fields are
// set.
//
// An object {"template": name, "id", "name", "transform", "active"} places a copy of that
// template's root there, with the name, local transform and active flag given (the template's
// own where left out). The copy's ids are its own; the placing file reaches them as
// "instance id/inner id" (and the root itself as the instance id), and a reference inside the
// copy that the copy does not define names an id of the placing file. A template that places
// itself is refused. A key that names no field but a public writable property sets it.
//
// Unknown keys, types and fields are warnings naming the file and the object's path; the rest
// still loads. A file that cannot be read builds nothing and writes one error line.
class SceneFile {
public:
    // <content root>/Scenes/NAME.json
    static std::filesystem::path ScenePath(std::string_view name);

    // The file's document, checked to be a scene document; nothing (and an error line with the
    // path) when it is missing, not JSON or not shaped as a scene.
    static std::optional<OrderedJson> Read(const std::filesystem::path& file);

    // Builds the file's objects into `scene`; false (scene left empty) when the file can't be read.
    static bool Load(const std::filesystem::path& file, Scene& scene,
                     const TypeRegistry& registry = TypeRegistry::Main());

    // Builds a read document's root objects, under `parent` when given, else as roots of
    // `scene` (null: the scene being loaded, else the active one). `source` names the document
    // in messages. Returns the roots built, in file order.
    static std::vector<GameObject*> Build(const OrderedJson& document, const std::string& source,
                                          Scene* scene, Transform* parent,
                                          const TypeRegistry& registry = TypeRegistry::Main());

    // Deeper hierarchies are cut there (warning), so hostile content cannot exhaust the stack.
    static constexpr int MaxDepth = 256;
};

}  // namespace Engine
