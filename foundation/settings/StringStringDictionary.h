#pragma once
#include <string>

#include "foundation/settings/SerializableDictionary.h"

namespace Zarvex::Settings {

class StringStringDictionary : public SerializableDictionary<std::string, std::string> {
public:
    using SerializableDictionary<std::string, std::string>::SerializableDictionary;
};

}  // namespace Zarvex::Settings
