#pragma once
#include <ostream>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

// One stored value of the player: its key and its value as text.
class DataType {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string data_key;
    std::string data;

    const std::string& Key() const { return data_key; }
    const std::string& Data() const { return data; }

    friend std::ostream& operator<<(std::ostream& out, const DataType& value) {
        return out << value.data_key << ": " << value.data;
    }
};

}  // namespace Zarvex::DataCacheNS
