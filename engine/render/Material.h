#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace Engine {

class TypeRegistry;

enum class MaterialShader {
    Lit,          // diffuse from the directional light and the ambient colour, with shadows and fog
    Unlit,        // colour times texture, with fog
    Transparent,  // unlit, alpha-blended, no depth writes (particles, lines, previews on quads)
    Skybox,       // the sky behind the scene: "_Color1" at the bottom of the view to "_Color2" at the top
    VerticalFog,  // "_Color" fading out from the mesh's bottom edge (uv v = 0) to its top, alpha-blended
};

// Named colour, float and texture properties over one of the built-in shaders.
// The shaders read "_Color" (tint), "_MainTex" (albedo), "_EmissionColor" and
// "_Cutoff" (alpha below it is discarded); the sky reads "_Color1", "_Color2", "_Intensity" and
// "_Exponent"; other names are kept for the game's own use.
class Material {
public:
    explicit Material(MaterialShader shader = MaterialShader::Lit, std::string name = "Material");
    // A copy with its own properties, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    std::string Name;
    MaterialShader ShaderKind;
    int RenderQueue = 2000;  // transparent materials draw after opaque ones, back to front

    void SetColor(const std::string& name, const glm::vec4& value) { _colors[name] = value; }
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) {
        _textures[name] = std::move(value);
    }
    // Missing properties read as white, 0 and null.
    glm::vec4 GetColor(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    glm::vec4 Color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    // Content writes a material as a settings asset ({"asset": "Materials/Red"}):
    //   {"name": "Red", "shader": "Lit", "renderQueue": 2000,
    //    "colors": {"_Color": {"x": 1, "y": 0, "z": 0, "w": 1}}, "floats": {"_Cutoff": 0.5}}
    static void RegisterType(TypeRegistry& registry);

private:
    std::map<std::string, glm::vec4> _colors;
    std::map<std::string, float> _floats;
    std::map<std::string, std::shared_ptr<Texture>> _textures;
};

}  // namespace Engine
