#pragma once
#include <string>

#include "engine/reflection/RecordSerializer.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Zarvex::GDPR {

// Builds the consent pop-up's objects from its layout data: a tree of nodes
//   {"name", "active", "rect": {"anchorMin", "anchorMax", "pivot", "size", "position",
//    "offsetMin", "offsetMax", "stretch"}, "components": [{"type", ...fields}], "children": [...]}
// where a component's references name other nodes by their path from the built root
// ("Pages/FirstPage/Body"; "" is the root) and row templates by their name in `templates`.
// The root stays inactive until every field is set, so components wake up complete.
class GdprLayoutBuilder {
public:
    // Null (with an error line) when the node is not an object.
    static Engine::GameObject* Build(const Engine::OrderedJson& node, Engine::Transform* parent,
                                     const Engine::OrderedJson* templates = nullptr);
};

}  // namespace Zarvex::GDPR
