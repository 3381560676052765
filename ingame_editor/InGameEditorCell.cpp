/*
 * Runs one row of the editor: a group, an instance, a field, property, method or method parameter.
 * A Setup method binds the row to its object and registry record; after that Value() and
 * SetValue() carry values between the object and the row's widget, and InvokeMethod() calls a
 * method with the values held by its parameter rows. OnEnable refreshes colour, value and
 * favourite icon. Favourite marks go through the local data cache, which is fetched once services
 * are up; until then they read as unset unless forced.
 */
#include "ingame_editor/InGameEditorCell.h"

#include <exception>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/FieldInfo.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/PropertyInfo.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeInfo.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/utils/ColorExtensions.h"
#include "foundation/utils/SceneObjectExtensions.h"
#include "foundation/utils/TypesGetter.h"
#include "ingame_editor/ExposedFieldRepresentation.h"
#include "ingame_editor/ExposedMethodRepresentation.h"
#include "ingame_editor/ExposedPropertyRepresentation.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/InGameEditorUI.h"
#include "ingame_editor/TypeSerialization.h"
#include "ingame_editor/UtilityFunctions.h"
#include "ingame_editor/ValueConversion.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::IngameEditor {
namespace {

using Services::ServicesManager;
using Services::ServicesManagerEvents;

// These kinds travel as typed std::any values; enums and the remaining kinds take the JSON path in
// ReadMember.
bool IsPlainValueKind(Engine::ValueKind kind) {
    switch (kind) {
        case Engine::ValueKind::Bool:
        case Engine::ValueKind::Int8:
        case Engine::ValueKind::UInt8:
        case Engine::ValueKind::Int16:
        case Engine::ValueKind::UInt16:
        case Engine::ValueKind::Int32:
        case Engine::ValueKind::UInt32:
        case Engine::ValueKind::Int64:
        case Engine::ValueKind::UInt64:
        case Engine::ValueKind::Float:
        case Engine::ValueKind::Double:
        case Engine::ValueKind::Decimal:
        case Engine::ValueKind::String:
        case Engine::ValueKind::Vector2:
        case Engine::ValueKind::Vector3:
            return true;
        default:
            return false;
    }
}

// Reads a field or property by its kind (see InGameEditorCell::Value).
template <class Member>
std::any ReadMember(const Member& member, const void* object) {
    if (IsPlainValueKind(member.Kind())) return member.Get(object);
    // An enum comes out of JSON as its number and is boxed with its type, which the dropdown needs
    // to find the names. JSON of another form, or of another kind, is handed over unchanged.
    Engine::OrderedJson json = member.GetJson(object);
    if (member.Kind() == Engine::ValueKind::Enum && json.is_number_integer())
        return EnumValueBox{member.ValueType(), json.template get<std::int64_t>()};
    return json;
}

// Enum boxes are written as their number. Other values are tried as they are and, if the member
// refuses them, once more after conversion to its type. False means that the value did not fit.
template <class Member>
bool WriteMember(const Member& member, void* object, const std::any& value) {
    if (const auto* box = std::any_cast<EnumValueBox>(&value)) return member.SetJson(object, box->value);
    if (member.Set(object, value)) return true;
    auto converted = ValueConversion::Convert(value, member.ValueTypeId());
    return converted && member.Set(object, *converted);
}

}  // namespace

void InGameEditorCell::Awake() {
    SubscribeToServices();
}

// Can be called again without effect: it stops while a subscription is pending and after the
// services were seen.
void InGameEditorCell::SubscribeToServices() {
    // Favourite marks wait for the store; the handler runs at once when it is already up.
    if (_subscribed || _servicesSeen) return;
    // Set before subscribing, since a handler that runs at once clears it; set afterwards, it
    // would stay true with nothing left pending.
    _subscribed = true;
    // The services may call after the row is destroyed, so the handler holds a Ref, not a plain
    // this.
    Engine::Ref<InGameEditorCell> self(this);
    ServicesManagerEvents::AddOnServicesInitialized(ServicesKey(), [self] {
        if (InGameEditorCell* row = self.Get()) row->OnServicesInitialized();
    });
}

std::string InGameEditorCell::ServicesKey() const {
    // The instance id keeps the keys apart, so that a row removes its own handler and not another
    // row's.
    return "InGameEditorCell#" + std::to_string(GetInstanceID());
}

