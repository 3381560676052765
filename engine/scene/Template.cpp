/*
 * Turns named content files into shared, read-only templates and copies them into the scene. Load
 * looks in the cache, checks the name, has SceneFile read the file and lets FromJson confirm that
 * it holds exactly one root object. Instantiate passes the kept document to SceneFile::Build again
 * for each copy. A field of template type is written as the template's name and read back through
 * Load, so fields naming the same template share one object until the cache is cleared. The cache
 * has no lock of its own.
 */
#include "engine/scene/Template.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/Resources.h"
#include "engine/scene/SceneFile.h"

namespace Engine {

namespace {
// The transparent comparator std::less<> lets Load search with a string_view without first
// building a string.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}
}  // namespace

std::filesystem::path Template::TemplatePath(std::string_view name) {
    return Resources::ContentRoot() / "Templates" / (std::string(name) + ".json");
}

std::shared_ptr<const Template> Template::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // The name becomes part of a file path, so it is checked before TemplatePath. The cache lookup
    // can come first because a refused name is never stored.
    if (!Resources::IsValidPath(name)) {
        Debug::LogError("[Template] Refused template name '" + std::string(name) +
                        "': it must be relative, without '.', '..' or empty segments.");
        return nullptr;
    }
    std::filesystem::path file = TemplatePath(name);
    std::optional<OrderedJson> document = SceneFile::Read(file);
    if (!document) return nullptr;
    std::shared_ptr<const Template> loaded = FromJson(std::string(name), std::move(*document), file.string());
    // Only successes are cached: after a failure the next Load of that name reads the file again.
    if (loaded) cache.emplace(std::string(name), loaded);
    return loaded;
}

std::shared_ptr<const Template> Template::FromJson(std::string name, OrderedJson document,
                                                   std::string source) {
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array() || objects->size() != 1 ||
        !(*objects)[0].is_object()) {
        Debug::LogError("[Template] '" + source +
                        "' is not a template: expected {\"objects\": [one object]}.");
        return nullptr;
    }
    return std::shared_ptr<const Template>(
        new Template(std::move(name), std::move(document), std::move(source)));
}

void Template::ClearCache() {
    // Templates still held through a shared_ptr elsewhere outlive this; only the cache's own
    // references go.
    Cache().clear();
}

OrderedJson ValueTraits<std::shared_ptr<const Template>>::ToJson(const std::shared_ptr<const Template>& value,
                                                                 const TypeRegistry&) {
    if (!value) return nullptr;
    return OrderedJson{{"template", value->Name()}};
}

bool ValueTraits<std::shared_ptr<const Template>>::FromJson(std::shared_ptr<const Template>& out,
                                                            const OrderedJson& json, ReadContext& context) {
    if (json.is_null()) {
        out = nullptr;
        return true;
    }
    auto name = json.is_object() ? json.find("template") : json.end();
    if (!json.is_object() || name == json.end() || !name->is_string()) {
        context.Warn("expected {\"template\": \"name\"} or null");
        return false;
    }
    // `out` is assigned only once loading has worked, so a failed read leaves the field's earlier
    // value.
    std::shared_ptr<const Template> loaded = Template::Load(name->get<std::string>());
    if (!loaded) {
        context.Warn("template '" + name->get<std::string>() + "' could not be loaded");
        return false;
    }
    out = std::move(loaded);
    return true;
}

GameObject* Instantiate(const Template& original, Transform* parent, const TypeRegistry& registry) {
    std::vector<GameObject*> roots =
        SceneFile::Build(original.Document(), original.Source(), nullptr, parent, registry);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace Engine
