/*
 * Builds a tree of game objects with their components from a JSON description. Build makes an
 * inactive root, Node walks the children depth first, and AddComponent turns a component spec into
 * an engine or pop-up component. Specs name other nodes by path, and such a node may not exist
 * yet, so the lookup is queued as a closure in deferred. Once the tree stands, Build runs that
 * queue and only then activates the root. Many missing or mistyped values fall back to defaults,
 * and an unresolved path is logged while the build goes on.
 */
#include "playerdata/consent/GdprLayoutBuilder.h"

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Color.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "playerdata/consent/ContentSizeManager.h"
#include "playerdata/consent/FirstPage.h"
#include "playerdata/consent/GdprLabel.h"
#include "playerdata/consent/GdprPopupBehaviour.h"
#include "playerdata/consent/MainPage.h"
#include "playerdata/consent/PartnerLineBehaviour.h"
#include "playerdata/consent/PartnersPage.h"
#include "playerdata/consent/PurposeBehaviour.h"

namespace Zarvex::GDPR {
namespace {

using Engine::GameObject;
using Engine::OrderedJson;
using Engine::Ref;

void Problem(const std::string& what) {
    Engine::Debug::LogError("[GDPRManager] Layout: " + what);
}

// All or nothing: [100, "x"] gives the whole fallback, not 100 with the fallback's second half.
glm::vec2 Vec2(const OrderedJson& value, glm::vec2 fallback) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return fallback;
    return {value[0].get<float>(), value[1].get<float>()};
}

// A value of the wrong type counts as absent, here and in Number and Flag, and is not logged.
std::string Text(const OrderedJson& object, const char* key, std::string fallback = {}) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

float Number(const OrderedJson& object, const char* key, float fallback) {
    auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<float>() : fallback;
}

bool Flag(const OrderedJson& object, const char* key, bool fallback) {
    auto found = object.find(key);
    return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

Engine::Color ColorOf(const OrderedJson& object, const char* key, Engine::Color fallback) {
    std::string text = Text(object, key);
    // An absent colour is silent, while a written one that Parse refuses is logged.
    if (text.empty()) return fallback;
    Engine::Color color = fallback;
    if (!Engine::Colors::Parse(text.data(), text.data() + text.size(), color)) {
        Problem("colour '" + text + "' is not known");
        return fallback;
    }
    return color;
}

// One build: the nodes by path and the references left to set once every node exists.
struct Build {
    // Borrowed from the caller; may be null, in which case Template finds nothing.
    const OrderedJson* templates = nullptr;
    // Keys are node names joined with "/", starting at the root's children.
    std::map<std::string, GameObject*> byPath;
    // The closures hold this build and references to component fields, so they must run while both
    // are alive, and the build must not be moved or copied before that.
    std::vector<std::function<void()>> deferred;

    GameObject* Find(const std::string& path) const {
        auto found = byPath.find(path);
        if (found == byPath.end()) {
            Problem("no node at '" + path + "'");
            return nullptr;
        }
        return found->second;
    }
    template <class T>
    T* FindComponent(const std::string& path) const {
        GameObject* object = Find(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        // Find has already logged a missing node, so this line is kept for a node that exists
        // without the component.
        if (object && !component) Problem("the node at '" + path + "' lacks the component asked for");
        return component;
    }
    // Hands out a copy, so a page can build rows from it after the layout's JSON is gone.
    std::shared_ptr<const OrderedJson> Template(const std::string& name) const {
        if (templates && templates->is_object()) {
            auto found = templates->find(name);
            if (found != templates->end() && found->is_object())
                return std::make_shared<const OrderedJson>(*found);
        }
        Problem("no template named '" + name + "'");
        return nullptr;
    }

    // Sets `field` from the path under `key`, after the whole tree is built.
    template <class T>
    void Later(const OrderedJson& spec, const char* key, Ref<T>& field) {
        // The sentinel marks a key that is absent or not a string, so an optional reference can be
        // left out without an error line; a path that is written but leads nowhere is logged later
        // by Find.
        std::string path = Text(spec, key, "\x01");
        if (path == "\x01") return;
        deferred.push_back([this, path, &field] {
            // A game object is the node itself and a transform is reached through the node, so
            // these types skip FindComponent, which looks among components and logs when it finds
            // none.
            if constexpr (std::is_same_v<T, GameObject>) {
                field = Find(path);
            } else if constexpr (std::is_same_v<T, Engine::Transform>) {
                if (GameObject* object = Find(path)) field = object->transform();
            } else if constexpr (std::is_same_v<T, Engine::RectTransform>) {
                if (GameObject* object = Find(path))
                    field = dynamic_cast<Engine::RectTransform*>(object->transform());
            } else {
                field = FindComponent<T>(path);
            }
        });
    }
    template <class T>
    void LaterList(const OrderedJson& spec, const char* key, std::vector<Ref<T>>& field) {
        auto found = spec.find(key);
        if (found == spec.end() || !found->is_array()) return;
        // An entry is appended when the queue runs, so the list keeps the order of the JSON. A
        // path without a fitting component still adds an empty entry, and the later ones keep
        // their positions.
        for (const auto& item : *found) {
            if (!item.is_string()) continue;
            std::string path = item.get<std::string>();
            deferred.push_back([this, path, &field] { field.emplace_back(FindComponent<T>(path)); });
        }
    }

    void Page(const OrderedJson& spec, AbstractPage& page) {
        auto texts = spec.find("localizedTexts");
        if (texts != spec.end() && texts->is_array()) {
            page.LocalizedTexts.reserve(texts->size());
            for (const auto& item : *texts) {
                if (!item.is_object()) continue;
                page.LocalizedTexts.push_back({nullptr, Text(item, "key"), Text(item, "latKey")});
                // The closure keeps an index rather than a pointer, which would dangle if the
                // vector reallocated. Items that are not objects take no index: in [object, 5,
                // object] the last one gets 1.
                std::size_t index = page.LocalizedTexts.size() - 1;
                std::string path = Text(item, "label");
                deferred.push_back([this, path, index, &page] {
                    page.LocalizedTexts[index].TextLabel = FindComponent<GdprLabel>(path);
                });
            }
        }
        Later(spec, "bodyLabel", page.BodyLabel);
        LaterList(spec, "pageTexts", page.PageTexts);
        Later(spec, "verticalScrollbar", page.VerticalScrollbar);
    }

    // Adds one component and fills it from its spec: plain values are set at once, references to
    // nodes are queued. The type text has to match exactly; an unknown one is logged and the
    // node's other components are still added.
    void AddComponent(GameObject& object, const OrderedJson& spec) {
        std::string type = Text(spec, "type");
        if (type == "Canvas") {
            auto* canvas = object.AddComponent<Engine::Canvas>();
            canvas->sortingOrder = static_cast<int>(Number(spec, "sortingOrder", 0));
        } else if (type == "CanvasScaler") {
            auto* scaler = object.AddComponent<Engine::CanvasScaler>();
            scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            // An absent key yields a null JSON value, which Vec2 refuses, so 1080 x 1920 applies.
            scaler->referenceResolution =
                Vec2(spec.value("referenceResolution", OrderedJson()), {1080.0f, 1920.0f});
            scaler->matchWidthOrHeight = Number(spec, "match", 0.5f);
        } else if (type == "GraphicRaycaster") {
            object.AddComponent<Engine::GraphicRaycaster>();
        } else if (type == "Image") {
            auto* image = object.AddComponent<Engine::Image>();
            image->color = ColorOf(spec, "color", Engine::Colors::White);
            image->raycastTarget = Flag(spec, "raycastTarget", true);
        } else if (type == "Label") {
            auto* label = object.AddComponent<GdprLabel>();
            label->SetText(Text(spec, "text"));
            // Without a fontSize the label keeps the size its constructor set, 36.
            label->SetFontSize(Number(spec, "fontSize", label->fontSize()));
            label->color = ColorOf(spec, "color", Engine::Colors::Black);
        } else if (type == "Button") {
            auto* button = object.AddComponent<Engine::Button>();
            auto calls = spec.find("onClick");
            if (calls != spec.end() && calls->is_array()) {
                for (const auto& call : *calls) {
                    if (!call.is_object()) continue;
                    // The call is stored without a target, because that node may still be unbuilt.
                    // The index stays right as further calls are appended, where a reference into
                    // the vector might not.
                    button->onClick.persistentCalls.push_back(
                        {nullptr, Text(call, "operation"), Text(call, "argument")});
                    std::size_t index = button->onClick.persistentCalls.size() - 1;
                    std::string path = Text(call, "target");
                    deferred.push_back([this, button, index, path] {
                        button->onClick.persistentCalls[index].target = Find(path);
                    });
                }
            }
        } else if (type == "VerticalLayoutGroup") {
            auto* group = object.AddComponent<Engine::VerticalLayoutGroup>();
            group->spacing = Number(spec, "spacing", 0);
            group->childControlWidth = Flag(spec, "childControlWidth", true);
            group->childControlHeight = Flag(spec, "childControlHeight", true);
            group->childForceExpandWidth = Flag(spec, "childForceExpandWidth", true);
            group->childForceExpandHeight = Flag(spec, "childForceExpandHeight", false);
            auto padding = spec.find("padding");
            // Any length other than four leaves the group's own padding in place.
            if (padding != spec.end() && padding->is_array() && padding->size() == 4) {
                group->padding = {(*padding)[0].get<int>(), (*padding)[1].get<int>(),
                                  (*padding)[2].get<int>(), (*padding)[3].get<int>()};
            }
        } else if (type == "ContentSizeFitter") {
            auto* fitter = object.AddComponent<Engine::ContentSizeFitter>();
            if (Flag(spec, "vertical", true))
                fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
        } else if (type == "LayoutElement") {
            auto* element = object.AddComponent<Engine::LayoutElement>();
            element->preferredHeight = Number(spec, "preferredHeight", -1);
            element->minHeight = Number(spec, "minHeight", -1);
            element->flexibleHeight = Number(spec, "flexibleHeight", -1);
        } else if (type == "RectMask2D") {
            object.AddComponent<Engine::RectMask2D>();
        } else if (type == "ScrollRect") {
            auto* scroll = object.AddComponent<Engine::ScrollRect>();
            scroll->horizontal = Flag(spec, "horizontal", false);
            scroll->vertical = Flag(spec, "vertical", true);
            scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
            Later(spec, "content", scroll->content);
            Later(spec, "verticalScrollbar", scroll->verticalScrollbar);
        } else if (type == "Scrollbar") {
            auto* bar = object.AddComponent<Engine::Scrollbar>();
            bar->direction = Engine::Scrollbar::Direction::BottomToTop;
            Later(spec, "handle", bar->handleRect);
        } else if (type == "ContentSizeManager") {
            object.AddComponent<ContentSizeManager>();
        } else if (type == "GdprPopupBehaviour") {
            auto* popup = object.AddComponent<GdprPopupBehaviour>();
            auto pages = spec.find("pages");
            if (pages != spec.end() && pages->is_array()) {
                // Bounded by both sides: paths beyond the slots of popup->_pages are ignored. The
                // slot follows the position in the JSON, so an item that is not a string leaves
                // its own slot untouched instead of shifting the later ones.
                for (std::size_t i = 0; i < pages->size() && i < popup->_pages.size(); ++i) {
                    if (!(*pages)[i].is_string()) continue;
                    std::string path = (*pages)[i].get<std::string>();
                    deferred.push_back(
                        [this, popup, i, path] { popup->_pages[i] = FindComponent<AbstractPage>(path); });
                }
            }
        } else if (type == "FirstPage") {
            auto* page = object.AddComponent<FirstPage>();
            Page(spec, *page);
            Later(spec, "contentSizeManager", page->contentSizeManager);
            Later(spec, "goToDetails", page->goToDetails);
        } else if (type == "MainPage") {
            auto* page = object.AddComponent<MainPage>();
            Page(spec, *page);
            Later(spec, "content", page->Content);
            Later(spec, "botHolder", page->BotHolder);
            Later(spec, "botHolderLat", page->BotHolderLat);
            // Looked up at once, since templates are given before the build starts and are not
            // nodes of the tree.
            page->PurposeTemplate = Template(Text(spec, "purposeTemplate"));
        } else if (type == "PartnersPage") {
            auto* page = object.AddComponent<PartnersPage>();
            Page(spec, *page);
            Later(spec, "partnersParent", page->partnersParent);
            Later(spec, "contentScrollView", page->contentScrollView);
            page->partnerLineTemplate = Template(Text(spec, "partnerLineTemplate"));
        } else if (type == "PurposeBehaviour") {
            // Each Build call has its own path map, so in a row built from a template these paths
            // start at the row's root.
            auto* row = object.AddComponent<PurposeBehaviour>();
            Later(spec, "titleLabel", row->titleLabel);
            Later(spec, "descriptionLabel", row->descriptionLabel);
            Later(spec, "partnersLabel", row->partnersLabel);
            Later(spec, "legitimateInterestLabel", row->legitimateInterestLabel);
            Later(spec, "toggleOn", row->toggleOn);
            Later(spec, "toggleOff", row->toggleOff);
            Later(spec, "toggleHolder", row->toggleHolder);
            Later(spec, "arrowUp", row->arrowUp);
            Later(spec, "arrowDown", row->arrowDown);
            LaterList(spec, "purposeTexts", row->PurposeTexts);
        } else if (type == "PartnerLineBehaviour") {
            auto* line = object.AddComponent<PartnerLineBehaviour>();
            Later(spec, "partnerNameLabel", line->partnerNameLabel);
            Later(spec, "linkToUrlLabel", line->LinkToUrlLabel);
        } else {
            Problem("unknown component type '" + type + "' on '" + object.name() + "'");
        }
    }

    // The button check comes after the loop, so Label and Button may stand in either order. It is
    // needed because the constructor of GdprLabel turns raycastTarget off.
    void AddComponents(GameObject& object, const OrderedJson& node) {
        auto components = node.find("components");
        if (components == node.end() || !components->is_array()) return;
        for (const auto& spec : *components)
            if (spec.is_object()) AddComponent(object, spec);
        // A label that is also a button must take the pointer itself.
        if (object.GetComponent<Engine::Button>())
            if (auto* label = object.GetComponent<GdprLabel>()) label->raycastTarget = true;
    }

    // Works from the general to the particular: stretch fills the parent first, then single keys
    // override it. With stretch and "pivot": [0, 1], the anchors stay at 0 and 1 while the pivot
    // changes from the centre to (0, 1).
    void ApplyRect(Engine::RectTransform& rect, const OrderedJson& spec) {
        if (!spec.is_object()) return;
        if (Flag(spec, "stretch", false)) {
            rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect.SetPivot({0.5f, 0.5f});
            rect.SetOffsetMin({0.0f, 0.0f});
            rect.SetOffsetMax({0.0f, 0.0f});
        }
        if (spec.contains("anchorMin")) rect.SetAnchorMin(Vec2(spec["anchorMin"], rect.anchorMin()));
        if (spec.contains("anchorMax")) rect.SetAnchorMax(Vec2(spec["anchorMax"], rect.anchorMax()));
        if (spec.contains("pivot")) rect.SetPivot(Vec2(spec["pivot"], rect.pivot()));
        if (spec.contains("size")) rect.SetSizeDelta(Vec2(spec["size"], rect.sizeDelta()));
        if (spec.contains("position"))
            rect.SetAnchoredPosition(Vec2(spec["position"], rect.anchoredPosition()));
        // Set after size and position, so the offsets have the last word on the edges. A malformed
        // offset becomes 0, 0, whereas the keys above keep the rect's current value.
        if (spec.contains("offsetMin")) rect.SetOffsetMin(Vec2(spec["offsetMin"], {0.0f, 0.0f}));
        if (spec.contains("offsetMax")) rect.SetOffsetMax(Vec2(spec["offsetMax"], {0.0f, 0.0f}));
    }

    // Builds one node and then its children, so a parent's components are in place before its
    // children exist; that is why their references to children have to wait in deferred.
    GameObject* Node(const OrderedJson& node, Engine::Transform* parent, const std::string& path) {
        auto* object = GameObject::CreateWith<Engine::RectTransform>(Text(node, "name", "Node"));
        if (parent) {
            // A child of an inactive node stays asleep until its tree is activated.
            object->SetActive(Flag(node, "active", true));
            object->transform()->SetParent(parent, false);
        }
        // emplace keeps the first entry: with two siblings of the same name both are built, but
        // the path leads to the earlier one. Names that are referred to have to be unique among
        // siblings.
        byPath.emplace(path, object);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(object->transform()))
            ApplyRect(*rect, node.value("rect", OrderedJson()));
        AddComponents(*object, node);
        auto children = node.find("children");
        if (children != node.end() && children->is_array()) {
            for (const auto& child : *children) {
                if (!child.is_object()) continue;
                std::string name = Text(child, "name", "Node");
                // Under "Panel" a child named "Title" gets "Panel/Title", and a nameless one
                // "Panel/Node".
                Node(child, object->transform(), path.empty() ? name : path + "/" + name);
            }
        }
        return object;
    }
};

}  // namespace

// Builds the whole description under parent and returns the root, or null when node is not an
// object. The root goes through the steps of Node here instead, because it stays inactive until
// the end whatever its "active" says.
GameObject* GdprLayoutBuilder::Build(const OrderedJson& node, Engine::Transform* parent,
                                     const OrderedJson* templates) {
    if (!node.is_object()) {
        Problem("a node is not an object");
        return nullptr;
    }
    ::Zarvex::GDPR::Build build;
    build.templates = templates;
    auto* root = GameObject::CreateWith<Engine::RectTransform>(Text(node, "name", "Node"));
    // While the root sleeps, no component below it wakes up with references still unset.
    root->SetActive(false);
    if (parent) root->transform()->SetParent(parent, false);
    // The root is entered too, so a reference can point at it, and its children's paths leave out
    // its name.
    build.byPath.emplace("", root);
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(root->transform()))
        build.ApplyRect(*rect, node.value("rect", OrderedJson()));
    build.AddComponents(*root, node);
    auto children = node.find("children");
    if (children != node.end() && children->is_array()) {
        for (const auto& child : *children)
            if (child.is_object()) build.Node(child, root->transform(), Text(child, "name", "Node"));
    }
    // Has to come after the last child, when the path map is complete, and before the return,
    // which ends the life of build.
    for (auto& resolve : build.deferred) resolve();
    // Activated last, so that components start with their references set. With "active": false the
    // finished tree stays asleep until the caller wakes it.
    root->SetActive(Flag(node, "active", true));
    return root;
}

}  // namespace Zarvex::GDPR
