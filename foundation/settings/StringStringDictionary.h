/*
 * Gives the string-to-string dictionary a concrete, non-template type that can be registered under
 * its own name, with the base constructors inherited.
 */
#pragma once
#include <string>

#include "foundation/settings/SerializableDictionary.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Settings {

class StringStringDictionary : public SerializableDictionary<std::string, std::string> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using SerializableDictionary<std::string, std::string>::SerializableDictionary;
};

}  // namespace Zarvex::Settings
