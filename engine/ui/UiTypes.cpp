/*
 * Fills a type registry with the interface's types in one fixed sequence. Shared value types and
 * the canvas and input components go first, then graphics, controls and layout. The order matters
 * because a class description can name other types as its base or as the type of a field. One type
 * stands for the whole pass: if it is already present, nothing is registered.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OperationCall.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void RegisterUiTypes(TypeRegistry& registry) {
    // RectTransform is the marker for the whole list, so it has to stay among the types registered
    // below.
    if (registry.Of<RectTransform>()) return;  // a second pass would only log duplicates
    RegisterTextAnchor(registry);
    Sprite::RegisterType(registry);
    // Goes ahead of the controls: a UiEvent field, such as Toggle's onValueChanged, is described
    // in the registry as a list of OperationCall.
    OperationCall::RegisterType(registry);
    RectTransform::RegisterType(registry);
    Canvas::RegisterType(registry);
    CanvasScaler::RegisterType(registry);
    GraphicRaycaster::RegisterType(registry);
    EventSystem::RegisterType(registry);
    StandaloneInputModule::RegisterType(registry);
    CanvasGroup::RegisterType(registry);
    SafeArea::RegisterType(registry);
    RectMask2D::RegisterType(registry);
    // Graphics.
    Graphic::RegisterType(registry);
    Image::RegisterType(registry);
    RawImage::RegisterType(registry);
    Text::RegisterType(registry);
    // Controls.
    Selectable::RegisterType(registry);
    Button::RegisterType(registry);
    ToggleGroup::RegisterType(registry);
    // Toggle names Selectable as its base and refers to Graphic and ToggleGroup in its fields, so
    // all three are registered by this point.
    Toggle::RegisterType(registry);
    Slider::RegisterType(registry);
    Scrollbar::RegisterType(registry);
    ScrollRect::RegisterType(registry);
    InputField::RegisterType(registry);
    Dropdown::RegisterType(registry);
    PagedScrollView::RegisterType(registry);
    RecyclingListView::RegisterType(registry);
    // Layout.
    LayoutElement::RegisterType(registry);
    ContentSizeFitter::RegisterType(registry);
    LayoutGroup::RegisterType(registry);
    HorizontalOrVerticalLayoutGroup::RegisterType(registry);
    // A component added to this function goes below its base, in the group it belongs to.
    GridLayoutGroup::RegisterType(registry);
}

}  // namespace Engine
