/*
 * Builds and maintains the rows of an in-game panel that shows reflected members of live objects.
 * CreateUI starts the build: it asks for the exposed types, pairs each exposed member with the
 * objects of its type and hands the pairs to a CellTree, which makes the rows. Alongside the tree
 * runs a second list of favourite rows, keyed by the member's record and, unless the member is
 * static, by the object's identity. Both lists have their layout rebuilt by routines spread over
 * several frames, each guarded by a flag so that repeated requests merge into one. The arguments
 * remembered for methods are static and so are shared between panels.
 */
#include "ingame_editor/InGameEditorUI.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/MethodInfo.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "foundation/utils/SceneObjectExtensions.h"
#include "foundation/utils/TypesGetter.h"
#include "ingame_editor/CellGroupInstance.h"
#include "ingame_editor/InGameEditor.h"

namespace Zarvex::IngameEditor {
namespace {

// The getters below return references, so a null type needs an empty list that outlives the call;
// these three serve that purpose.
const std::vector<std::shared_ptr<ExposedFieldRepresentation>> kNoFields;
const std::vector<std::shared_ptr<ExposedPropertyRepresentation>> kNoProperties;
const std::vector<std::shared_ptr<ExposedMethodRepresentation>> kNoMethods;

// Every object below `holder`, made to disappear now and destroyed at the end of the frame.
void ClearChildren(Engine::Transform* holder) {
    if (!holder) return;
    // The children are gathered first, so that no index is used while objects are being switched
    // off and marked for destruction.
    std::vector<Engine::Transform*> children;
    for (int i = 0; i < holder->childCount(); ++i) children.push_back(holder->GetChild(i));
    for (Engine::Transform* child : children) {
        Engine::GameObject* go = child->gameObject();
        // Destroyed objects stay below the holder until the frame ends, so a second clearing in
        // the same frame meets them again and passes over them.
        if (go->IsDestroyPending()) continue;
        go->SetActive(false);
        Engine::Object::Destroy(go);
    }
}

// Sets the rotation outright rather than adding to it, so repeated calls with the same angle
// change nothing. A null transform is ignored.
void RotateZ(Engine::RectTransform* t, float degrees) {
    if (t) t->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

// The cast yields null for a field, a property or a null record, so all of these count zero
// parameters.
int ParameterCount(const ParentExposedRepresentation* record) {
    const auto* method = dynamic_cast<const ExposedMethodRepresentation*>(record);
    return method && method->method ? static_cast<int>(method->method->Parameters().size()) : 0;
}

}  // namespace

// Static, so remembered arguments survive a rebuild of the rows and the end of a panel.
std::vector<ExposedParameterRepresentation> InGameEditorUI::exposedParameterRepresentations;

// Without an available editor there are no settings to read, so the object removes itself. The
// return matters because Destroy does not end this method.
void InGameEditorUI::OnEnable() {
    if (!InGameEditor::IsAvailable()) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    auto settings = InGameEditor::Instance();
    SetupButton(settings->openEditorButtonVariables);
    SetupFPSCounter(settings->showFPSCounter);
}

void InGameEditorUI::Start() {
    // Checked again because the Destroy in OnEnable is deferred, so this object may still be alive
    // here.
    if (InGameEditor::IsAvailable()) StartRoutine(RebuildEditorNextFrame());
}

void InGameEditorUI::OnDisable() {
    // Their routines stop with the component.
    isWaitingToRebuild = false;
    // A stopped routine never reaches the line that lowers its flag. Left raised, the flag would
    // make every later rebuild request return at once.
    isWaitingToRebuildFavorite = false;
}

Engine::Routine InGameEditorUI::RebuildEditorNextFrame() {
    co_await Engine::WaitForNextFrame{};
    // The view is looked up after the wait, so one that disappeared during that frame is skipped.
    if (Engine::GameObject* view = editor.Get())
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(view->transform()))
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Applies the button settings in two stages: a disabled button is only switched off, while an
// invisible one stays active with an alpha of zero and is still placed and sized.
void InGameEditorUI::SetupButton(const OpenEditorButtonVariables& variables) {
    Engine::RectTransform* button = openButtonRefs.openButtonRectTransform.Get();
    if (!button) return;
    button->gameObject()->SetActive(variables.enabled);
    if (!variables.enabled) return;
    if (Engine::CanvasGroup* group = openButtonRefs.openButtonCanvasGroup.Get())
        group->alpha = variables.isInvisible ? 0.0f : 1.0f;
    // One point serves as pivot and as both anchors, with x running from left to right and y from
    // bottom to top. TopRight gives (1, 1), which pins the button's upper right corner to that of
    // its parent.
    glm::vec2 corner;
    bool square = true;
    switch (variables.position) {
        case EditorButtonPosition::TopLeft:
            corner = {0.0f, 1.0f};
            break;
        case EditorButtonPosition::TopCenter:
            corner = {0.5f, 1.0f}, square = false;
            break;
        case EditorButtonPosition::TopRight:
            corner = {1.0f, 1.0f};
            break;
        case EditorButtonPosition::BottomLeft:
            corner = {0.0f, 0.0f};
            break;
        case EditorButtonPosition::BottomCenter:
            corner = {0.5f, 0.0f}, square = false;
            break;
        case EditorButtonPosition::BottomRight:
            corner = {1.0f, 0.0f};
            break;
        // An unlisted position keeps the existing placement and sprites; the active state and the
        // alpha have already been applied by then.
        default:
            return;
    }
    // The two sprites are alternatives: the square one belongs to the corners, the wide one to the
    // two centre positions.
    if (auto* go = openButtonRefs.squareSprite.Get()) go->SetActive(square);
    if (auto* go = openButtonRefs.rectSprite.Get()) go->SetActive(!square);
    button->SetPivot(corner);
    // With both anchors on the same point the size delta is the button's full size, not a margin
    // against the parent. Pivot and anchors are set first because the position and size below are
    // measured against them.
    button->SetAnchors(corner, corner);
    button->SetAnchoredPosition({0.0f, 0.0f});
    button->SetSizeDelta(square ? glm::vec2(200.0f, 200.0f) : glm::vec2(600.0f, 162.0f));
}

void InGameEditorUI::SetupFPSCounter(const ShowFPS& options) {
    if (Engine::GameObject* display = fpsCounterRef.fpsCounter.Get()) display->SetActive(options.enabled);
}

// Discovery.

const std::vector<const Engine::TypeInfo*>& InGameEditorUI::GetExposedTypes() {
    // The search runs on the first call and its result is kept, so types are not searched for
    // again on a rebuild.
    if (!_exposedTypes) _exposedTypes = InGameEditor::FindExposedClasses();
    return *_exposedTypes;
}

// Looks the type up in a cache and searches only on a miss. The cache owns the records, while rows
// and favourites refer to them by raw pointer, so an entry must not be dropped while such rows
// exist. Caching also keeps a record's address the same across calls, which the pointer
// comparisons of the favourites rely on.
const std::vector<std::shared_ptr<ExposedFieldRepresentation>>& InGameEditorUI::GetExposedFields(
    const Engine::TypeInfo* type) {
    if (!type) return kNoFields;
    auto it = _exposedFields.find(type);
    if (it == _exposedFields.end())
        it = _exposedFields.emplace(type, InGameEditor::FindExposedFields(*type)).first;
    return it->second;
}

// Works as GetExposedFields does, with the same ownership: the pointers taken from these records
// are only good while the cache holds them.
const std::vector<std::shared_ptr<ExposedPropertyRepresentation>>& InGameEditorUI::GetExposedProperties(
    const Engine::TypeInfo* type) {
    if (!type) return kNoProperties;
    auto it = _exposedProperties.find(type);
    if (it == _exposedProperties.end())
        it = _exposedProperties.emplace(type, InGameEditor::FindExposedProperties(*type)).first;
    return it->second;
}

// The same lazy cache for methods. A type without exposed methods is cached too, as an empty list,
// so it is searched only once.
const std::vector<std::shared_ptr<ExposedMethodRepresentation>>& InGameEditorUI::GetExposedMethods(
    const Engine::TypeInfo* type) {
    if (!type) return kNoMethods;
    auto it = _exposedMethods.find(type);
    if (it == _exposedMethods.end())
        it = _exposedMethods.emplace(type, InGameEditor::FindExposedMethods(*type)).first;
    return it->second;
}

// Chooses the search by the kind of type: components are looked for among the scene objects,
// settings assets among the loaded resources. Any other type is logged and gives an empty list.
std::vector<EditorInstance> InGameEditorUI::GetInstancesOfType(const Engine::TypeInfo* type) const {
    std::vector<EditorInstance> found;
    if (!type) return found;
    if (type->IsComponent()) {
        const Engine::TypeRegistry& registry = type->Registry();
        for (Engine::Component* component : Engine::FindObjectsOfType<Engine::Component>(true)) {
            if (!Utils::SceneObjectExtensions::IsSceneObject(component->gameObject())) continue;
            // The lookup uses the component's actual class, not the static type Component. A
            // component of a derived class therefore matches its base type, and its entry carries
            // the derived type. A class unknown to the registry is skipped.
            const Engine::TypeInfo* dynamicType = registry.Find(std::type_index(typeid(*component)));
            if (dynamicType && dynamicType->IsAssignableTo(*type))
                found.push_back(EditorInstance::OfComponent(component, dynamicType));
        }
    } else if (InGameEditor::IsSettingsAssetType(*type)) {
        for (auto& asset : Engine::Resources::LoadedOfType(*type))
            found.push_back(EditorInstance::OfAsset(asset.Object, asset.Type, asset.Path));
    } else {
        Engine::Debug::Log("Could not find instances of '" + Utils::TypesGetter::GetSimpleName(*type) +
                           "': This type is not supported yet!");
    }
    return found;
}

// None is tested first because it means a static member, not a lost object. Only an instance that
// did refer to something can end up as NO_NAME.
std::string InGameEditorUI::GetInstanceName(const EditorInstance& liveObject) {
    if (liveObject.IsNone()) return "STATIC";
    if (!liveObject.IsGone()) return liveObject.Name();
    return "NO_NAME";
}

// Collects matches below one root object. A null root or type gives an empty list.
std::vector<EditorInstance> InGameEditorUI::GetAllInstancesOf(Engine::GameObject* root,
                                                              const Engine::TypeInfo* type) {
    std::vector<EditorInstance> found;
    if (!root || !type) return found;
    const Engine::TypeRegistry& registry = type->Registry();
    root->VisitHierarchy(true, [&](const Engine::GameObject& go) {
        for (Engine::Component* component : go.GetAllComponents()) {
            const Engine::TypeInfo* dynamicType = registry.Find(std::type_index(typeid(*component)));
            if (dynamicType && dynamicType->IsAssignableTo(*type)) {
                found.push_back(EditorInstance::OfComponent(component, dynamicType));
                // Ends the component loop only, so each visited object contributes its first
                // matching component at most.
                break;
            }
        }
        return true;
    });
    return found;
}

void InGameEditorUI::CreateClassesCells() {
    // A new tree replaces the former one, so pointers to groups or instance entries taken from the
    // old tree must not be kept across a build.
    tree = std::make_unique<CellTree>();
    Engine::Transform* holder = cellsHolder.Get();
    for (const Engine::TypeInfo* type : classes) {
        std::vector<EditorInstance> instances = GetInstancesOfType(type);
        std::vector<const ParentExposedRepresentation*> records;
        // The order of these three loops sets the order in which rows are requested: fields, then
        // properties, then methods.
        for (const auto& r : GetExposedFields(type)) records.push_back(r.get());
        for (const auto& r : GetExposedProperties(type)) records.push_back(r.get());
        for (const auto& r : GetExposedMethods(type)) records.push_back(r.get());
        for (const ParentExposedRepresentation* record : records) {
            const auto& marked = record->exposeAttribute ? record->exposeAttribute->GroupName : std::nullopt;
            // A missing group name and an empty one are treated alike: the member goes into a
            // group named after its type.
            std::string group =
                marked && !marked->empty() ? *marked : Utils::TypesGetter::GetSimpleName(*type);
            for (const EditorInstance& live : instances) {
                // A static member is shown against no object, and the break below stops after its
                // first row. With three live objects it gets one row, where an instance member
                // gets three.
                EditorInstance object = record->isStatic ? EditorInstance() : live;
                tree->CreateGenericCellFor(type, record, group, object, GetInstanceName(object), holder);
                if (record->isStatic) break;
            }
        }
    }
    // The placeholder is a real group in the tree, so the loops over all groups meet it too. Its
    // arrow is hidden because there is nothing to expand.
    if (tree->groups.empty()) {
        CellGroup* nothing = tree->GetOrCreateGroup("NOTHING TO DISPLAY", holder);
        if (InGameEditorCell* row = nothing ? nothing->cell.Get() : nullptr)
            if (Engine::RectTransform* arrow = row->refs.arrowImage.Get())
                arrow->gameObject()->SetActive(false);
    }
}

// The build.

void InGameEditorUI::CreateUI() {
    // Rebuilds everything from scratch. The old rows are cleared before new ones are made, and the
    // favourite view is refreshed last, when its copies can be counted.
    const auto& templates = InGameEditor::Instance()->templateRefs;
    cellHeight = -1.0f;
    // A throwaway row is created only to measure its height, and is destroyed immediately so that
    // it does not linger during the build.
    if (Engine::GameObject* probe = templates.cellTemplate.Instantiate(nullptr)) {
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(probe->transform()))
            cellHeight = rect->rect().height;
        Engine::Object::DestroyImmediate(probe);
    }
    // Catches both a template that gave no object and a measured height of zero. The height must
    // be positive, as the favourite view's height is a multiple of it.
    if (cellHeight <= 0.0f) cellHeight = 156.0f;
    ClearChildren(cellsHolder.Get());
    ClearChildren(favCellsHolder.Get());
    // These lists refer to the rows just cleared. If entries stayed, FindFavoriteCopy could return
    // a dying row and no new copy would be made.
    favoriteCells.clear();
    favoriteStaticCells.clear();
    classes = GetExposedTypes();
    CreateClassesCells();
    // Both calls ask for a layout rebuild; while the first request is pending, the second is
    // absorbed by the flag in RebuildLayout.
    SetAllGroupsVisibility(false);
    SetAllInstancesVisibility(false);
    UpdateFavoriteView();
}

// Merges requests: while a rebuild is pending, further calls return at once.
void InGameEditorUI::RebuildLayout() {
    if (isWaitingToRebuild) return;
    isWaitingToRebuild = true;
    // An inactive component cannot run the routine, and then nothing else would lower the flag, so
    // it is lowered here and a later call can try again.
    if (!isActiveAndEnabled() || !StartRoutine(RebuildLayoutDeferred()).IsRunning())
        isWaitingToRebuild = false;
}

// Rebuilds three times: at once, then at the end of each of the next two frames. Objects that were
// only marked for destruction are still present in the first pass and gone in later ones. The
// holder is tested after each wait because it may vanish in between.
Engine::Routine InGameEditorUI::RebuildLayoutDeferred() {
    if (cellsHolder) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(cellsHolder.Get());
    for (int pass = 0; pass < 2; ++pass) {
        co_await Engine::WaitForNextFrame{};
        co_await Engine::WaitForEndOfFrame{};
        if (cellsHolder) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(cellsHolder.Get());
    }
    isWaitingToRebuild = false;
}

// Collapse and expand.

void InGameEditorUI::SetAllGroupsVisibility(bool visible) {
    // Each row is told not to rebuild the layout itself, so the whole change costs one request at
    // the end. The tree is used unchecked here and in the methods below, so CreateClassesCells
    // must have set it.
    for (const auto& [name, group] : tree->groups)
        if (InGameEditorCell* row = group->cell.Get()) row->SetChildrenVisibility(visible, false);
    RebuildLayout();
}

void InGameEditorUI::SetAllInstancesVisibility(bool visible) {
    for (CellGroupInstance* entry : tree->GetAllInstances())
        if (InGameEditorCell* row = entry->cell.Get()) row->SetChildrenVisibility(visible, false);
    RebuildLayout();
}

// Flips each row on its own rather than giving all one state: with one group open and another
// closed, the two swap.
void InGameEditorUI::ToggleAllGroupsVisibility() {
    for (const auto& [name, group] : tree->groups)
        if (InGameEditorCell* row = group->cell.Get()) row->ToggleChildrenVisibility(false);
    RebuildLayout();
}

void InGameEditorUI::ToggleAllInstancesVisibility() {
    for (CellGroupInstance* entry : tree->GetAllInstances())
        if (InGameEditorCell* row = entry->cell.Get()) row->ToggleChildrenVisibility(false);
    RebuildLayout();
}

// An unknown group name, or a group whose row is gone, is silently ignored. The rebuild is left to
// the row, as only one is affected.
void InGameEditorUI::ToggleGroupVisibility(const std::string& groupName, bool forceRebuildLayout) {
    if (CellGroup* group = tree->GetGroup(groupName))
        if (InGameEditorCell* row = group->cell.Get()) row->ToggleChildrenVisibility(forceRebuildLayout);
}

void InGameEditorUI::SetGroupVisibility(const std::string& groupName, bool visible, bool forceRebuildLayout) {
    if (CellGroup* group = tree->GetGroup(groupName))
        if (InGameEditorCell* row = group->cell.Get())
            row->SetChildrenVisibility(visible, forceRebuildLayout);
}

// Resolves the object, within the named group if one is given, to its row and passes that to the
// overload below; an object without an entry changes nothing.
void InGameEditorUI::ToggleInstanceVisibility(const EditorInstance& liveObject,
                                              const std::optional<std::string>& groupName,
                                              bool forceRebuildLayout) {
    if (CellGroupInstance* entry = tree->GetInstance(liveObject, groupName))
        ToggleInstanceVisibility(entry->cell.Get(), forceRebuildLayout);
}

void InGameEditorUI::ToggleInstanceVisibility(InGameEditorCell* instanceRow, bool forceRebuildLayout) {
    if (instanceRow) instanceRow->ToggleChildrenVisibility(forceRebuildLayout);
}

void InGameEditorUI::SetInstanceVisibility(InGameEditorCell* instanceRow, bool visible,
                                           bool forceRebuildLayout) {
    if (instanceRow) instanceRow->SetChildrenVisibility(visible, forceRebuildLayout);
}

void InGameEditorUI::SetInstanceVisibility(const EditorInstance& liveObject, bool visible,
                                           const std::optional<std::string>& groupName,
                                           bool forceRebuildLayout) {
    if (CellGroupInstance* entry = tree->GetInstance(liveObject, groupName))
        SetInstanceVisibility(entry->cell.Get(), visible, forceRebuildLayout);
}

// The memory of arguments.

bool InGameEditorUI::HasPreviousValue(const ExposedParameterRepresentation& record, std::any& value) {
    return HasPreviousValue(record.methodName, record.parameterName, record.parameterType, value);
}

// Name of the method, name of the parameter and exact type together form the key. If a parameter's
// type changes, its old value no longer matches. On a miss the caller's value is left untouched,
// so a default placed there beforehand stays.
bool InGameEditorUI::HasPreviousValue(const std::string& methodName, const std::string& parameterName,
                                      std::type_index parameterType, std::any& value) {
    for (const auto& entry : exposedParameterRepresentations) {
        if (entry.methodName == methodName && entry.parameterName == parameterName &&
            entry.parameterType == parameterType) {
            value = entry.parameterValue;
            return true;
        }
    }
    return false;
}

// Overwrites the entry with the same key or appends a new one, so the list holds one entry per key
// as long as entries are added here. The lookup above returns the first match and relies on that.
void InGameEditorUI::SaveMethodParameters(const ExposedParameterRepresentation& record) {
    for (auto& entry : exposedParameterRepresentations) {
        if (entry.methodName == record.methodName && entry.parameterName == record.parameterName &&
            entry.parameterType == record.parameterType) {
            entry.parameterValue = record.parameterValue;
            return;
        }
    }
    exposedParameterRepresentations.push_back(record);
}

// Favourites.

InGameEditorUI::FavoriteCopies& InGameEditorUI::GetOrCreateFavoriteDictionary(
    const ParentExposedRepresentation* record) {
    // The key is the record's address, not its contents. Use the returned reference at once, since
    // adding or erasing another record may invalidate it.
    for (auto& [key, copies] : favoriteCells)
        if (key == record) return copies;
    favoriteCells.emplace_back(record, FavoriteCopies{});
    return favoriteCells.back().second;
}

InGameEditorCell* InGameEditorUI::FindFavoriteCopy(const ParentExposedRepresentation* record,
                                                   const EditorInstance& liveObject) const {
    // Static members have no object identity to compare, so they live in a list of their own,
    // keyed by the record alone.
    if (liveObject.IsNone()) {
        for (const auto& [key, row] : favoriteStaticCells)
            if (key == record) return row.Get();
        return nullptr;
    }
    for (const auto& [key, copies] : favoriteCells)
        if (key == record)
            for (const auto& [object, row] : copies)
                if (object == liveObject.Identity()) return row.Get();
    return nullptr;
}

InGameEditorCell* InGameEditorUI::GetOrCreateFavoriteCell(const ParentExposedRepresentation* record,
                                                          const EditorInstance& liveObject) {
    // The record is dereferenced below for its type, so null has to be turned away first.
    if (!record) return nullptr;
    // Makes the call repeatable: marking the same member of the same object twice yields the
    // existing copy, not a second row.
    if (InGameEditorCell* existing = FindFavoriteCopy(record, liveObject)) return existing;
    InGameEditorCell* copy =
        CellGroupInstance::CreateGenericCellFor(record->type, record, liveObject, favCellsHolder.Get(), true);
    // A failed creation is not stored, so GetFavoriteCount does not reserve height for a row that
    // does not exist.
    if (!copy) return nullptr;
    if (liveObject.IsNone())
        favoriteStaticCells.emplace_back(record, copy);
    else
        GetOrCreateFavoriteDictionary(record).emplace_back(liveObject.Identity(), copy);
    return copy;
}

void InGameEditorUI::AddFavorite(const ParentExposedRepresentation* record,
                                 const EditorInstance& liveObject) {
    GetOrCreateFavoriteCell(record, liveObject);
    // Runs after the copy has been stored, because the view's visibility and height follow from
    // the stored entries.
    UpdateFavoriteView();
}

void InGameEditorUI::RemoveFavorite(const ParentExposedRepresentation* record,
                                    const EditorInstance& liveObject) {
    if (InGameEditorCell* copy = FindFavoriteCopy(record, liveObject)) {
        // Destruction waits for the end of the frame, so the copy is switched off now to make it
        // disappear at once.
        copy->gameObject()->SetActive(false);
        Engine::Object::Destroy(copy->gameObject());
    }
    // The entry must go before the view is updated, or the removed row would still be counted in
    // its height.
    RemoveFavoriteCell(record, liveObject);
    UpdateFavoriteView();
}

void InGameEditorUI::RemoveFavoriteCell(const ParentExposedRepresentation* record,
                                        const EditorInstance& liveObject) {
    if (liveObject.IsNone()) {
        std::erase_if(favoriteStaticCells, [&](const auto& entry) { return entry.first == record; });
        return;
    }
    for (auto it = favoriteCells.begin(); it != favoriteCells.end(); ++it) {
        if (it->first != record) continue;
        std::erase_if(it->second, [&](const auto& entry) { return entry.first == liveObject.Identity(); });
        // Only this object's copy goes; the record's entry goes once no copy is left.
        if (it->second.empty()) favoriteCells.erase(it);
        // Erasing the entry invalidates the iterator, so the loop must not go on; a record has one
        // entry, so there is nothing further to find.
        return;
    }
}

// Counts rows, not favourites. A method with two parameters marked on three objects gives 3 * (1 +
// 2) = 9, and a static field adds 1, making 10.
int InGameEditorUI::GetFavoriteCount() const {
    int count = 0;
    // Every copy takes a row, and a method's copy one more per parameter.
    for (const auto& [record, copies] : favoriteCells)
        count += static_cast<int>(copies.size()) * (1 + ParameterCount(record));
    for (const auto& [record, row] : favoriteStaticCells) count += 1 + ParameterCount(record);
    return count;
}

// Grows with the rows up to a cap of maxCells rows. With a row height of 156, ten rows and a cap
// of five, the result is min(1560, 780) = 780; beyond that the height no longer grows.
float InGameEditorUI::GetCalculatedFavoritescrollViewHeight() const {
    float count = static_cast<float>(GetFavoriteCount());
    return std::min(cellHeight * count, cellHeight * maxCells);
}

void InGameEditorUI::UpdateFavoriteView() {
    int count = GetFavoriteCount();
    // Without favourites the whole view is hidden, and there is no height or layout left to
    // update.
    EnableFavoriteView(count > 0);
    if (count == 0) return;
    // toogle is true while the user has the list collapsed, so adding or removing a favourite does
    // not spring it open.
    SetFavoriteScrollViewHeight(toogle ? 0.0f : GetCalculatedFavoritescrollViewHeight());
    RebuildFavoriteLayout();
}

// Decides by the height actually shown, not by toogle, which it only sets for UpdateFavoriteView
// to read. Anything below one unit counts as collapsed, so small rounding remnants do not matter.
// The arrow stands at 0 degrees when open and at 90 when collapsed.
void InGameEditorUI::ToggleFavoriteShrink() {
    Engine::RectTransform* scroll = scrollViewRectTransform.Get();
    float height = scroll ? scroll->rect().height : 0.0f;
    if (height < 1.0f) {
        SetFavoriteScrollViewHeight(GetCalculatedFavoritescrollViewHeight());
        RotateZ(favoriteToggleImgTransform.Get(), 0.0f);
        toogle = false;
    } else {
        SetFavoriteScrollViewHeight(0.0f);
        RotateZ(favoriteToggleImgTransform.Get(), 90.0f);
        toogle = true;
    }
}

void InGameEditorUI::SetFavoriteScrollViewHeight(float height) {
    if (Engine::RectTransform* scroll = scrollViewRectTransform.Get())
        scroll->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
}

void InGameEditorUI::EnableFavoriteView(bool on) {
    if (Engine::GameObject* view = favoriteView.Get()) view->SetActive(on);
}

// Follows RebuildLayout but with a flag of its own, so a pending rebuild of the main list does not
// swallow one for the favourites.
void InGameEditorUI::RebuildFavoriteLayout() {
    if (isWaitingToRebuildFavorite) return;
    isWaitingToRebuildFavorite = true;
    if (!isActiveAndEnabled() || !StartRoutine(RebuildFavoriteLayoutDeferred()).IsRunning())
        isWaitingToRebuildFavorite = false;
}

// The same three passes as RebuildLayoutDeferred, on the favourites' holder. The flag is lowered
// only at the very end, so requests arriving between passes are covered by the remaining ones.
Engine::Routine InGameEditorUI::RebuildFavoriteLayoutDeferred() {
    if (favCellsHolder) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(favCellsHolder.Get());
    for (int pass = 0; pass < 2; ++pass) {
        co_await Engine::WaitForNextFrame{};
        co_await Engine::WaitForEndOfFrame{};
        if (favCellsHolder) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(favCellsHolder.Get());
    }
    isWaitingToRebuildFavorite = false;
}

// This and the next two methods only forward to the shared editor object, which gives the registry
// parameterless methods to bind by name.
void InGameEditorUI::OpenEditor() {
    InGameEditor::Instance()->Show();
}

void InGameEditorUI::CloseEditor() {
    InGameEditor::Instance()->Hide();
}

void InGameEditorUI::SwitchView() {
    InGameEditor::Instance()->Switch();
}

void InGameEditorUI::RegisterType(Engine::TypeRegistry& registry) {
    // The quoted names are plain strings, so renaming a C++ member does not rename its
    // registration; anything that refers to the registered name depends on the string.
    registry.Class<OpenButtonRefs>("Zarvex.IngameEditor.InGameEditorUI+OpenButtonRefs")
        .Field("openButtonRectTransform", &OpenButtonRefs::openButtonRectTransform)
        .Field("openButtonCanvasGroup", &OpenButtonRefs::openButtonCanvasGroup)
        .Field("squareSprite", &OpenButtonRefs::squareSprite)
        .Field("rectSprite", &OpenButtonRefs::rectSprite);
    registry.Class<FPSCounterRef>("Zarvex.IngameEditor.InGameEditorUI+FPSCounterRef")
        .Field("fpsCounter", &FPSCounterRef::fpsCounter);
    using U = InGameEditorUI;
    // Runtime state such as the row height, the caches, the rebuild flags and toogle is not
    // registered. The registered methods take no arguments; the variants that need a group, a row
    // or an object are left to C++ callers.
    registry.Class<U>("Zarvex.IngameEditor.InGameEditorUI")
        .AddableComponent()
        .Field("mainView", &U::mainView)
        .Field("background", &U::background)
        .Field("editor", &U::editor)
        .Field("editorFooter", &U::editorFooter)
        .Field("consoleElements", &U::consoleElements)
        .Field("logContainer", &U::logContainer)
        .Field("consoleFooter", &U::consoleFooter)
        .Field("invokeMethodPopup", &U::invokeMethodPopup)
        .Field("parametersButton", &U::parametersButton)
        .Field("logsButton", &U::logsButton)
        .Field("parametersImage", &U::parametersImage)
        .Field("logsImage", &U::logsImage)
        .Field("openButtonRefs", &U::openButtonRefs)
        .Field("fpsCounterRef", &U::fpsCounterRef)
        .Field("cellsHolder", &U::cellsHolder)
        .Field("favoriteView", &U::favoriteView)
        .Field("scrollViewRectTransform", &U::scrollViewRectTransform)
        .Field("favCellsHolder", &U::favCellsHolder)
        .Field("favoriteToggleImgTransform", &U::favoriteToggleImgTransform)
        .Field("maxCells", &U::maxCells)
        .Method("ToggleAllGroupsVisibility", &U::ToggleAllGroupsVisibility)
        .Method("ToggleAllInstancesVisibility", &U::ToggleAllInstancesVisibility)
        .Method("ToggleFavoriteShrink", &U::ToggleFavoriteShrink)
        .Method("OpenEditor", &U::OpenEditor)
        .Method("CloseEditor", &U::CloseEditor)
        .Method("SwitchView", &U::SwitchView);
}

}  // namespace Zarvex::IngameEditor
