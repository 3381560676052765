#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeInfo;
}

namespace Zarvex::IngameEditor {

// A live object whose members the panel shows: none (static members), a scene component or a
// loaded settings asset. Rows hold it by value; a destroyed component reads as gone.
class EditorInstance {
public:
    enum class Kind { None, Component, Asset };

    EditorInstance() = default;
    // The component's registered most-derived type must be known; null when it is not.
    static EditorInstance OfComponent(Engine::Component* component, const Engine::TypeInfo* dynamicType);
    // `object` points at `assetType`'s part, as the resource loader hands it out.
    static EditorInstance OfAsset(std::shared_ptr<void> object, const Engine::TypeInfo* assetType,
                                  std::string resourcePath);

    Kind kind() const { return _kind; }
    bool IsNone() const { return _kind == Kind::None; }
    // A component that has been destroyed since.
    bool IsGone() const;
    Engine::Component* component() const { return _component.Get(); }
    const Engine::TypeInfo* dynamicType() const { return _type; }
    const std::string& resourcePath() const { return _resourcePath; }

    // The object seen as `type` (a class it is or derives from); null when none or gone.
    void* PartOf(const Engine::TypeInfo& type) const;
    // The scene object's name for a component, the resource's file name for an asset.
    std::string Name() const;
    // A number that names the asset in every run: a hash of its resource path.
    std::uint32_t StableAssetId() const;

    // Identity of the object, for map keys (null for none).
    const void* Identity() const { return _identity; }
    bool operator==(const EditorInstance& other) const { return _identity == other._identity; }

private:
    Kind _kind = Kind::None;
    const Engine::TypeInfo* _type = nullptr;
    Engine::Ref<Engine::Component> _component;
    void* _object = nullptr;  // `_type`'s part
    std::shared_ptr<void> _asset;
    std::string _resourcePath;
    const void* _identity = nullptr;
};

}  // namespace Zarvex::IngameEditor
