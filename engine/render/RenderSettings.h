#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FogSettings.h"
#include "engine/render/Light.h"

namespace Engine {

// Scene-wide lighting: fog, the ambient colour and the sun. One set for the whole program.
class RenderSettings {
public:
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline glm::vec4 ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    // Preferred sun; when unset (or destroyed, disabled, not directional) the first enabled
    // directional light shines instead.
    static inline Ref<Light> sun;

    // The light that shines now, or null.
    static Light* CurrentSun();
    // The device's forms of the above.
    static FogSettings Fog();
    static DirectionalLight SunLight();
    // Back to the defaults (a fresh run, tests).
    static void Reset();
};

}  // namespace Engine