void InGameEditorCell::OnServicesInitialized() {
    if (_subscribed) ServicesManagerEvents::RemoveOnServicesInitialized(ServicesKey());
    _subscribed = false;
    _servicesSeen = true;
    // Quietly: a registry without a local store leaves the marks unread and unwritten.
    ServicesManager* manager = ServicesManager::Instance();
    if (manager &&
        manager->GetServiceStatus<DataCacheNS::DataCacheLocal>() == Services::ServiceStatus::SUCCESS)
        _dataCacheLocal = manager->GetService<DataCacheNS::DataCacheLocal>(true);
}

void InGameEditorCell::OnDestroy() {
    if (_subscribed) ServicesManagerEvents::RemoveOnServicesInitialized(ServicesKey());
    _subscribed = false;
}

void InGameEditorCell::OnEnable() {
    // No object and no record means a group row, an object without a record an instance row.
    // Member rows are striped by position: index 0 even, 1 odd, 2 even. The colour is chosen here,
    // so a row moved among its siblings keeps it until it is enabled again.
    if (Engine::Image* background = refs.bgRawImage.Get()) {
        if (instance.IsNone() && !representation) {
            background->color = refs.groupColor;
        } else if (!representation) {
            background->color = refs.instanceColor;
        } else {
            // Position among the siblings: the first, third, ... row is even.
            Engine::Transform* t = transform();
            bool even = !t || t->GetSiblingIndex() % 2 == 0;
            background->color = even ? refs.evenColor : refs.oddColor;
        }
    }
    if (representation) {
        UpdateVisualValue();
        if (refs.favButtonImg) UpdateFavoriteUI();
    }
}

void InGameEditorCell::OnDisable() {
    // Disabling the row may cut InvokeMethodPopupRoutine short, so the popup is closed here.
    // HasInstance() comes first because Instance() would load the settings just to close a popup.
    if (InGameEditor::HasInstance()) InGameEditor::Instance()->InvokeMethodPopup(false);
}

void InGameEditorCell::SetLabel(const std::string& label) {
    gameObject()->SetName(label);
    if (Engine::Text* text = refs.text.Get()) text->SetText(label);
}

void InGameEditorCell::SetupGroupCell(const std::optional<std::string>& name) {
    groupName = name;
    SetLabel(name.value_or(""));
    // Without a group name the label is empty and white; otherwise the colour is derived from the
    // name.
    if (Engine::Text* text = refs.text.Get())
        text->color =
            name ? Utils::ColorExtensions::GetUniqueColor(*name, 0.6f, 1.0f) : Engine::Colors::White;
    SetupIndent(0);
}

void InGameEditorCell::SetupInstanceCell(const std::optional<std::string>& group,
                                         const EditorInstance& liveObject, const std::string& label) {
    groupName = group;
    instance = liveObject;
    gameObject()->SetName(label);
    if (Engine::Text* text = refs.text.Get()) {
        text->SetText(label);
        // Coloured by the group name, not the label, with the same arguments as in SetupGroupCell,
        // so an instance matches its group.
        text->color =
            group ? Utils::ColorExtensions::GetUniqueColor(*group, 0.6f, 1.0f) : Engine::Colors::White;
    }
    SetupIndent(1);
}

void InGameEditorCell::SetupIndent(int level) {
    // Moves the left edge alone: with indentSize 20, level 0 gives 0 and level 1 gives 20, while
    // offset.y is kept.
    if (Engine::RectTransform* content = refs.indentedContent.Get()) {
        glm::vec2 offset = content->offsetMin();
        content->SetOffsetMin({refs.indentSize * static_cast<float>(level), offset.y});
    }
}

// The favourite view mixes members of different objects, so their labels name the object:
// "[Player] speed", or "[Static] speed" when there is none.
std::string InGameEditorCell::FavoritePrefix() const {
    return isInFavoriteView ? "[" + GetInstanceName(instance) + "] " : std::string();
}

// A record of another kind is logged and leaves the row as it was. The record is kept by pointer
// and has to outlive the row. The widget must be in place before this call, or the marker's
// read-only flag is not applied to it.
void InGameEditorCell::SetupFieldCell(const Engine::TypeInfo* type, const ParentExposedRepresentation* record,
                                      const EditorInstance& liveObject, bool favorite) {
    const auto* field = dynamic_cast<const ExposedFieldRepresentation*>(record);
    if (!field) {
        Engine::Debug::LogError("Field null!!!");
        return;
    }
    isInFavoriteView = favorite;
    classType = type;
    representation = record;
    instance = liveObject;
    fieldInfo = field->field;
    SetLabel(FavoritePrefix() + record->MemberName());
    if (auto* widget = typeSerialization.Get())
        if (auto* editable = record->editableExposeAttribute()) widget->SetReadOnly(editable->ReadOnly);
    UpdateFavoriteUI();
}

