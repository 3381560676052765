#pragma once
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/Attribute.h"

namespace Zarvex::IngameEditor {

// The options every expose marker shares. A marker is written in a type's registration as
// `.Marker("ExposeField", {{"GroupName", "Utility"}, {"Min", 0}})`; an option left out keeps the
// default below, and one of the wrong JSON type is ignored with a warning.
class ParentExposeAttribute {
public:
    virtual ~ParentExposeAttribute() = default;

    bool AutoCloseEditor = false;
    bool ForceFavorite = false;
    std::optional<std::string> GroupName;
    float AutoUpdateRealTime = 0.0f;
    int AutoUpdateFrames = 0;
    // Initial arguments of a method's parameters, in order: numbers, texts, bools, and arrays of
    // two or three numbers for vectors (held as double, std::int64_t, std::uint64_t, std::string,
    // bool, glm::vec2 or glm::vec3); an entry that is none of these is empty.
    std::optional<std::vector<std::any>> Args;

protected:
    virtual void ReadOptions(const Engine::Attribute& marker);
};

}  // namespace Zarvex::IngameEditor
