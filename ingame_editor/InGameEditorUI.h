/*
 * Declares the component that keeps the editor canvas's state in one place: references to the
 * views, a tree of rows, lists of reflected members and two lists of favourites. The discovery
 * methods take Engine::TypeInfo pointers and hand back representation objects, and the address of
 * such a representation, together with a live object, is what the favourite methods take to
 * identify a row. Visibility can be changed by group name, by live object or by row, with a flag
 * that asks for a layout rebuild. The memory of arguments is static, so it belongs to the class
 * and not to one canvas.
 */
#pragma once
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ingame_editor/CellTree.h"
#include "ingame_editor/EditorInstance.h"
#include "ingame_editor/ExposedFieldRepresentation.h"
#include "ingame_editor/ExposedMethodRepresentation.h"
#include "ingame_editor/ExposedParameterRepresentation.h"
#include "ingame_editor/ExposedPropertyRepresentation.h"
#include "ingame_editor/InGameEditorCell.h"

namespace Engine {
class TypeInfo;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor {

// Forward declarations are enough here because SetupButton and SetupFPSCounter take these by const
// reference. Code that calls them with a new value, or reads the members, needs the full
// definitions.
struct OpenEditorButtonVariables;
struct ShowFPS;

// The editor canvas: its views, the member panel's rows and their discovery caches, and the
// favourites view.
class InGameEditorUI : public Engine::Component {
public:
    struct OpenButtonRefs {
        Engine::Ref<Engine::RectTransform> openButtonRectTransform;
        Engine::Ref<Engine::CanvasGroup> openButtonCanvasGroup;
        Engine::Ref<Engine::GameObject> squareSprite;
        Engine::Ref<Engine::GameObject> rectSprite;
    };
    struct FPSCounterRef {
        Engine::Ref<Engine::GameObject> fpsCounter;
    };
    using FavoriteCopies = std::vector<std::pair<const void*, Engine::Ref<InGameEditorCell>>>;

    // Views.
    Engine::Ref<Engine::GameObject> mainView, background, editor, editorFooter, consoleElements, logContainer,
        consoleFooter, invokeMethodPopup;
    Engine::Ref<Engine::Button> parametersButton, logsButton;
    Engine::Ref<Engine::GameObject> parametersImage, logsImage;
    OpenButtonRefs openButtonRefs;
    FPSCounterRef fpsCounterRef;

    // Rows.
    Engine::Ref<Engine::RectTransform> cellsHolder;
    // Created with the component and owned by it alone, so the tree exists before OnEnable or
    // Start runs. The unique_ptr also makes the component non-copyable.
    std::unique_ptr<CellTree> tree = std::make_unique<CellTree>();
    // Starts negative, which no real row height is, so a height that has not been set can be told
    // from a measured one.
    float cellHeight = -1.0f;
    // Kept apart from isWaitingToRebuildFavorite, so a pending rebuild of one layout does not
    // count as pending for the other.
    bool isWaitingToRebuild = false;

    // Discovery caches, filled at first use.
    std::optional<std::vector<const Engine::TypeInfo*>> _exposedTypes;
    // Keyed by the address of the TypeInfo, so the type descriptions must outlive these maps. A
    // std::map leaves its nodes in place when it grows, so a reference to one type's list stays
    // valid while lists for other types are added. The lists share ownership of the
    // representations, whereas the favourites below hold plain pointers to theirs and do not keep
    // them alive.
    std::map<const Engine::TypeInfo*, std::vector<std::shared_ptr<ExposedFieldRepresentation>>>
        _exposedFields;
    std::map<const Engine::TypeInfo*, std::vector<std::shared_ptr<ExposedPropertyRepresentation>>>
        _exposedProperties;
    std::map<const Engine::TypeInfo*, std::vector<std::shared_ptr<ExposedMethodRepresentation>>>
        _exposedMethods;
    std::vector<const Engine::TypeInfo*> classes;

    // Favourites.
    std::vector<std::pair<const ParentExposedRepresentation*, FavoriteCopies>> favoriteCells;
    // Has one row for each record and no object key, unlike favoriteCells, where a record leads to
    // a list of copies told apart by object address.
    std::vector<std::pair<const ParentExposedRepresentation*, Engine::Ref<InGameEditorCell>>>
        favoriteStaticCells;
    Engine::Ref<Engine::GameObject> favoriteView;
    Engine::Ref<Engine::RectTransform> scrollViewRectTransform;
    Engine::Ref<Engine::RectTransform> favCellsHolder;
    Engine::Ref<Engine::RectTransform> favoriteToggleImgTransform;
    bool toogle = false;
    // A float like cellHeight, so the two combine without a conversion and a limit such as 4.5
    // rows can be held.
    float maxCells = 5.0f;
    bool isWaitingToRebuildFavorite = false;

