/*
 * Holds a material's named properties in one map per value kind, so the same name may exist as a
 * colour, a float and a texture at once.
 */
#include "engine/render/Material.h"

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

Material::Material(MaterialShader shader, std::string name) : Name(std::move(name)), ShaderKind(shader) {
    // These two blend, so they start above the default queue of 2000. Only the constructor does
    // this; assigning ShaderKind later leaves RenderQueue as it was.
    if (shader == MaterialShader::Transparent || shader == MaterialShader::VerticalFog) RenderQueue = 3000;
}

std::shared_ptr<Material> Material::Clone() const {
    // The copy gets its own maps, but its texture entries point to the same Texture objects as the
    // original's.
    auto copy = std::make_shared<Material>(*this);
    copy->Name = Name + " (Instance)";
    return copy;
}

glm::vec4 Material::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? glm::vec4(1) : it->second;
}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    // Looks for the key rather than the value, so a stored 0 or null texture still counts as
    // present.
    return _colors.count(name) || _floats.count(name) || _textures.count(name);
}

void Material::RegisterType(TypeRegistry& registry) {
    registry.Enum<MaterialShader>(
        "Engine.MaterialShader",
        {{"Lit", 0}, {"Unlit", 1}, {"Transparent", 2}, {"Skybox", 3}, {"VerticalFog", 4}});
    registry.Class<Material>("Engine.Material")
        .Field("name", &Material::Name)
        .Field("shader", &Material::ShaderKind)
        .Field("renderQueue", &Material::RenderQueue)
        .Field("colors", &Material::_colors)
        .Field("floats", &Material::_floats);
}

}  // namespace Engine
