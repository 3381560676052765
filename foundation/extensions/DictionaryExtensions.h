#pragma once
#include <any>
#include <string>

#include "foundation/extensions/ObjectExtension.h"
#include "foundation/json/JSONValue.h"

namespace Zarvex::Extensions {

class DictionaryExtensions {
public:
    // Copies the entries of `other` in its order; a key already present is replaced only when asked.
    template <class Map, class Other>
    static void Add(Map& dictionary, const Other& other, bool replace) {
        for (const auto& [key, value] : other) {
            auto it = dictionary.find(key);
            if (it == dictionary.end())
                dictionary.emplace(key, value);
            else if (replace)
                it->second = value;
        }
    }

    // A JSONObject of the entries through JSONNode::FromObject, with the object's filtered add (empty
    // keys, empty texts and values FromObject does not take are left out); nothing for no dictionary.
    template <class Map>
    static Json::JSONValue ConvertToJson(const Map* dictionary) {
        if (!dictionary) return {};
        Json::JSONValue obj = Json::JSONValue::NewObject();
        for (const auto& [key, value] : *dictionary) {
            Json::JSONValue node = Json::JSONNode::FromObject(value);
            if (!node.IsNullLike()) obj.Add(key, node);
        }
        return obj;
    }

    // The same with every value turned into its invariant text first, so every entry is a text.
    template <class Map>
    static Json::JSONValue ConvertToSafeStringJSON(const Map* dictionary) {
        if (!dictionary) return {};
        Json::JSONValue obj = Json::JSONValue::NewObject();
        for (const auto& [key, value] : *dictionary) {
            auto text = ObjectExtension::ToStringInvariantCulture(std::any(value));
            if (text) obj.Add(key, Json::JSONValue(std::move(*text)));
        }
        return obj;
    }
};

}  // namespace Zarvex::Extensions
