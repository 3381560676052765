/*
 * Builds the member rows under one instance row and remembers them by record, so a later request
 * finds the same row. CreateGenericCellFor picks the field, property or method path by the
 * record's dynamic type, GetCellForType makes a row and its widget from templates, and
 * FinishMemberRow then hooks and sets up that widget. A method with parameters gets one row that
 * holds a further row per parameter, each with its own record and starting value. The creating
 * functions are static and store nothing in the instance, so favorite copies go through the same
 * code without being remembered here.
 */
#include "ingame_editor/CellGroupInstance.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/FieldInfo.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/PropertyInfo.h"
#include "engine/reflection/TypeInfo.h"
#include "ingame_editor/BaseNumericsSerialization.h"
#include "ingame_editor/ExposeFieldAttribute.h"
#include "ingame_editor/ExposedFieldRepresentation.h"
#include "ingame_editor/ExposedMethodRepresentation.h"
#include "ingame_editor/ExposedPropertyRepresentation.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/InGameEditorUI.h"
#include "ingame_editor/TypeSerialization.h"
#include "ingame_editor/ValueConversion.h"

namespace Zarvex::IngameEditor {

// Matches by the record's address, so two records that describe the same member count as
// different.
InGameEditorCell* CellGroupInstance::GetCellFor(const ParentExposedRepresentation* record) const {
    for (const auto& [key, row] : representations)
        if (key == record) return row.Get();
    return nullptr;
}

InGameEditorCell* CellGroupInstance::GetOrCreateCellFor(const ParentExposedRepresentation* record,
                                                        const Engine::TypeInfo* classType) {
    if (InGameEditorCell* existing = GetCellFor(record)) return existing;
    InGameEditorCell* holderRow = cell.Get();
    // New rows go under the instance row's sub content holder. If the row or the holder is
    // missing, a null parent is passed on.
    Engine::Transform* holder = nullptr;
    if (holderRow)
        if (Engine::GameObject* sub = holderRow->refs.cellSubContentHolder.Get()) holder = sub->transform();
    InGameEditorCell* row = CreateGenericCellFor(classType, record, instance, holder, false);
    // Only a row that was really made is remembered, so a failed attempt is tried again on the
    // next request.
    if (row) representations.emplace_back(record, row);
    return row;
}

InGameEditorCell* CellGroupInstance::CreateGenericCellFor(const Engine::TypeInfo* classType,
                                                          const ParentExposedRepresentation* record,
                                                          const EditorInstance& liveObject,
                                                          Engine::Transform* parent, bool favorite) {
    // A null record, or one of another kind, matches none of the casts and ends in the null return
    // below.
    InGameEditorCell* row = nullptr;
    if (dynamic_cast<const ExposedMethodRepresentation*>(record))
        row = CreateMethodCellFor(classType, record, liveObject, parent, favorite);
    else if (dynamic_cast<const ExposedPropertyRepresentation*>(record))
        row = CreatePropertyCellFor(classType, record, liveObject, parent, favorite);
    else if (dynamic_cast<const ExposedFieldRepresentation*>(record))
        row = CreateFieldCellFor(classType, record, liveObject, parent, favorite);
    if (!row) return nullptr;
    row->isInFavoriteView = favorite;
    FinishMemberRow(row, record);
    if (favorite) {
        // A copy shows its value at once instead of waiting to be enabled.
        row->UpdateVisualValue();
        row->UpdateFavoriteUI();
    } else if (row->IsFavorite()) {
        // A regular row that already reports itself as a favorite goes through SetFavorite here,
        // after its widget has been set up.
        row->SetFavorite();
    }
    return row;
}

void CellGroupInstance::FinishMemberRow(InGameEditorCell* row, const ParentExposedRepresentation* record) {
    TypeSerialization* widget = row->typeSerialization.Get();
    if (!widget) return;
    widget->HookControls();  // the row may still be inactive, and the widget not yet awake
    // The limits go in between hooking and Setup. Hooking comes first because it is where a
    // numeric widget's bridge hands over the parts and limits record that the widget works with.
    if (auto* numeric = dynamic_cast<BaseNumericsSerialization*>(widget))
        if (auto* editable = record->editableExposeAttribute()) numeric->SetupNumerics(*editable);
    widget->Setup();
}

InGameEditorCell* CellGroupInstance::CreateFieldCellFor(const Engine::TypeInfo* classType,
                                                        const ParentExposedRepresentation* record,
                                                        const EditorInstance& liveObject,
                                                        Engine::Transform* parent, bool favorite) {
    const auto* field = dynamic_cast<const ExposedFieldRepresentation*>(record);
    if (!field || !field->field) {
        Engine::Debug::LogError("Field null!!!");
        return nullptr;
    }
    // The enum flag is passed separately because an enum's widget is chosen by kind and not by
    // type name.
    InGameEditorCell* row = GetCellForType(field->field->ValueTypeName(),
                                           field->field->Kind() == Engine::ValueKind::Enum, parent, false);
    if (row) row->SetupFieldCell(classType, record, liveObject, favorite);
    return row;
}

InGameEditorCell* CellGroupInstance::CreatePropertyCellFor(const Engine::TypeInfo* classType,
                                                           const ParentExposedRepresentation* record,
                                                           const EditorInstance& liveObject,
                                                           Engine::Transform* parent, bool favorite) {
    const auto* property = dynamic_cast<const ExposedPropertyRepresentation*>(record);
    if (!property || !property->property) {
        Engine::Debug::LogError("Property null!!!");
        return nullptr;
    }
    InGameEditorCell* row =
        GetCellForType(property->property->ValueTypeName(),
                       property->property->Kind() == Engine::ValueKind::Enum, parent, false);
    if (row) row->SetupPropertyCell(classType, record, liveObject, favorite);
    return row;
}

InGameEditorCell* CellGroupInstance::CreateMethodCellFor(const Engine::TypeInfo* classType,
                                                         const ParentExposedRepresentation* record,
                                                         const EditorInstance& liveObject,
                                                         Engine::Transform* parent, bool favorite) {
    const auto* exposed = dynamic_cast<const ExposedMethodRepresentation*>(record);
    if (!exposed || !exposed->method) return nullptr;
    const Engine::MethodInfo& method = *exposed->method;
    const auto& templates = InGameEditor::Instance()->templateRefs;
    const auto& parameters = method.Parameters();
    if (parameters.empty()) {
        InGameEditorCell* row = templates.methodCellTemplate.InstantiateComponent<InGameEditorCell>(parent);
        if (!row) return nullptr;
        row->SubscribeToServices();
        // std::nullopt marks a method that takes no parameters; the other path passes a list of
        // rows instead.
        row->SetupMethodCell(classType, record, liveObject, favorite, std::nullopt);
        return row;
    }
    // The conditional yields a temporary optional, which the const reference keeps alive to the
    // end of the function.
    const auto& args = record->exposeAttribute ? record->exposeAttribute->Args : std::nullopt;
    // Args must match the parameters one for one: two parameters with one argument log the warning
    // and give no row. Leaving Args out altogether is accepted, and the parameters then start from
    // their defaults.
    if (args && args->size() != parameters.size()) {
        Engine::Debug::LogWarning("Method '" + method.Name() +
                                  "' has not enough args in [ExposeMethod(Args)]");
        return nullptr;
    }
    InGameEditorCell* row =
        templates.methodParametersCellTemplate.InstantiateComponent<InGameEditorCell>(parent);
    if (!row) return nullptr;
    row->SubscribeToServices();
    row->isInFavoriteView = favorite;
    // The parameter types are part of this key, so overloads with the same name keep their
    // remembered values apart.
    std::string fullName = CreateMethodFullName(*classType, method.Name(), parameters);
    std::vector<Engine::Ref<InGameEditorCell>> children;
    // Parameter rows fall back to the method row's own transform when it has no parameters holder.
    Engine::Transform* holder =
        row->refs.parameters ? static_cast<Engine::Transform*>(row->refs.parameters.Get()) : row->transform();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Engine::ParameterInfo& parameter = parameters[i];
        InGameEditorCell* parameterRow =
            GetCellForType(parameter.TypeName(), parameter.Kind == Engine::ValueKind::Enum, holder, true);
        if (!parameterRow) continue;
        // A record without a member and with the default options: no limits, slider or steps.
        auto parameterRecord = std::make_shared<ExposedFieldRepresentation>();
        parameterRecord->type = classType;
        parameterRecord->exposeAttribute = std::make_shared<ExposeFieldAttribute>();
        // The row gets the shared record before SetupParameterFieldCell receives the raw pointer,
        // since the local shared pointer ends with this pass of the loop.
        parameterRow->parameterRepresentation = parameterRecord;

        // The starting value is chosen in rising priority: the type's default, the entry of Args
        // at the same index, then a value remembered for this method and parameter. With 5 in Args
        // and 8 remembered, the row starts at 8.
        std::any initial = args && !args->empty() ? (*args)[i] : GetDefaultValue(parameter.TypeId);
        std::any previous;
        if (InGameEditorUI::HasPreviousValue(fullName, parameter.Name, parameter.TypeId, previous))
            initial = previous;
        std::any value;
        // The chosen value may be of another type than the parameter, so it is converted first. If
        // that fails the default is used, and the warning is left out when there was no value to
        // begin with.
        if (auto converted = ValueConversion::Convert(initial, parameter.TypeId)) {
            value = *converted;
        } else {
            if (initial.has_value())
                Engine::Debug::LogWarning("[InGameEditor] The argument `" + ValueConversion::ToText(initial) +
                                          "` of '" + method.Name() + "' does not convert to " +
                                          parameter.TypeName() + "; the parameter starts at its default");
            value = GetDefaultValue(parameter.TypeId);
        }
        parameterRow->SetupParameterFieldCell(classType, parameterRecord.get(), liveObject, favorite, value,
                                              fullName, parameter.Name);
        if (favorite) parameterRow->UpdateVisualValue();
        FinishMemberRow(parameterRow, parameterRecord.get());
        children.emplace_back(parameterRow);
    }
    // Comes last because the finished list of parameter rows is moved into the call.
    row->SetupMethodCell(classType, record, liveObject, favorite, std::move(children));
    return row;
}