// Same steps as SetupFieldCell, for a property record. Read-only here follows the marker; a
// property without a setter is caught separately in SetValue().
void InGameEditorCell::SetupPropertyCell(const Engine::TypeInfo* type,
                                         const ParentExposedRepresentation* record,
                                         const EditorInstance& liveObject, bool favorite) {
    const auto* property = dynamic_cast<const ExposedPropertyRepresentation*>(record);
    if (!property) {
        Engine::Debug::LogError("Property null!!!");
        return;
    }
    isInFavoriteView = favorite;
    classType = type;
    representation = record;
    instance = liveObject;
    propertyInfo = property->property;
    SetLabel(FavoritePrefix() + record->MemberName());
    if (auto* widget = typeSerialization.Get())
        if (auto* editable = record->editableExposeAttribute()) widget->SetReadOnly(editable->ReadOnly);
    UpdateFavoriteUI();
}

// The children are the parameter rows and must stand in the order of the method's parameters, as
// InvokeMethod() passes their values by position. A record that is no method leaves methodInfo
// null, and InvokeMethod() then does nothing.
void InGameEditorCell::SetupMethodCell(const Engine::TypeInfo* type,
                                       const ParentExposedRepresentation* record,
                                       const EditorInstance& liveObject, bool favorite,
                                       std::optional<std::vector<Engine::Ref<InGameEditorCell>>> children) {
    const auto* method = dynamic_cast<const ExposedMethodRepresentation*>(record);
    isInFavoriteView = favorite;
    classType = type;
    representation = record;
    instance = liveObject;
    methodInfo = method ? method->method : nullptr;
    childrenCells = std::move(children);
    SetLabel(FavoritePrefix() + record->MemberName() + "()");
    UpdateFavoriteUI();
}

// Sets isParameterRow, which makes Value() and SetValue() work on parameterValue instead of a
// member of the object. The row is named by the bare parameter name; the favourite prefix goes
// into the text alone.
void InGameEditorCell::SetupParameterFieldCell(const Engine::TypeInfo* type,
                                               const ParentExposedRepresentation* record,
                                               const EditorInstance& liveObject, bool favorite,
                                               std::any value, const std::string& methodName,
                                               const std::string& parameterName) {
    isInFavoriteView = favorite;
    classType = type;
    representation = record;
    instance = liveObject;
    isParameterRow = true;
    parameterValue = std::move(value);
    parentMethodName = methodName;
    gameObject()->SetName(parameterName);
    if (Engine::Text* text = refs.text.Get()) text->SetText(FavoritePrefix() + parameterName);
}

bool InGameEditorCell::ChildrenVisible() const {
    Engine::GameObject* holder = refs.cellSubContentHolder.Get();
    return holder && holder->activeSelf();
}

