/*
 * Maps ids to weak handles, with an optional second table behind it.
 */
#include "engine/core/ObjectReferences.h"

namespace Engine {

bool ObjectReferences::Add(const std::string& id, Object* object) {
    if (id.empty() || !object) return false;
    return _byId.emplace(id, Ref<Object>(object)).second;
}

Object* ObjectReferences::Find(std::string_view id) const {
    auto it = _byId.find(std::string(id));
    // A known id whose object is gone gives null without trying the fallback.
    if (it != _byId.end()) return it->second.Get();
    return _fallback ? _fallback->Find(id) : nullptr;
}

}  // namespace Engine
