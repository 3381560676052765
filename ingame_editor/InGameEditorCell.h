#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ingame_editor/EditorInstance.h"
#include "ingame_editor/ParentExposedRepresentation.h"

namespace Engine {
class TypeRegistry;
class FieldInfo;
class MethodInfo;
class PropertyInfo;
class TypeInfo;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::IngameEditor {

class TypeSerialization;

// One row of the panel: a group, an instance, a member (field, property or method) or a
// method's parameter. Member rows show their value through their widget and can be favourites.
class InGameEditorCell : public Engine::Component {
public:
    struct InGameEditorCellRefs {
        Engine::Color groupColor{0.18f, 0.18f, 0.2f, 1.0f};
        Engine::Color instanceColor{0.24f, 0.24f, 0.27f, 1.0f};
        Engine::Color evenColor{0.3f, 0.3f, 0.32f, 1.0f};
        Engine::Color oddColor{0.27f, 0.27f, 0.29f, 1.0f};
        float indentSize = 25.0f;
        Engine::Ref<Engine::GameObject> cellContent;
        Engine::Ref<Engine::GameObject> cellSubContentHolder;  // on: the row is expanded
        Engine::Ref<Engine::RectTransform> indentedContent;
        Engine::Ref<Engine::Text> text;
        Engine::Ref<Engine::Button> button;
        Engine::Ref<Engine::Image> bgRawImage;
        Engine::Ref<Engine::RectTransform> arrowImage;
        Engine::Ref<Engine::Button> favButton;
        Engine::Ref<Engine::Image> favButtonImg;
        Engine::Sprite favSelectedImg = Named("FavoriteSelected");
        Engine::Sprite favNotSelectedImg = Named("FavoriteNotSelected");

        static Engine::Sprite Named(std::string name) {
            Engine::Sprite sprite;
            sprite.name = std::move(name);
            return sprite;
        }
        Engine::Ref<Engine::Button> methodInvokeButton;
        Engine::Ref<Engine::RectTransform> serializationHolder;
        Engine::Ref<Engine::RectTransform> parameters;
    };

    InGameEditorCellRefs refs;
    std::optional<std::string> groupName;
    EditorInstance instance;
    const Engine::TypeInfo* classType = nullptr;
    const Engine::MethodInfo* methodInfo = nullptr;
    const Engine::FieldInfo* fieldInfo = nullptr;
    const Engine::PropertyInfo* propertyInfo = nullptr;
    const ParentExposedRepresentation* representation = nullptr;
    Engine::Ref<TypeSerialization> typeSerialization;
    bool isInFavoriteView = false;
    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
    bool isParameterRow = false;
    std::any parameterValue;  // parameter rows only; empty for a parameter without a default
    // The member-less record of a parameter row, owned by the row.
    std::shared_ptr<ParentExposedRepresentation> parameterRepresentation;
    std::optional<std::vector<Engine::Ref<InGameEditorCell>>> childrenCells;
    std::string parentMethodName;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetupGroupCell(const std::optional<std::string>& name);
    void SetupInstanceCell(const std::optional<std::string>& group, const EditorInstance& liveObject,
                           const std::string& label);
    void SetupIndent(int level);
    void SetupFieldCell(const Engine::TypeInfo* type, const ParentExposedRepresentation* record,
                        const EditorInstance& liveObject, bool favorite);
    void SetupPropertyCell(const Engine::TypeInfo* type, const ParentExposedRepresentation* record,
                           const EditorInstance& liveObject, bool favorite);
    void SetupMethodCell(const Engine::TypeInfo* type, const ParentExposedRepresentation* record,
                         const EditorInstance& liveObject, bool favorite,
                         std::optional<std::vector<Engine::Ref<InGameEditorCell>>> children);
    void SetupParameterFieldCell(const Engine::TypeInfo* type, const ParentExposedRepresentation* record,
                                 const EditorInstance& liveObject, bool favorite, std::any value,
                                 const std::string& methodName, const std::string& parameterName);

    void SetChildrenVisibility(bool visible, bool forceRebuildLayout);
    void ToggleChildrenVisibility() { ToggleChildrenVisibility(true); }
    void ToggleChildrenVisibility(bool forceRebuildLayout);
    bool ChildrenVisible() const;

    void UpdateVisualValue();
    // The argument of a parameter row, else the member's current value on the row's object: the
    // value itself for bools, numbers, texts and vectors, an EnumValueBox for an enumeration and
    // the stored JSON form for anything else; none when there is nothing to read.
    std::any Value() const;
    // The argument of a parameter row, else the field, else the property when it has a setter.
    // A value of another number type is converted first; one that does not fit is refused
    // with a warning.
    void SetValue(const std::any& value);
    // The declared type of the field, else of the property (typeid(void) for none).
    std::type_index ValueType() const;

    // "Static" for none, the object's name for a component or settings asset, "" otherwise.
    static std::string GetInstanceName(const EditorInstance& liveObject);

    // Runs the method with the parameter rows' arguments; a failure is logged and ends the click.
    void InvokeMethod();
    void RebuildLayout();

    // Favourites.
    bool IsFavorite() const;
    void SetFavorite();
    void UnsetFavorite();
    void ToggleFavorite();
    void UpdateFavoriteUI();
    std::string GetFavoriteCacheKey() const;
    void OnServicesInitialized();
    // Subscribes once to the registry's start-up end, which hands the row the store of marks.
    void SubscribeToServices();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine InvokeMethodPopupRoutine();
    void SetLabel(const std::string& text);
    std::string FavoritePrefix() const;
    void* MemberObject(const Engine::TypeInfo& declaringType) const;
    std::string ServicesKey() const;

    bool _subscribed = false;
    bool _servicesSeen = false;
};

}  // namespace Zarvex::IngameEditor