void InGameEditorCell::SetChildrenVisibility(bool visible, bool forceRebuildLayout) {
    if (Engine::GameObject* holder = refs.cellSubContentHolder.Get()) holder->SetActive(visible);
    // The arrow turns to -90 degrees about z when open and back to 0 when closed.
    if (Engine::RectTransform* arrow = refs.arrowImage.Get())
        arrow->SetLocalRotation(
            glm::angleAxis(glm::radians(visible ? -90.0f : 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    if (forceRebuildLayout) RebuildLayout();
}

void InGameEditorCell::ToggleChildrenVisibility(bool forceRebuildLayout) {
    SetChildrenVisibility(!ChildrenVisible(), forceRebuildLayout);
}

void InGameEditorCell::UpdateVisualValue() {
    TypeSerialization* widget = typeSerialization.Get();
    if (!widget) return;
    widget->DisplayValue(isParameterRow ? parameterValue : Value());
}

void* InGameEditorCell::MemberObject(const Engine::TypeInfo& declaringType) const {
    // Asked for as the declaring type, not the row's class, since an inherited member belongs to
    // the base part of the object. Callers take null to mean that there is no object to use.
    return instance.PartOf(declaringType);
}

// A parameter row answers from its own store; otherwise the field is tried, then a readable
// property. Static members are read with a null object, and an instance member whose object is
// gone gives an empty value.
std::any InGameEditorCell::Value() const {
    if (isParameterRow) return parameterValue;
    if (fieldInfo) {
        void* object = fieldInfo->IsStatic() ? nullptr : MemberObject(fieldInfo->DeclaringType());
        if (fieldInfo->IsStatic() || object) {
            std::any value = ReadMember(*fieldInfo, object);
            if (value.has_value()) return value;
        }
    }
    if (propertyInfo && propertyInfo->CanRead()) {
        void* object = propertyInfo->IsStatic() ? nullptr : MemberObject(propertyInfo->DeclaringType());
        if (propertyInfo->IsStatic() || object) return ReadMember(*propertyInfo, object);
    }
    return {};
}

// Writes where Value() reads. Edits to a property without a setter or to a missing object are
// dropped silently; a warning is logged when the member does not accept the value even after
// conversion.
void InGameEditorCell::SetValue(const std::any& value) {
    if (isParameterRow) {
        parameterValue = value;
        return;
    }
    bool written = true;
    if (fieldInfo) {
        void* object = fieldInfo->IsStatic() ? nullptr : MemberObject(fieldInfo->DeclaringType());
        if (!fieldInfo->IsStatic() && !object) return;
        written = WriteMember(*fieldInfo, object, value);
    } else if (propertyInfo) {
        if (!propertyInfo->CanWrite()) return;
        void* object = propertyInfo->IsStatic() ? nullptr : MemberObject(propertyInfo->DeclaringType());
        if (!propertyInfo->IsStatic() && !object) return;
        written = WriteMember(*propertyInfo, object, value);
    }
    if (!written)
        Engine::Debug::LogWarning("[InGameEditor] `" + ValueConversion::ToText(value) + "` does not fit " +
                                  (representation ? representation->MemberName() : std::string()));
}

// void stands for a row without field or property, such as a method or parameter row.
std::type_index InGameEditorCell::ValueType() const {
    if (fieldInfo) return fieldInfo->ValueTypeId();
    if (propertyInfo) return propertyInfo->ValueTypeId();
    return typeid(void);
}

std::string InGameEditorCell::GetInstanceName(const EditorInstance& liveObject) {
    if (liveObject.IsNone()) return "Static";
    if (liveObject.IsGone()) return "";
    return liveObject.Name();
}

void InGameEditorCell::InvokeMethod() {
    if (!methodInfo) return;
    std::vector<std::any> arguments;
    // Arguments go by position. A missing row still adds an empty value, so that those after it
    // keep their places.
    if (childrenCells)
        for (const auto& child : *childrenCells)
            arguments.push_back(child ? child->parameterValue : std::any());
    void* object = nullptr;
    if (!methodInfo->IsStatic()) {
        object = MemberObject(methodInfo->DeclaringType());
        if (!object) {
            Engine::Debug::LogError("[InGameEditor] Cannot invoke " + methodInfo->Name() +
                                    ": its object is gone");
            return;
        }
    }
    std::string error;
    bool ok = false;
    // Exceptions from the invoked method stop here and are logged like a false result, so they do
    // not reach the caller.
    try {
        ok = methodInfo->Invoke(object, arguments, nullptr, &error);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    if (!ok) {
        Engine::Debug::LogException("[InGameEditor] " + methodInfo->Name() + " failed: " + error);
        return;
    }
    const ParentExposeAttribute* marker = representation ? representation->exposeAttribute.get() : nullptr;
    // Either the global switch or the method's own marker closes the editor; then no popup is
    // shown.
    if (UtilityFunctions::closeAfterInvokingMethod || (marker && marker->AutoCloseEditor)) {
        InGameEditor::Instance()->Hide();
        return;
    }
    // The method may have hidden or disabled this very row, in which case no popup routine is
    // started on it.
    if (gameObject()->activeInHierarchy() && enabled()) StartRoutine(InvokeMethodPopupRoutine());
}

// Shows the popup for two seconds; OnDisable() closes it if the row is disabled before that.
Engine::Routine InGameEditorCell::InvokeMethodPopupRoutine() {
    InGameEditor::Instance()->InvokeMethodPopup(true);
    co_await Engine::WaitForSeconds{2.0f};
    InGameEditor::Instance()->InvokeMethodPopup(false);
}

void InGameEditorCell::RebuildLayout() {
    if (InGameEditorUI* canvas = InGameEditor::Instance()->EditorCanvas()) canvas->RebuildLayout();
}

// Favourites.

std::string InGameEditorCell::GetFavoriteCacheKey() const {
    // Saved marks are found by this key, so changing its form loses them. With the record key K it
    // is K_static without an object, K_ plus hierarchy name, dot and type name for a component,
    // and K_Type.Name.42 for an asset with id 42. A component that is gone leaves just K_.
    std::string key = (representation ? representation->GetFavoriteKey() : std::string()) + "_";
    if (instance.IsNone()) return key + "static";
    if (instance.kind() == EditorInstance::Kind::Component && !instance.IsGone()) {
        Engine::Component* component = instance.component();
        return key + Utils::SceneObjectExtensions::GetHierarchyName(component->gameObject()) + "." +
               Utils::TypesGetter::GetSimpleName(*instance.dynamicType());
    }
    if (instance.kind() == EditorInstance::Kind::Asset)
        return key + Utils::TypesGetter::GetSimpleName(*instance.dynamicType()) + "." + instance.Name() +
               "." + std::to_string(instance.StableAssetId());
    return key;
}

// A forced favourite wins over the store, and without a store the rest are not favourites.
bool InGameEditorCell::IsFavorite() const {
    if (representation && representation->exposeAttribute && representation->exposeAttribute->ForceFavorite)
        return true;
    if (_dataCacheLocal) return _dataCacheLocal->GetBool(GetFavoriteCacheKey(), false);
    return false;
}

void InGameEditorCell::SetFavorite() {
    // Stored first, so that rows the canvas builds or refreshes next can read the new mark.
    if (_dataCacheLocal) _dataCacheLocal->SetBool(GetFavoriteCacheKey(), true);
    if (InGameEditorUI* canvas = InGameEditor::Instance()->EditorCanvas()) {
        canvas->GetOrCreateFavoriteCell(representation, instance);
        canvas->UpdateFavoriteView();
    }
    UpdateFavoriteUI();
}

void InGameEditorCell::UnsetFavorite() {
    if (_dataCacheLocal) _dataCacheLocal->SetBool(GetFavoriteCacheKey(), false);
    bool forced =
        representation && representation->exposeAttribute && representation->exposeAttribute->ForceFavorite;
    // A forced favourite keeps its place in the favourite view; clearing its stored mark changes
    // nothing there, since IsFavorite() stays true.
    if (!forced)
        if (InGameEditorUI* canvas = InGameEditor::Instance()->EditorCanvas())
            canvas->RemoveFavorite(representation, instance);
    UpdateFavoriteUI();
}

void InGameEditorCell::ToggleFavorite() {
    if (IsFavorite())
        UnsetFavorite();
    else
        SetFavorite();
}

void InGameEditorCell::UpdateFavoriteUI() {
    if (Engine::Image* icon = refs.favButtonImg.Get())
        icon->sprite = IsFavorite() ? refs.favSelectedImg : refs.favNotSelectedImg;
}

void InGameEditorCell::RegisterType(Engine::TypeRegistry& registry) {
    using R = InGameEditorCellRefs;
    registry.Class<R>("Zarvex.IngameEditor.InGameEditorCell+InGameEditorCellRefs")
        .Field("groupColor", &R::groupColor)
        .Field("instanceColor", &R::instanceColor)
        .Field("evenColor", &R::evenColor)
        .Field("oddColor", &R::oddColor)
        .Field("indentSize", &R::indentSize)
        .Field("cellContent", &R::cellContent)
        .Field("cellSubContentHolder", &R::cellSubContentHolder)
        .Field("indentedContent", &R::indentedContent)
        .Field("text", &R::text)
        .Field("button", &R::button)
        .Field("bgRawImage", &R::bgRawImage)
        .Field("arrowImage", &R::arrowImage)
        .Field("favButton", &R::favButton)
        .Field("favButtonImg", &R::favButtonImg)
        .Field("methodInvokeButton", &R::methodInvokeButton)
        .Field("serializationHolder", &R::serializationHolder)
        .Field("parameters", &R::parameters);
    // The overload without parameters has to be picked by type, because the name alone is
    // ambiguous.
    void (InGameEditorCell::*toggle)() = &InGameEditorCell::ToggleChildrenVisibility;
    registry.Class<InGameEditorCell>("Zarvex.IngameEditor.InGameEditorCell")
        .AddableComponent()
        .Field("refs", &InGameEditorCell::refs)
        .Method("ToggleChildrenVisibility", toggle)
        .Method("InvokeMethod", &InGameEditorCell::InvokeMethod)
        .Method("ToggleFavorite", &InGameEditorCell::ToggleFavorite);
}

}  // namespace Zarvex::IngameEditor
