#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// Text to text, stored as two parallel lists in the order the pairs were added.
struct StringStringDictionary {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<std::string> keys;
    std::vector<std::string> values;

    // The first pair of the key wins.
    const std::string* Find(const std::string& key) const {
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
            if (keys[i] == key) return &values[i];
        return nullptr;
    }
    bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
    void Add(std::string key, std::string value) {
        keys.push_back(std::move(key));
        values.push_back(std::move(value));
    }
};

}  // namespace Zarvex::GDPR
