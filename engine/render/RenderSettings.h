#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FogSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace Engine {

class TypeRegistry;

// Scene-wide lighting: fog, the ambient colour and the sun. One set for the whole program.
// Placed in a scene file as a component, it sets the values it names there as the scene loads.
class RenderSettings : public Component {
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
    // The sky that cameras clearing to Skybox draw behind the scene (a Skybox material); null: none.
    static inline std::shared_ptr<Material> skybox;

    // The light that shines now, or null.
    static Light* CurrentSun();
    // The device's forms of the above.
    static FogSettings Fog();
    static DirectionalLight SunLight();
    // Back to the defaults (a fresh run, tests).
    static void Reset();

    // The scene file's view of the values above.
    bool GetFog() const { return fog; }
    void SetFog(bool value) { fog = value; }
    FogMode GetFogMode() const { return fogMode; }
    void SetFogMode(FogMode value) { fogMode = value; }
    glm::vec4 GetFogColor() const { return fogColor; }
    void SetFogColor(glm::vec4 value) { fogColor = value; }
    float GetFogDensity() const { return fogDensity; }
    void SetFogDensity(float value) { fogDensity = value; }
    float GetFogStartDistance() const { return fogStartDistance; }
    void SetFogStartDistance(float value) { fogStartDistance = value; }
    float GetFogEndDistance() const { return fogEndDistance; }
    void SetFogEndDistance(float value) { fogEndDistance = value; }
    glm::vec4 GetAmbientLight() const { return ambientLight; }
    void SetAmbientLight(glm::vec4 value) { ambientLight = value; }
    std::shared_ptr<Material> GetSkybox() const { return skybox; }
    void SetSkybox(std::shared_ptr<Material> value) { skybox = std::move(value); }
    // A sun named in the scene file ({"ref": id}) becomes the preferred one.
    void OnAfterDeserialize();

    static void RegisterType(TypeRegistry& registry);

private:
    Ref<Light> _sun;
};

}  // namespace Engine
