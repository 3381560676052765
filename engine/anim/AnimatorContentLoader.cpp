/*
 * Builds an animator controller and its clips from JSON. LoadController fetches the document,
 * ControllerFromJson reads it section by section, and ClipFromJson makes one clip. The order of
 * sections matters: clips come before the states that name them, and states before the transitions
 * whose targets are checked against them. Each parameter, clip, state and transition is read
 * inside its own try block, so a bad one is logged through Fail and skipped while its neighbours
 * still load.
 */
#include "engine/anim/AnimatorContentLoader.h"

#include <map>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/reflection/Resources.h"

namespace Engine {

namespace {

using P = AnimationClip::Property;
// The spellings content may use. A property added to the enum needs an entry here before content
// can animate it.
const std::map<std::string, P>& PropertyNames() {
    static const std::map<std::string, P> names = {
        {"PositionX", P::PositionX},   {"PositionY", P::PositionY}, {"PositionZ", P::PositionZ},
        {"ScaleX", P::ScaleX},         {"ScaleY", P::ScaleY},       {"ScaleZ", P::ScaleZ},
        {"RotationZ", P::RotationZ},   {"RotationX", P::RotationX}, {"RotationY", P::RotationY},
        {"AnchoredX", P::AnchoredX},   {"AnchoredY", P::AnchoredY}, {"ColorR", P::ColorR},
        {"ColorG", P::ColorG},         {"ColorB", P::ColorB},       {"ColorA", P::ColorA},
        {"GroupAlpha", P::GroupAlpha}, {"Active", P::Active},
    };
    return names;
}

// Only logs; leaving the entry out is up to the caller, by skipping it or returning null.
void Fail(const std::string& source, const std::string& what) {
    Debug::LogError("Animator content \"" + source + "\": " + what + "; left out");
}

// A missing key and an explicit null both give the fallback, but a value of the wrong type throws.
// T follows the fallback's type, so string callers must spell out Get<std::string>, or a literal
// would make it a char pointer.
template <class T>
T Get(const OrderedJson& json, const char* key, T fallback) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return fallback;
    return it->get<T>();
}

}  // namespace

std::shared_ptr<AnimationClip> AnimatorContentLoader::ClipFromJson(const OrderedJson& json,
                                                                   const std::string& source) {
    try {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = json.at("name").get<std::string>();
        clip->loop = Get(json, "loop", false);
        // Without this key the length stays unset and the clip ends at its last key or event.
        if (json.contains("length")) clip->SetLength(json.at("length").get<float>());
        for (const OrderedJson& b : Get(json, "bindings", OrderedJson::array())) {
            const std::string property = b.at("property").get<std::string>();
            auto it = PropertyNames().find(property);
            if (it == PropertyNames().end()) {
                Fail(source, "clip \"" + clip->name + "\" animates an unknown property \"" + property + "\"");
                // Drops this binding only. A binding without "property" or "keys" throws instead,
                // and the whole clip is lost.
                continue;
            }
            AnimationClip::Binding binding;
            binding.path = Get<std::string>(b, "path", "");
            binding.property = it->second;
            // Each key is a [time, value] pair. AddKey puts it in its place by time, so content
            // may list keys in any order.
            for (const OrderedJson& key : b.at("keys"))
                binding.curve.AddKey(key.at(0).get<float>(), key.at(1).get<float>());
            clip->bindings.push_back(std::move(binding));
        }
        // The time and function are required, and an event lacking either loses the whole clip;
        // the parameter may be left out.
        for (const OrderedJson& e : Get(json, "events", OrderedJson::array()))
            clip->events.push_back({e.at("time").get<float>(), e.at("function").get<std::string>(),
                                    Get<std::string>(e, "parameter", "")});
        return clip;
    } catch (const std::exception& e) {
        Fail(source, std::string("a clip cannot be read (") + e.what() + ")");
        return nullptr;
    }
}