InGameEditorCell* CellGroupInstance::GetCellForType(const std::string& valueTypeName, bool isEnum,
                                                    Engine::Transform* parent, bool isParameter) {
    const auto& templates = InGameEditor::Instance()->templateRefs;
    InGameEditorCell* row = templates.genericCellTemplate.InstantiateComponent<InGameEditorCell>(parent);
    if (!row) {
        Engine::Debug::LogError("[InGameEditor] The settings have no member row template");
        return nullptr;
    }
    row->SubscribeToServices();
    // A parameter row stands for an argument and not for a member, so its favorite button is
    // hidden.
    if (isParameter)
        if (Engine::Button* favorite = row->refs.favButton.Get()) favorite->gameObject()->SetActive(false);
    // The enum widget wins over the lookup by type name. A type that is neither an enum nor mapped
    // keeps the unknown type widget, so it still gets a row.
    const EditorTemplate* widgetTemplate = &templates.unknownTypeSerialization;
    if (isEnum)
        widgetTemplate = &templates.enumSerialization;
    else if (const EditorTemplate* mapped = templates.typeSerializationsTemplates.Find(valueTypeName))
        widgetTemplate = mapped;
    Engine::Transform* slot = row->refs.serializationHolder
                                  ? static_cast<Engine::Transform*>(row->refs.serializationHolder.Get())
                                  : row->transform();
    // Row and widget are linked both ways, which FinishMemberRow needs to find the widget. If no
    // widget could be made, the row is still returned.
    if (auto* widget = widgetTemplate->InstantiateComponent<TypeSerialization>(slot)) {
        row->typeSerialization = widget;
        widget->cell = row;
    }
    return row;
}

// For example, class A.B with method Move and parameter types float and bool gives
// "A.B.Move(float, bool)"; without parameters it gives "A.B.Move()".
std::string CellGroupInstance::CreateMethodFullName(const Engine::TypeInfo& classType,
                                                    const std::string& methodName,
                                                    const std::vector<Engine::ParameterInfo>& parameters) {
    std::string name = classType.Name() + "." + methodName + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) name += ", ";
        name += parameters[i].TypeName();
    }
    return name + ")";
}

std::any CellGroupInstance::GetDefaultValue(std::type_index type) {
    return ValueConversion::DefaultValue(type);
}

}  // namespace Zarvex::IngameEditor
