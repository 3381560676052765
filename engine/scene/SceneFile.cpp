/*
 * Turns a scene document into live objects. Load reads and checks a file, then Build hands it to a
 * Builder made for that one call. The Builder walks the "objects" list recursively, creating
 * objects and components and swapping each template entry for a copy of the template's root; ids
 * go into the current scope's table and component fields are queued. The queued fields are set
 * once the whole tree exists, so references can resolve in any direction, and after that the roots
 * take their active flags. Bad input is logged with its path and skipped or left at its default.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/ObjectReferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/Resources.h"
#include "engine/scene/Template.h"

namespace Engine {

namespace {

const std::set<std::string> kObjectKeys = {"id",        "name",          "active",     "layer",   "tag",
                                           "transform", "rectTransform", "components", "children"};
// An instance can override just these keys. Its layer, tag, components and children come from the
// template, so such keys beside "template" are warned about and ignored, and so is
// "rectTransform".
const std::set<std::string> kInstanceKeys = {"template", "id", "name", "transform", "active"};
const std::set<std::string> kComponentKeys = {"id", "type", "enabled", "fields"};
const std::set<std::string> kTransformKeys = {"position", "rotation", "scale"};
// The interface's transform kind, made through the registry: its registered properties are the
// keys of "rectTransform" besides rotation and scale.
constexpr const char* kRectTransformType = "Engine.RectTransform";

// Z, then X, then Y, in degrees: yaw applied last, as level designers read the numbers.
glm::quat FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // The rightmost rotation acts first. For (90, 90, 0) the X turn takes (0, 0, 1) to (0, -1, 0),
    // which the Y turn then leaves alone; with the two swapped it would end at (1, 0, 0).
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// One read of one document: builds every object first, then sets the fields, so references
// may point at objects anywhere in the same document.
class Builder {
public:
    Builder(const TypeRegistry& registry, std::string source)
        : _registry(registry), _source(std::move(source)) {
        _scopes.emplace_back();
        _scope = &_scopes.back();
    }

    std::vector<GameObject*> Build(const OrderedJson& objects, Scene* scene, Transform* parent) {
        // Held as Ref and tested before each use, because load hooks and the waking of another
        // root can run code that destroys one of these.
        std::vector<std::pair<Ref<GameObject>, bool>> built;  // each root with its own active flag
        try {
            for (std::size_t i = 0; i < objects.size(); ++i) {
                const OrderedJson& entry = objects[i];
                std::string path = "objects[" + std::to_string(i) + "]";
                if (!entry.is_object()) {
                    Warn(path, std::string("expected an object, found ") + entry.type_name() + "; skipped");
                    continue;
                }
                GameObject* root = BuildObject(entry, scene, parent, "", 1);
                if (!root) continue;
                // A template copy's flag may come from the template's root and not from this
                // entry, so BuildInstance has recorded the merged one in _rootActive. A plain root
                // has no record and its own entry is read.
                auto own = _rootActive.find(root);
                built.emplace_back(root, own != _rootActive.end() ? own->second : ActiveFlag(entry, root));
            }
            SetFields();
        } catch (...) {
            // A constructor or load hook threw: nothing has woken yet, so the half-built
            // hierarchy goes without a trace.
            for (auto& [root, active] : built)
                if (root) Object::DestroyImmediate(root.Get());
            throw;
        }
        std::vector<GameObject*> roots;
        // Waking is the last step and goes in document order. The returned list is gathered in a
        // second pass, so a root destroyed while another one wakes is left out.
        for (auto& [root, active] : built)
            if (root) root->SetActive(active);
        for (auto& [root, active] : built)
            if (root) roots.push_back(root.Get());
        return roots;
    }

private:
    // The ids of one file, or of one template copy placed by it: a copy's ids are its own, are
    // seen from the placing file as "instance id/inner id", and its references fall back to
    // the placing file's ids.
    struct Scope {
        ObjectReferences refs;
        Scope* parent = nullptr;
        std::string prefix;  // the instance's id in the parent; empty: not reachable from there
    };

    // A component's fields, waiting for SetFields. The fields and refs pointers are borrowed from
    // the document, _copies and _scopes, so these have to stay put until then.
    struct PendingFields {
        Ref<Component> component;
        const ObjectReferences* refs = nullptr;
        const TypeInfo* type = nullptr;
        void* part = nullptr;  // `type`'s part of the component
        const OrderedJson* fields = nullptr;
        std::string path;
    };

    void Warn(const std::string& path, const std::string& what) const {
        Debug::LogWarning("[SceneFile] " + _source + ": " + (path.empty() ? std::string("<root>") : path) +
                          ": " + what + ".");
    }

    void WarnUnknownKeys(const OrderedJson& entry, const std::set<std::string>& known,
                         const std::string& path, const char* what) const {
        for (const auto& [key, value] : entry.items())
            if (!known.count(key)) Warn(path, "unknown " + std::string(what) + " key '" + key + "' ignored");
    }

    bool ActiveFlag(const OrderedJson& entry, GameObject* object) const {
        auto it = entry.find("active");
        if (it == entry.end()) return true;
        if (!it->is_boolean()) {
            Warn(PathOf(object), "'active' is not a boolean; the object stays active");
            return true;
        }
        return it->get<bool>();
    }

    static std::string PathOf(const GameObject* object) {
        std::string path = object->name();
        for (const GameObject* up = object->ParentObject(); up; up = up->ParentObject())
            path = up->name() + "/" + path;
        return path;
    }

    // {"template": name, "id", "name", "transform", "active"}: a copy of the template's root in
    // its place, with the name, local transform and active flag given here.
    GameObject* BuildInstance(const OrderedJson& entry, Scene* scene, Transform* parent,
                              const std::string& parentPath, int depth) {
        const std::string where = parentPath.empty() ? std::string("<root>") : parentPath;
        const OrderedJson& nameJson = entry["template"];
        if (!nameJson.is_string()) {
            Warn(where, "'template' is not a template name; the object is skipped");
            return nullptr;
        }
        const std::string templateName = nameJson.get<std::string>();
        WarnUnknownKeys(entry, kInstanceKeys, where + " [" + templateName + "]", "template instance");
        // _templates holds the chain being copied right now, so a loop through others is caught
        // too: while A places B and B places A, it is [A, B] when A turns up again. Two copies
        // side by side are allowed, as each name is popped when its copy is done.
        if (std::find(_templates.begin(), _templates.end(), templateName) != _templates.end()) {
            Warn(where, "template '" + templateName + "' places itself; the copy is skipped");
            return nullptr;
        }
        std::shared_ptr<const Template> original = Template::Load(templateName);
        if (!original) {
            Warn(where, "template '" + templateName + "' could not be loaded; the object is skipped");
            return nullptr;
        }
        // Kept for the whole read: the pending fields point into it.
        _copies.push_back(original->Document()["objects"][0]);
        // A deque does not move its elements when more are pushed at the back, so this reference
        // holds while nested instances add copies of their own.
        OrderedJson& root = _copies.back();
        // Each override replaces the template's whole value. An instance whose "transform" has
        // only a position thus loses the template's rotation and scale, and gets the defaults for
        // them.
        for (const char* key : {"name", "transform", "active"})
            if (auto it = entry.find(key); it != entry.end()) root[key] = *it;
        // BuildObject prefers "rectTransform" when both are there, so the template's one has to go
        // for the instance's "transform" to count.
        if (entry.contains("transform")) root.erase("rectTransform");

        std::string prefix;
        if (auto it = entry.find("id"); it != entry.end() && it->is_string()) prefix = it->get<std::string>();
        _scopes.emplace_back();
        Scope* inner = &_scopes.back();
        inner->parent = _scope;
        inner->prefix = prefix;
        inner->refs.SetFallback(&_scope->refs);
        Scope* outer = _scope;
        _scope = inner;
        _templates.push_back(templateName);
        GameObject* object = nullptr;
        try {
            object = BuildObject(root, scene, parent, parentPath, depth);
        } catch (...) {
            _templates.pop_back();
            _scope = outer;
            throw;
        }
        _templates.pop_back();
        _scope = outer;
        if (object) {
            // Read after the outer scope is back, so the instance's id lands in the placing file's
            // table. The same object may also hold the template root's own id in the inner table.
            ReadId(entry, object, where);
            // Deeper copies took their flag in BuildObject; a document root was left inactive
            // there, so its merged flag is kept for Build.
            if (depth == 1) _rootActive[object] = ActiveFlag(root, object);
        }
        return object;
    }

    GameObject* BuildObject(const OrderedJson& entry, Scene* scene, Transform* parent,
                            const std::string& parentPath, int depth) {
        if (entry.contains("template")) return BuildInstance(entry, scene, parent, parentPath, depth);
        std::string name = "GameObject";
        if (auto it = entry.find("name"); it != entry.end()) {
            if (it->is_string())
                name = it->get<std::string>();
            else
                Warn(parentPath + "/?", "'name' is not a string; named GameObject");
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        WarnUnknownKeys(entry, kObjectKeys, path, "object");

        const bool rect = entry.contains("rectTransform");
        if (rect && entry.contains("transform"))
            Warn(path, "both 'transform' and 'rectTransform'; the rect one is used");
        // A child goes into its parent's scene; the scene argument counts only when there is no
        // parent.
        Scene* target = parent ? parent->gameObject()->scene() : scene;
        GameObject* object = GameObject::Create(name, target);
        // Done before parenting and before any values are read, since those steps act on whatever
        // object->transform() returns, and this may put a new transform in place of the first.
        const TypeInfo* rectType = rect ? RectTransformType(path) : nullptr;
        if (rectType) rectType->AddComponent()(object, *rectType);
        // Roots stay inactive until every field of the document is set, so no Awake or OnEnable
        // sees a half-built copy; the others take their own flag at once.
        object->SetActive(depth > 1 ? ActiveFlag(entry, object) : false);
        if (parent) object->transform()->SetParent(parent, false);

        ReadId(entry, object, path);
        if (auto it = entry.find("layer"); it != entry.end()) {
            // Checked as a 64-bit number before it is narrowed: 4294967296 would otherwise wrap to
            // layer 0 as an int. 3.0 is refused, as JSON keeps it as a floating-point number.
            if (it->is_number_integer() && it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() <= 31)
                object->SetLayer(it->get<int>());
            else
                Warn(path, "'layer' must be a whole number from 0 to 31; layer 0 kept");
        }
        if (auto it = entry.find("tag"); it != entry.end()) {
            if (it->is_string())
                object->SetTag(it->get<std::string>());
            else
                Warn(path, "'tag' is not a string; Untagged kept");
        }
        if (rectType)
            ReadRectTransform(entry["rectTransform"], *rectType, *object->transform(), path);
        else if (auto it = entry.find("transform"); it != entry.end())
            ReadTransform(*it, *object->transform(), path);

        if (auto it = entry.find("components"); it != entry.end()) {
            if (it->is_array()) {
                for (std::size_t i = 0; i < it->size(); ++i) AddComponent((*it)[i], object, path, i);
            } else {
                Warn(path, "'components' is not a list; none added");
            }
        }

        if (auto it = entry.find("children"); it != entry.end()) {
            // Roots have depth 1, so objects at depth MaxDepth are built without their children.
            // Template copies carry the depth on, which bounds the recursion through them as well.
            if (!it->is_array()) {
                Warn(path, "'children' is not a list; none built");
            } else if (depth >= SceneFile::MaxDepth) {
                Warn(path,
                     "deeper than " + std::to_string(SceneFile::MaxDepth) + " levels; children not built");
            } else {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const OrderedJson& child = (*it)[i];
                    if (!child.is_object()) {
                        Warn(path, "child " + std::to_string(i) + " is not an object; skipped");
                        continue;
                    }
                    BuildObject(child, scene, object->transform(), path, depth + 1);
                }
            }
        }
        return object;
    }

    void ReadId(const OrderedJson& entry, Object* object, const std::string& path) {
        auto it = entry.find("id");
        if (it == entry.end()) return;
        if (!it->is_string() || it->get<std::string>().empty()) {
            Warn(path, "'id' must be a non-empty string; ignored");
            return;
        }
        const std::string id = it->get<std::string>();
        // The first object keeps a repeated id, and the second is not offered to the outer files
        // either, as this returns before the climb.
        if (!_scope->refs.Add(id, object)) {
            Warn(path, "id '" + id + "' is used twice; the first keeps it");
            return;
        }
        // Seen from the files that placed this copy as "instance/id".
        std::string full = id;
        // If the file places instance "house", whose template places "door", whose template has an
        // id "hinge", the hinge is "hinge" in its own scope, "door/hinge" one out and
        // "house/door/hinge" in the file. An instance without an id ends the climb, so nothing
        // inside it is visible further out.
        for (Scope* s = _scope; s->parent && !s->prefix.empty(); s = s->parent) {
            full = s->prefix + "/" + full;
            s->parent->refs.Add(full, object);
        }
    }

    template <typename V>
    bool ReadValue(const OrderedJson& json, V& value, const std::string& path, const char* key) {
        // No reference table is given, as the callers read only vectors and rotations. Warnings
        // are logged whether or not the read worked; on false the caller must not store the value.
        ReadContext context{_registry, key, {}};
        bool ok = ValueTraits<V>::FromJson(value, json, context);
        for (const std::string& warning : context.Warnings) Warn(path, warning + "; the default stays");
        return ok;
    }

    void ReadRotation(const OrderedJson& json, Transform& transform, const std::string& path) {
        // A "w" key marks a quaternion; anything else is read as three angles in degrees.
        if (json.is_object() && json.contains("w")) {
            glm::quat q(1, 0, 0, 0);
            if (!ReadValue(json, q, path, "rotation")) return;
            float length = glm::length(q);
            // NaN compares false with everything, so it needs the isfinite test, and a zero length
            // would divide to NaN below. A usable quaternion is only scaled: w = 2 with the rest 0
            // becomes w = 1.
            if (!std::isfinite(length) || length < 1e-6f) {
                Warn(path, "rotation quaternion has no length; identity kept");
                return;
            }
            transform.SetLocalRotation(q / length);
            return;
        }
        glm::vec3 euler(0.0f);
        if (ReadValue(json, euler, path, "rotation")) transform.SetLocalRotation(FromEuler(euler));
    }

    void ReadTransform(const OrderedJson& json, Transform& transform, const std::string& path) {
        if (!json.is_object()) {
            Warn(path, "'transform' is not an object; defaults kept");
            return;
        }
        WarnUnknownKeys(json, kTransformKeys, path, "transform");
        if (auto it = json.find("position"); it != json.end()) {
            glm::vec3 v = transform.localPosition();
            if (ReadValue(*it, v, path, "position")) transform.SetLocalPosition(v);
        }
        if (auto it = json.find("rotation"); it != json.end()) ReadRotation(*it, transform, path);
        if (auto it = json.find("scale"); it != json.end()) {
            glm::vec3 v = transform.localScale();
            if (ReadValue(*it, v, path, "scale")) transform.SetLocalScale(v);
        }
    }

    // Null (warned once per file) when the registry lacks the interface's types.
    const TypeInfo* RectTransformType(const std::string& path) {
        const TypeInfo* type = _registry.Find(kRectTransformType);
        // A type that is registered but has no factory counts as absent. _warnedNoRect is kept on
        // the Builder, so the warning comes once per document, template copies included.
        if (type && type->AddComponent()) return type;
        if (!_warnedNoRect)
            Warn(path, std::string("'rectTransform' needs the type ") + kRectTransformType +
                           " registered; a plain transform is used");
        _warnedNoRect = true;
        return nullptr;
    }

    void ReadRectTransform(const OrderedJson& json, const TypeInfo& type, Transform& rect,
                           const std::string& path) {
        if (!json.is_object()) {
            Warn(path, "'rectTransform' is not an object; defaults kept");
            return;
        }
        std::vector<const PropertyInfo*> properties;
        for (const PropertyInfo* property : type.AllProperties())
            if (property->CanWrite() && !property->IsStatic()) properties.push_back(property);
        for (const auto& [key, value] : json.items()) {
            bool known = key == "rotation" || key == "scale";
            for (const PropertyInfo* property : properties) known = known || property->Name() == key;
            if (!known) Warn(path, "unknown rectTransform key '" + key + "' ignored");
        }
        // In registration order, whatever the file's: anchors and pivot first, as the
        // anchored position is measured from them.
        void* part = type.PartOf(rect);
        for (const PropertyInfo* property : properties) {
            auto it = json.find(property->Name());
            if (it == json.end() || !part) continue;
            std::string error;
            // A property may be declared by a base type, whose setter needs a pointer to that
            // base's part of the object, hence CastTo.
            if (!property->SetJson(type.CastTo(part, property->DeclaringType()), *it, &error))
                Warn(path, error + "; the default stays");
        }
        if (auto it = json.find("rotation"); it != json.end()) ReadRotation(*it, rect, path);
        if (auto it = json.find("scale"); it != json.end()) {
            glm::vec3 v = rect.localScale();
            if (ReadValue(*it, v, path, "scale")) rect.SetLocalScale(v);
        }
    }

    void AddComponent(const OrderedJson& entry, GameObject* object, const std::string& objectPath,
                      std::size_t index) {
        std::string path = objectPath + " components[" + std::to_string(index) + "]";
        if (!entry.is_object()) {
            Warn(path, "expected an object; skipped");
            return;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            Warn(path, "no 'type' name; skipped");
            return;
        }
        const std::string typeName = typeIt->get<std::string>();
        path = objectPath + " [" + typeName + "]";
        WarnUnknownKeys(entry, kComponentKeys, path, "component");
        const TypeInfo* type = _registry.Find(typeName);
        if (!type) {
            Warn(path, "unknown component type '" + typeName + "'; skipped");
            return;
        }
        if (!type->IsComponent() || !type->AddComponent()) {
            Warn(path, "'" + typeName + "' is not a component type that can be added; skipped");
            return;
        }
        // The factory returns a pointer to the type's part, not a Component, so the new component
        // is found by comparing before and after. A changed transform is taken first; otherwise
        // the list has grown, say from 3 to 4, and its last entry is the new one.
        Transform* oldTransform = object->transform();
        const std::size_t before = object->GetAllComponents().size();
        void* part = type->AddComponent()(object, *type);
        Component* added = nullptr;
        if (object->transform() != oldTransform)
            added = object->transform();
        else if (object->GetAllComponents().size() > before)
            added = object->GetAllComponents().back();
        if (!part || !added) {
            Warn(path, "the type's factory added nothing; skipped");
            return;
        }
        ReadId(entry, added, path);
        if (auto it = entry.find("enabled"); it != entry.end()) {
            if (it->is_boolean())
                added->SetEnabled(it->get<bool>());
            else
                Warn(path, "'enabled' is not a boolean; the component stays enabled");
        }
        if (auto it = entry.find("fields"); it != entry.end()) {
            // Only queued, together with the scope current now: the objects the fields refer to
            // may not exist yet. A component without a "fields" object is not queued, so SetFields
            // does not call RunAfterDeserialize for it.
            if (it->is_object())
                _pending.push_back(
                    PendingFields{Ref<Component>(added), &_scope->refs, type, part, &*it, path});
            else
                Warn(path, "'fields' is not an object; defaults kept");
        }
    }

    void SetFields() {
        // Goes in the order the components were added, parents before their children. A hook run
        // for an early component therefore sees later ones with their fields still unset.
        for (const PendingFields& pending : _pending) {
            // An earlier component's hook or setter may have destroyed this one, and then its part
            // must not be touched.
            if (!pending.component) continue;
            for (const auto& [key, value] : pending.fields->items()) {
                const FieldInfo* field = pending.type->FindField(key);
                if (!field) {
                    // A writable property stands in for a field (shapes that must be told of a change).
                    const PropertyInfo* property = pending.type->FindProperty(key);
                    if (property && property->CanWrite() && property->IsPublic()) {
                        std::string error;
                        if (!property->SetJson(pending.type->CastTo(pending.part, property->DeclaringType()),
                                               value, &error))
                            Warn(pending.path, key + ": " + error + "; the default stays");
                        continue;
                    }
                    Warn(pending.path, "unknown field '" + key + "' of " + pending.type->Name() + " ignored");
                    continue;
                }
                if (!field->IsSerialized()) {
                    Warn(pending.path,
                         "field '" + key + "' of " + pending.type->Name() + " is not serialised; ignored");
                    continue;
                }
                // pending.refs is the table of the file or copy the component came from; _scope
                // cannot be used here, as it is back at the outermost one by now.
                ReadContext context{_registry, key, {}, pending.refs};
                field->SetJson(pending.type->CastTo(pending.part, field->DeclaringType()), value, context);
                for (const std::string& warning : context.Warnings)
                    Warn(pending.path, warning + "; the default stays");
            }
            // Runs once per queued component, after all its keys, even when some of them were
            // refused.
            pending.type->RunAfterDeserialize(pending.part);
        }
        _pending.clear();
    }

    const TypeRegistry& _registry;
    std::string _source;
    std::deque<OrderedJson> _copies;  // the placed templates' root entries, as overridden here
    std::deque<Scope> _scopes;        // stable addresses: pending fields point at their scope's table
    Scope* _scope = nullptr;
    std::vector<std::string> _templates;      // templates being copied, to refuse a template inside itself
    std::map<GameObject*, bool> _rootActive;  // root copies' own active flags
    std::vector<PendingFields> _pending;
    bool _warnedNoRect = false;
};

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path SceneFile::ScenePath(std::string_view name) {
    // The ending is added as text, so a dot in the name survives: "Level.1" gives Level.1.json.
    // The name itself is not checked here.
    return Resources::ContentRoot() / "Scenes" / (std::string(name) + ".json");
}

std::optional<OrderedJson> SceneFile::Read(const std::filesystem::path& file) {
    if (!IsFile(file)) {
        Debug::LogError("[SceneFile] Scene file '" + file.string() + "' is missing.");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The copy works on the stream's buffer and leaves the flags of in alone, so this catches a
    // file that could not be opened, such as one without read permission.
    if (!in.good() && !in.eof()) {
        Debug::LogError("[SceneFile] Could not read '" + file.string() + "'.");
        return std::nullopt;
    }
    std::string error;
    std::optional<OrderedJson> document = RecordSerializer::Parse(text.str(), &error);
    if (!document) {
        Debug::LogError("[SceneFile] Broken JSON in '" + file.string() + "': " + error);
        return std::nullopt;
    }
    // Order matters: operator[] on a document that is not const would insert a null for an absent
    // key, so contains is asked first.
    if (!document->is_object() || !document->contains("objects") || !(*document)["objects"].is_array()) {
        Debug::LogError("[SceneFile] '" + file.string() + "' is not a scene: expected {\"objects\": [...]}.");
        return std::nullopt;
    }
    return document;
}

bool SceneFile::Load(const std::filesystem::path& file, Scene& scene, const TypeRegistry& registry) {
    std::optional<OrderedJson> document = Read(file);
    if (!document) return false;
    // A build that fails is logged by Build and still gives true: the result tells only that the
    // file was read and has the right shape.
    Build(*document, file.string(), &scene, nullptr, registry);
    return true;
}

std::vector<GameObject*> SceneFile::Build(const OrderedJson& document, const std::string& source,
                                          Scene* scene, Transform* parent, const TypeRegistry& registry) {
    // Checked here too, as a caller can pass a document that did not come through Read.
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array()) {
        Debug::LogError("[SceneFile] '" + source + "' is not a scene: expected {\"objects\": [...]}.");
        return {};
    }
    Builder builder(registry, source);
    // A component's constructor or load hook that throws must not take the program down.
    std::vector<GameObject*> roots;
    // If the Builder throws, the assignment is never reached and the empty list is returned. The
    // document has to stay unchanged during the call, as queued fields point into it.
    GuardedCall([&] { roots = builder.Build(*objects, scene, parent); },
                [&] { return "[SceneFile] Exception while building '" + source + "'"; }, ".");
    return roots;
}

}  // namespace Engine
