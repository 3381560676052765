/*
 * Holds the non-template half of the value conversions: enumeration names, object references and
 * asset references, with the C++ type passed as a type_index or a predicate. The templates in
 * ValueTraits.h call these functions and cast the results back. Failures return false after a
 * warning in the ReadContext. The two reference readers set their output only on success, so a
 * field keeps its old value, while JSON null succeeds and clears it.
 */
#include "engine/reflection/ValueTraits.h"

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectReferences.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine::Detail {

// The number comes back as 64 bits whatever the enumeration's own width. ValueTraits narrows it
// with IntegerFromJson, so 300 for a byte-sized enumeration is still refused there.
bool EnumValueFromName(std::type_index type, const std::string& name, std::int64_t& value,
                       ReadContext& context) {
    const TypeInfo* info = context.Registry.Find(type);
    if (!info || !info->IsEnum()) {
        context.Warn("enumeration is not registered, so '" + name + "' cannot be read; give its number");
        return false;
    }
    if (!info->EnumValueOf(name, value)) {
        context.Warn("'" + name + "' is no value of " + info->Name());
        return false;
    }
    return true;
}

bool ReadObjectReference(const OrderedJson& json, ReadContext& context, const std::string& typeName,
                         bool (*accepts)(Object*), Object*& out) {
    if (json.is_null()) {
        out = nullptr;
        return true;
    }
    // Anything but an object gets end() here, and the test below stops before dereferencing it.
    // {"ref": 7} is refused too, since an id must be text.
    auto id = json.is_object() ? json.find("ref") : json.end();
    if (!json.is_object() || id == json.end() || !id->is_string()) {
        context.Warn("expected {\"ref\": \"id\"} or null for a " + typeName);
        return false;
    }
    const std::string key = id->get<std::string>();
    if (!context.Objects) {
        context.Warn("reference '" + key + "' outside a scene or template cannot be resolved");
        return false;
    }
    Object* found = context.Objects->Find(key);
    if (!found) {
        context.Warn("no object or component has the id '" + key + "'");
        return false;
    }
    if (accepts(found)) {
        out = found;
        return true;
    }
    // An object stands for its components; a component for its object.
    if (auto* object = dynamic_cast<GameObject*>(found)) {
        // The transform is tried first and wins whenever it is acceptable; otherwise the order of
        // GetAllComponents decides between several matches.
        if (Transform* transform = object->transform(); transform && accepts(transform)) {
            out = transform;
            return true;
        }
        for (Component* component : object->GetAllComponents()) {
            if (accepts(component)) {
                out = component;
                return true;
            }
        }
    } else if (auto* component = dynamic_cast<Component*>(found)) {
        if (GameObject* owner = component->gameObject(); owner && accepts(owner)) {
            out = owner;
            return true;
        }
    }
    context.Warn("'" + key + "' is not a " + typeName + " and holds none");
    return false;
}

OrderedJson ObjectReferenceToJson(const Object* object) {
    if (!object) return nullptr;
    return OrderedJson{{"instanceId", object->GetInstanceID()}};
}

// The result is untyped and ValueTraits casts it straight to T*, so `type` must be the type_index
// of that same T.
bool ReadAssetReference(const OrderedJson& json, ReadContext& context, std::type_index type,
                        std::shared_ptr<void>& out) {
    if (json.is_null()) {
        out = nullptr;
        return true;
    }
    auto path = json.is_object() ? json.find("asset") : json.end();
    if (!json.is_object() || path == json.end() || !path->is_string()) {
        context.Warn("expected {\"asset\": \"resource path\"} or null");
        return false;
    }
    const TypeInfo* info = context.Registry.Find(type);
    if (!info) {
        context.Warn(std::string("asset type is not registered: ") + type.name());
        return false;
    }
    const std::string resourcePath = path->get<std::string>();
    std::shared_ptr<void> asset = Resources::Load(resourcePath, *info);
    if (!asset) {
        context.Warn("asset '" + resourcePath + "' of type " + info->Name() + " could not be loaded");
        return false;
    }
    out = std::move(asset);
    return true;
}

OrderedJson AssetReferenceToJson(const void* asset, std::type_index type, const TypeRegistry& registry) {
    if (!asset) return nullptr;
    if (const TypeInfo* info = registry.Find(type)) {
        // The match is by address, not by content: an equal copy of a loaded asset is not found
        // and is written as null.
        for (const Resources::LoadedAsset& loaded : Resources::LoadedOfType(*info))
            if (loaded.Object.get() == asset) return OrderedJson{{"asset", loaded.Path}};
    }
    // Made at run time, not loaded: nothing a file could name.
    return nullptr;
}

}  // namespace Engine::Detail
