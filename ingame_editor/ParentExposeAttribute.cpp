/*
 * Fills the shared marker options from a marker's JSON arguments. Bools and numbers go through one
 * generic lambda, while GroupName and Args are handled separately because they are optional and
 * accept null as "not given", without a warning. ArgValue turns the entries of Args into std::any
 * values of a few fixed types. ParentEditableExposeAttribute runs this reader first and then adds
 * its own options.
 */
#include "ingame_editor/ParentExposeAttribute.h"

#include <algorithm>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>

#include "engine/core/Debug.h"

namespace Zarvex::IngameEditor {
namespace {

std::any ArgValue(const nlohmann::ordered_json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // The unsigned test comes first because is_number_integer is also true for unsigned numbers. A
    // parsed 5 is therefore held as std::uint64_t and -5 as std::int64_t.
    if (json.is_number_unsigned()) return json.get<std::uint64_t>();
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number_float()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_array() && (json.size() == 2 || json.size() == 3)) {
        for (const auto& item : json)
            if (!item.is_number()) return {};
        // Clamps in double before the cast, so a component of 1e300 becomes the float maximum
        // instead of an undefined conversion.
        auto component = [&](std::size_t i) {
            double d =
                std::clamp(json[i].get<double>(), static_cast<double>(std::numeric_limits<float>::lowest()),
                           static_cast<double>(std::numeric_limits<float>::max()));
            return static_cast<float>(d);
        };
        if (json.size() == 2) return glm::vec2(component(0), component(1));
        return glm::vec3(component(0), component(1), component(2));
    }
    return {};
}

}  // namespace

void ParentExposeAttribute::ReadOptions(const Engine::Attribute& marker) {
    auto wrongType = [&](const char* option) {
        Engine::Debug::LogWarning("[InGameEditor] Option '" + std::string(option) + "' of [" +
                                  marker.TypeName + "] has the wrong type and keeps its default");
    };
    auto read = [&](const char* option, auto& target) {
        if (!marker.HasArg(option)) return;
        using T = std::decay_t<decltype(target)>;
        const auto& value = marker.Args.at(option);
        bool fits = std::is_same_v<T, bool> ? value.is_boolean() : value.is_number();
        if (!fits) return wrongType(option);
        if constexpr (std::is_same_v<T, bool>) {
            target = value.template get<bool>();
        } else {
            // Saturated into the option's type: a huge number is the type's limit.
            double number = std::clamp(value.template get<double>(),
                                       static_cast<double>(std::numeric_limits<T>::lowest()),
                                       static_cast<double>(std::numeric_limits<T>::max()));
            // For an int option the cast drops the fraction, so AutoUpdateFrames given as 2.7
            // becomes 2.
            target = static_cast<T>(number);
        }
    };
    read("AutoCloseEditor", AutoCloseEditor);
    read("ForceFavorite", ForceFavorite);
    read("AutoUpdateRealTime", AutoUpdateRealTime);
    read("AutoUpdateFrames", AutoUpdateFrames);
    if (marker.HasArg("GroupName")) {
        const auto& value = marker.Args.at("GroupName");
        if (value.is_string())
            GroupName = value.get<std::string>();
        else if (!value.is_null())
            wrongType("GroupName");
    }
    if (marker.HasArg("Args")) {
        const auto& value = marker.Args.at("Args");
        if (value.is_array()) {
            std::vector<std::any> args;
            // An unusable entry still takes its place as an empty std::any, so later arguments
            // keep their positions: [1, null, 2] gives three entries.
            for (const auto& item : value) args.push_back(ArgValue(item));
            // An empty array ends up as a present but empty list, which differs from Args being
            // unset.
            Args = std::move(args);
        } else if (!value.is_null()) {
            wrongType("Args");
        }
    }
}

}  // namespace Zarvex::IngameEditor
