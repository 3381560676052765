#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"

namespace Engine {

class GameObject;
class Transform;

// An object hierarchy kept as content, copied into the scene on demand: a scene file
// (SceneFile's format) under <content root>/Templates/NAME.json whose "objects" list holds
// exactly one root. Each copy is built afresh from the document, so it gets new objects and
// instance ids, and its {"ref": id} fields point into the same copy. Main thread only.
class Template {
public:
    // By name ("Runner", "Shop/Preview"), read once per run and then shared. Null, with an error
    // line naming the file, when the name is refused or the file is missing, broken or holds
    // other than one root object.
    static std::shared_ptr<const Template> Load(std::string_view name);
    // A template from a document already in memory (tools and tests); same checks as Load.
    static std::shared_ptr<const Template> FromJson(std::string name, OrderedJson document,
                                                    std::string source);
    // Forgets the loaded templates (tests, and a content reload).
    static void ClearCache();
    // <content root>/Templates/NAME.json
    static std::filesystem::path TemplatePath(std::string_view name);

    const std::string& Name() const { return _name; }
    // The file it came from, as messages name it.
    const std::string& Source() const { return _source; }
    const OrderedJson& Document() const { return _document; }

private:
    Template(std::string name, OrderedJson document, std::string source)
        : _name(std::move(name)), _document(std::move(document)), _source(std::move(source)) {}

    std::string _name;
    OrderedJson _document;
    std::string _source;
};

// A template named by a field, written in content as {"template": "Name"}.
template <>
struct ValueTraits<std::shared_ptr<const Template>> {
    static constexpr ValueKind Kind = ValueKind::Other;
    static std::string TypeName(const TypeRegistry&) { return "Template"; }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
    static OrderedJson ToJson(const std::shared_ptr<const Template>& value, const TypeRegistry&);
    static bool FromJson(std::shared_ptr<const Template>& out, const OrderedJson& json, ReadContext& context);
};

// A new copy of the template's root: under `parent` (local values kept) when given, else a
// root of the scene being loaded or the active scene. Its components awake and enable once the
// whole copy is built and its fields are set (when it ends up active). Null when the copy could
// not be built.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr,
                        const TypeRegistry& registry = TypeRegistry::Main());

}  // namespace Engine
