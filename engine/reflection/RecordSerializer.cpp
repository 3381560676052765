/*
 * Turns registered records into JSON and back by walking the serialized fields of their TypeInfo.
 * Writing runs the before-store hook and then collects the fields; reading parses text, checks for
 * an object and passes it to ReadFields, which ends with the after-read hook. The Detail functions
 * do the same for a record known only by its type_index, and RecordFromJson works in the caller's
 * ReadContext, so warnings gather in one list.
 */
#include "engine/reflection/RecordSerializer.h"

#include "engine/core/Debug.h"

namespace Engine {

namespace {
void ReadFields(const OrderedJson& json, void* record, const TypeInfo& type, ReadContext& context) {
    // Saved because each field read overwrites context.Path: under "stats", field "speed" becomes
    // "stats.speed", and the next field must start from "stats" again.
    std::string path = context.Path;
    for (const FieldInfo* field : type.SerializedFields()) {
        auto it = json.find(field->Name());
        if (it == json.end()) continue;
        context.Path = path.empty() ? field->Name() : path + "." + field->Name();
        // The field expects a pointer to its declaring type's part, which for an inherited field
        // may lie elsewhere in the object. The returned bool is dropped; problems travel in
        // context.Warnings.
        field->SetJson(type.CastTo(record, field->DeclaringType()), *it, context);
    }
    context.Path = path;
    type.RunAfterDeserialize(record);
}
}  // namespace

OrderedJson RecordSerializer::ToJsonValue(const void* record, const TypeInfo& type) {
    // The before-store hook may refresh mirror fields (the dictionary
    // wrappers fill their key and value arrays), so it sees the record mutable.
    type.RunBeforeSerialize(const_cast<void*>(record));
    OrderedJson out = OrderedJson::object();
    for (const FieldInfo* field : type.SerializedFields())
        out[field->Name()] = field->GetJson(type.CastTo(record, field->DeclaringType()));
    return out;
}

std::string RecordSerializer::ToJson(const void* record, const TypeInfo& type) {
    return Dump(ToJsonValue(record, type));
}

RecordSerializer::ReadResult RecordSerializer::FromJsonValue(const OrderedJson& json, void* record,
                                                             const TypeInfo& type) {
    ReadResult result;
    if (!json.is_object()) {
        result.Error = "expected a JSON object for " + type.Name() + ", found " + json.type_name();
        return result;
    }
    ReadContext context{type.Registry(), {}, {}};
    ReadFields(json, record, type, context);
    // Ok means the JSON was an object; fields that did not fit show up only in Warnings.
    result.Ok = true;
    result.Warnings = std::move(context.Warnings);
    return result;
}

RecordSerializer::ReadResult RecordSerializer::FromJsonOverwrite(std::string_view text, void* record,
                                                                 const TypeInfo& type) {
    std::string error;
    std::optional<OrderedJson> json = Parse(text, &error);
    if (!json) return ReadResult{false, error, {}};
    return FromJsonValue(*json, record, type);
}

std::string RecordSerializer::Dump(const OrderedJson& json) {
    // -1 means no indentation, and false keeps non-ASCII characters as UTF-8 rather than escaping
    // them.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<OrderedJson> RecordSerializer::Parse(std::string_view text, std::string* error) {
    try {
        return OrderedJson::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& failure) {
        if (error) {
            // The reader quotes the token it stopped in, which may be most of a long text.
            constexpr std::size_t kMaxErrorBytes = 300;
            std::string what = failure.what();
            if (what.size() > kMaxErrorBytes) {
                // what[cut] is the first byte dropped. If it is a UTF-8 continuation byte, the cut
                // moves back to the character's lead byte: a three-byte character at 299 to 301
                // gives cut 299.
                std::size_t cut = kMaxErrorBytes;
                while (cut > 0 && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80) --cut;
                what = what.substr(0, cut) + "...";
            }
            *error = std::move(what);
        }
        return std::nullopt;
    }
}

std::string RecordSerializer::Unregistered(const char* typeName) {
    Debug::LogError(std::string("[RecordSerializer] Type '") + typeName +
                    "' is not registered; written as {}.");
    return "{}";
}

namespace Detail {
OrderedJson RecordToJson(const void* record, std::type_index type, const TypeRegistry& registry) {
    const TypeInfo* info = registry.Find(type);
    if (!info) {
        // Called for its log line; the returned text is dropped.
        RecordSerializer::Unregistered(type.name());
        return OrderedJson::object();
    }
    return RecordSerializer::ToJsonValue(record, *info);
}

bool RecordFromJson(void* record, std::type_index type, const OrderedJson& json, ReadContext& context) {
    const TypeInfo* info = context.Registry.Find(type);
    if (!info) {
        context.Warn(std::string("type is not registered: ") + type.name());
        return false;
    }
    if (!json.is_object()) {
        context.Warn("expected an object, found " + std::string(json.type_name()));
        return false;
    }
    ReadFields(json, record, *info, context);
    // True even if single fields left warnings in the context.
    return true;
}
}  // namespace Detail

}  // namespace Engine