std::shared_ptr<AnimatorController> AnimatorContentLoader::ControllerFromJson(const OrderedJson& json,
                                                                              const std::string& source) {
    // Without named entries there is nothing to keep, so the result is null and not an empty
    // controller.
    if (!json.is_object()) {
        Debug::LogError("Animator content \"" + source + "\": not a JSON object");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    // An unnamed controller takes its source as its name.
    controller->name = Get<std::string>(json, "name", source);
    controller->defaultState = Get<std::string>(json, "defaultState", "");

    static const std::map<std::string, AnimatorController::ParameterType> types = {
        {"Float", AnimatorController::ParameterType::Float},
        {"Bool", AnimatorController::ParameterType::Bool},
        {"Trigger", AnimatorController::ParameterType::Trigger}};
    for (const OrderedJson& p : Get(json, "parameters", OrderedJson::array())) {
        try {
            AnimatorController::Parameter parameter;
            parameter.name = p.at("name").get<std::string>();
            auto it = types.find(p.at("type").get<std::string>());
            // Throwing sends an unknown type to the same catch as a missing field, so both are
            // reported and skipped alike.
            if (it == types.end())
                throw std::runtime_error("unknown type \"" + p.at("type").get<std::string>() + "\"");
            parameter.type = it->second;
            // The default is read in the parameter's own type; one given for a trigger is ignored.
            if (parameter.type == AnimatorController::ParameterType::Float)
                parameter.defaultFloat = Get(p, "default", 0.0f);
            if (parameter.type == AnimatorController::ParameterType::Bool)
                parameter.defaultBool = Get(p, "default", false);
            controller->parameters.push_back(std::move(parameter));
        } catch (const std::exception& e) {
            Fail(source, std::string("a parameter cannot be read (") + e.what() + ")");
        }
    }

    // Needed only while loading. States share ownership of their clips, so a clip that no state
    // names is freed on return. A later clip with the same name replaces the earlier one.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    for (const OrderedJson& c : Get(json, "clips", OrderedJson::array()))
        if (auto clip = ClipFromJson(c, source)) clips[clip->name] = clip;

    for (const OrderedJson& s : Get(json, "states", OrderedJson::array())) {
        try {
            AnimatorController::State state;
            state.name = s.at("name").get<std::string>();
            state.speed = Get(s, "speed", 1.0f);
            const std::string clipName = Get<std::string>(s, "clip", "");
            if (!clipName.empty()) {
                auto it = clips.find(clipName);
                // The state is kept without a clip, so transitions to it remain valid; it then
                // counts as a state of zero length.
                if (it == clips.end())
                    Fail(source, "state \"" + state.name + "\" names a missing clip \"" + clipName + "\"");
                else
                    state.clip = it->second;
            }
            controller->states.push_back(std::move(state));
        } catch (const std::exception& e) {
            Fail(source, std::string("a state cannot be read (") + e.what() + ")");
        }
    }

    static const std::map<std::string, AnimatorController::ConditionMode> modes = {
        {"If", AnimatorController::ConditionMode::If},
        {"IfNot", AnimatorController::ConditionMode::IfNot},
        {"Greater", AnimatorController::ConditionMode::Greater},
        {"Less", AnimatorController::ConditionMode::Less}};
    for (const OrderedJson& t : Get(json, "transitions", OrderedJson::array())) {
        try {
            AnimatorController::Transition transition;
            transition.from = Get<std::string>(t, "from", "");
            transition.to = t.at("to").get<std::string>();
            transition.hasExitTime = Get(t, "hasExitTime", false);
            transition.exitTime = Get(t, "exitTime", 1.0f);
            for (const OrderedJson& c : Get(t, "conditions", OrderedJson::array())) {
                auto it = modes.find(c.at("mode").get<std::string>());
                // One unreadable condition drops the whole transition. Dropping just the condition
                // would leave a transition that is taken more easily than its content says.
                if (it == modes.end())
                    throw std::runtime_error("unknown condition \"" + c.at("mode").get<std::string>() + "\"");
                transition.conditions.push_back(
                    {it->second, c.at("parameter").get<std::string>(), Get(c, "threshold", 0.0f)});
            }
            // All states have been read by now, so a target not found here was missing or could
            // not be read. Only the target is checked, not the source.
            if (!controller->FindState(transition.to))
                throw std::runtime_error("no state \"" + transition.to + "\"");
            // Content order is kept, and it acts as priority: the animator takes the first
            // transition that holds.
            controller->transitions.push_back(std::move(transition));
        } catch (const std::exception& e) {
            Fail(source, std::string("a transition cannot be read (") + e.what() + ")");
        }
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorContentLoader::LoadController(std::string_view resourcePath) {
    const std::string source(resourcePath);
    std::optional<OrderedJson> json = Resources::LoadJson(resourcePath);
    // An empty result is reported here, and null lets the caller keep what it had.
    if (!json) {
        Debug::LogError("Animator content \"" + source + "\" is missing or broken");
        return nullptr;
    }
    return ControllerFromJson(*json, source);
}

}  // namespace Engine
