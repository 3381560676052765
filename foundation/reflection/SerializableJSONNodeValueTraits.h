#pragma once
#include <optional>
#include <string>

#include "engine/reflection/ValueTraits.h"
#include "foundation/json/SerializableJSONNode.h"

namespace Engine {

// A serialisable JSON node in a record: {"_json": compact text}, rebuilt from the text after
// reading. A stored text that the JSON reader rejects fails the read of the record.
template <>
struct ValueTraits<Zarvex::Json::SerializableJSONNode> {
    static constexpr ValueKind Kind = ValueKind::Record;
    static std::string TypeName(const TypeRegistry&) { return "SerializableJSONNode"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
    static OrderedJson ToJson(const Zarvex::Json::SerializableJSONNode& value, const TypeRegistry&) {
        OrderedJson out = OrderedJson::object();
        out["_json"] = value.ToString();
        return out;
    }
    static bool FromJson(Zarvex::Json::SerializableJSONNode& out, const OrderedJson& json,
                         ReadContext& context) {
        if (!json.is_object()) {
            context.Warn("expected an object, found " + std::string(json.type_name()));
            return false;
        }
        std::optional<std::string> text;
        auto found = json.find("_json");
        if (found != json.end() && !found->is_null()) {
            if (!found->is_string()) {
                context.Warn("\"_json\" is not a string");
                return false;
            }
            text = found->get<std::string>();
        }
        try {
            out.LoadStoredText(std::move(text));
        } catch (const std::exception& e) {
            context.Warn(std::string("stored JSON text does not read: ") + e.what());
            return false;
        }
        return true;
    }
};

}  // namespace Engine