    // Arguments edited during the run.
    static std::vector<ExposedParameterRepresentation> exposedParameterRepresentations;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void SetupButton(const OpenEditorButtonVariables& variables);
    void SetupFPSCounter(const ShowFPS& options);

    // Discovery.
    const std::vector<const Engine::TypeInfo*>& GetExposedTypes();
    const std::vector<std::shared_ptr<ExposedFieldRepresentation>>& GetExposedFields(
        const Engine::TypeInfo* type);
    const std::vector<std::shared_ptr<ExposedPropertyRepresentation>>& GetExposedProperties(
        const Engine::TypeInfo* type);
    const std::vector<std::shared_ptr<ExposedMethodRepresentation>>& GetExposedMethods(
        const Engine::TypeInfo* type);
    // Being const, this cannot store its result in the caches above. It returns a new vector by
    // value, which the caller may keep or change freely.
    std::vector<EditorInstance> GetInstancesOfType(const Engine::TypeInfo* type) const;
    static std::string GetInstanceName(const EditorInstance& liveObject);
    void CreateClassesCells();
    // The first component of the type on the object, then the same for each descendant.
    static std::vector<EditorInstance> GetAllInstancesOf(Engine::GameObject* root,
                                                         const Engine::TypeInfo* type);

    // The build.
    void CreateUI();
    void RebuildLayout();

    // Collapse and expand.
    void SetAllGroupsVisibility(bool visible);
    void SetAllInstancesVisibility(bool visible);
    void ToggleAllGroupsVisibility();
    void ToggleAllInstancesVisibility();
    void ToggleGroupVisibility(const std::string& groupName, bool forceRebuildLayout);
    void SetGroupVisibility(const std::string& groupName, bool visible, bool forceRebuildLayout);
    // The optional group separates "no group given" (nullopt) from a group whose name is an empty
    // string.
    void ToggleInstanceVisibility(const EditorInstance& liveObject,
                                  const std::optional<std::string>& groupName, bool forceRebuildLayout);
    void ToggleInstanceVisibility(InGameEditorCell* instanceRow, bool forceRebuildLayout);
    void SetInstanceVisibility(InGameEditorCell* instanceRow, bool visible, bool forceRebuildLayout);
    void SetInstanceVisibility(const EditorInstance& liveObject, bool visible,
                               const std::optional<std::string>& groupName, bool forceRebuildLayout);

    // The memory of arguments.
    static bool HasPreviousValue(const ExposedParameterRepresentation& record, std::any& value);
    // The return value reports whether something was remembered, which an empty std::any alone
    // could not tell. The parameter type is part of the lookup, so a caller can distinguish an int
    // argument from a float one under the same method and parameter names.
    static bool HasPreviousValue(const std::string& methodName, const std::string& parameterName,
                                 std::type_index parameterType, std::any& value);
    static void SaveMethodParameters(const ExposedParameterRepresentation& record);

    // Favourites.
    InGameEditorCell* GetOrCreateFavoriteCell(const ParentExposedRepresentation* record,
                                              const EditorInstance& liveObject);
    // Returns a mutable reference. The lists are held by value in favoriteCells, a vector, so
    // adding another record can move them; do not keep a reference to a list across such an
    // insertion.
    FavoriteCopies& GetOrCreateFavoriteDictionary(const ParentExposedRepresentation* record);
    void AddFavorite(const ParentExposedRepresentation* record, const EditorInstance& liveObject);
    void RemoveFavorite(const ParentExposedRepresentation* record, const EditorInstance& liveObject);
    void RemoveFavoriteCell(const ParentExposedRepresentation* record, const EditorInstance& liveObject);
    int GetFavoriteCount() const;
    void UpdateFavoriteView();
    void ToggleFavoriteShrink();
    void SetFavoriteScrollViewHeight(float height);
    float GetCalculatedFavoritescrollViewHeight() const;
    void EnableFavoriteView(bool on);
    void RebuildFavoriteLayout();

    // The canvas's buttons: the settings' Show, Hide and Switch.
    void OpenEditor();
    void CloseEditor();
    void SwitchView();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine RebuildLayoutDeferred();
    Engine::Routine RebuildFavoriteLayoutDeferred();
    Engine::Routine RebuildEditorNextFrame();
    // Const, so a lookup cannot add an entry to the favourites the way GetOrCreateFavoriteCell
    // may. The result is a plain pointer that gives the caller no ownership.
    InGameEditorCell* FindFavoriteCopy(const ParentExposedRepresentation* record,
                                       const EditorInstance& liveObject) const;
};

}  // namespace Zarvex::IngameEditor
