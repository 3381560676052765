/*
 * Wraps a component or an asset in one value that can be copied, compared and cast. The factories
 * return an empty instance on null input. A component is held weakly and may vanish, so PartOf and
 * Name check first, while an asset is kept alive by shared ownership.
 */
#include "ingame_editor/EditorInstance.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeInfo.h"

namespace Zarvex::IngameEditor {

EditorInstance EditorInstance::OfComponent(Engine::Component* component,
                                           const Engine::TypeInfo* dynamicType) {
    EditorInstance instance;
    if (!component || !dynamicType) return instance;
    instance._kind = Kind::Component;
    instance._type = dynamicType;
    instance._component = component;
    // The most-derived object's address is its registered type's part.
    instance._object = dynamic_cast<void*>(component);
    // A plain pointer, so equality and map keys still work after the component is destroyed.
    instance._identity = component;
    return instance;
}

EditorInstance EditorInstance::OfAsset(std::shared_ptr<void> object, const Engine::TypeInfo* assetType,
                                       std::string resourcePath) {
    EditorInstance instance;
    if (!object || !assetType) return instance;
    instance._kind = Kind::Asset;
    instance._type = assetType;
    // Both raw pointers are taken before the move below, which leaves object empty.
    instance._object = object.get();
    instance._identity = object.get();
    instance._asset = std::move(object);
    instance._resourcePath = std::move(resourcePath);
    return instance;
}

bool EditorInstance::IsGone() const {
    return _kind == Kind::Component && !_component;
}

void* EditorInstance::PartOf(const Engine::TypeInfo& type) const {
    if (_kind == Kind::None || IsGone() || !_type) return nullptr;
    // The cast starts from the registered type's part, so _object and _type must belong together.
    return _type->CastTo(_object, type);
}

std::string EditorInstance::Name() const {
    switch (_kind) {
        case Kind::Component: {
            Engine::Component* c = _component.Get();
            return c && c->gameObject() ? c->gameObject()->name() : std::string();
        }
        case Kind::Asset: {
            auto slash = _resourcePath.rfind('/');
            // "Settings/Game" has its slash at 8 and gives "Game".
            return slash == std::string::npos ? _resourcePath : _resourcePath.substr(slash + 1);
        }
        default:
            return {};
    }
}

std::uint32_t EditorInstance::StableAssetId() const {
    // 32-bit FNV-1a: the same path gives the same number in every run and on every machine.
    std::uint32_t hash = 2166136261u;
    // Unsigned, so bytes above 127 hash alike whether or not char is signed.
    for (unsigned char c : _resourcePath) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace Zarvex::IngameEditor
