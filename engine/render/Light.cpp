/*
 * Keeps a live list of the enabled lights: OnEnable appends, OnDisable removes, and Enabled hands
 * out the list itself by reference.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

namespace {
// The list holds bare pointers and owns nothing, so a light must leave it before being destroyed.
std::vector<Light*>& List() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

const std::vector<Light*>& Light::Enabled() {
    return List();
}

void Light::OnEnable() {
    List().push_back(this);
}

void Light::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Light::RegisterType(TypeRegistry& registry) {
    // The numbers follow the declaration order of the enumerators (Spot is third, so 2);
    // reordering the enum means changing them here too.
    registry.Enum<LightType>("Engine.LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    registry.Enum<LightShadows>("Engine.LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    auto type = registry.Class<Light>("Engine.Light")
                    .Component()
                    .Field("type", &Light::type)
                    .Field("color", &Light::color)
                    .Field("intensity", &Light::intensity)
                    .Field("shadows", &Light::shadows)
                    .Field("shadowStrength", &Light::shadowStrength)
                    .Field("shadowBias", &Light::shadowBias);
    type.AddableComponent();
}

}  // namespace Engine
