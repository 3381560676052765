#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

// The local ids of one scene or template read: each names an object or a component built
// from the same file. Ids are only meaningful inside that file; every copy of a template
// gets its own table, so references inside a copy point at that copy.
class ObjectReferences {
public:
    // False when the id is empty or already taken (the first one keeps it).
    bool Add(const std::string& id, Object* object);
    // Null when unknown or destroyed since. An id this table lacks is looked up in the
    // fallback table (a template copy's references reach out into the file that placed it).
    Object* Find(std::string_view id) const;
    void SetFallback(const ObjectReferences* fallback) { _fallback = fallback; }
    int Count() const { return static_cast<int>(_byId.size()); }

private:
    std::unordered_map<std::string, Ref<Object>> _byId;
    const ObjectReferences* _fallback = nullptr;
};

}  // namespace Engine
