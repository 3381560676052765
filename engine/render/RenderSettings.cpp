/*
 * Turns the scene-wide lighting values, held in statics, into the fog and sun forms that a draw
 * list carries. The sun is looked up anew at each call, so a light switched on or off counts from
 * the next read. A settings component writes those same statics through its registered properties,
 * so the last write wins.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"

namespace Engine {

namespace {
// Null counts as not shining, so an unset reference can be passed straight in.
bool Shines(const Light* light) {
    return light && light->isActiveAndEnabled() && light->type == LightType::Directional;
}
}  // namespace

Light* RenderSettings::CurrentSun() {
    // A preferred sun that is disabled is only passed over, not forgotten: it shines again once
    // enabled.
    if (Light* preferred = sun.Get(); Shines(preferred)) return preferred;
    for (Light* light : Light::Enabled())
        if (Shines(light)) return light;
    return nullptr;
}

FogSettings RenderSettings::Fog() {
    FogSettings settings;
    settings.Enabled = fog;
    settings.Mode = fogMode;
    settings.Color = fogColor;
    settings.Density = fogDensity;
    settings.StartDistance = fogStartDistance;
    settings.EndDistance = fogEndDistance;
    return settings;
}

DirectionalLight RenderSettings::SunLight() {
    DirectionalLight out;
    // Set before the search for a sun, so a scene without one still gets its ambient colour.
    out.AmbientColor = glm::vec3(ambientLight);
    Light* light = CurrentSun();
    if (!light) {
        out.Enabled = false;
        out.Shadows = false;
        return out;
    }
    out.Enabled = true;
    out.Rotation = light->transform()->rotation();
    out.Color = glm::vec3(light->color);
    out.Intensity = light->intensity;
    out.Shadows = light->shadows != LightShadows::None;
    out.ShadowStrength = light->shadowStrength;
    out.ShadowBias = light->shadowBias;
    return out;
}

// The header's initialisers hold these same defaults; change both together, or a reset will differ
// from a fresh start.
void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientLight = {0.21f, 0.23f, 0.26f, 1.0f};
    sun = nullptr;
    skybox = nullptr;
}

void RenderSettings::OnAfterDeserialize() {
    // A component that names no sun leaves the current preferred one alone.
    if (_sun) sun = _sun;
}

void RenderSettings::RegisterType(TypeRegistry& registry) {
    registry.Enum<FogMode>("Engine.FogMode", {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}});
    // The sun is registered as a plain field, so it reaches the static only through
    // OnAfterDeserialize.
    auto type =
        registry.Class<RenderSettings>("Engine.RenderSettings")
            .Component()
            .Property("fog", &RenderSettings::GetFog, &RenderSettings::SetFog)
            .Property("fogMode", &RenderSettings::GetFogMode, &RenderSettings::SetFogMode)
            .Property("fogColor", &RenderSettings::GetFogColor, &RenderSettings::SetFogColor)
            .Property("fogDensity", &RenderSettings::GetFogDensity, &RenderSettings::SetFogDensity)
            .Property("fogStartDistance", &RenderSettings::GetFogStartDistance,
                      &RenderSettings::SetFogStartDistance)
            .Property("fogEndDistance", &RenderSettings::GetFogEndDistance,
                      &RenderSettings::SetFogEndDistance)
            .Property("ambientLight", &RenderSettings::GetAmbientLight, &RenderSettings::SetAmbientLight)
            .Property("skybox", &RenderSettings::GetSkybox, &RenderSettings::SetSkybox)
            .Field("sun", &RenderSettings::_sun);
    type.AddableComponent();
}

}  // namespace Engine
