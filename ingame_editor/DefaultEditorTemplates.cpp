/*
 * Builds the editor's interface as object trees in code. Make hands out a set of templates, each
 * pairing a name with a builder function that takes a parent and returns a new root. A builder
 * starts from Root, hangs child nodes under it, stores the parts in the fields of the root's main
 * component and connects input events to that component or its bridge. The roots come back
 * inactive, since nothing here switches them on. Rows leave an empty slot for a value widget, and
 * widget roots stretch over whatever parent they get.
 */
#include "ingame_editor/DefaultEditorTemplates.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ingame_editor/BoolSerialization.h"
#include "ingame_editor/ByteSerialization.h"
#include "ingame_editor/CanvasHelper.h"
#include "ingame_editor/DecimalSerialization.h"
#include "ingame_editor/DoubleSerialization.h"
#include "ingame_editor/EnumSerialization.h"
#include "ingame_editor/FPSCounter.h"
#include "ingame_editor/FloatSerialization.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/InGameEditorCell.h"
#include "ingame_editor/InGameEditorUI.h"
#include "ingame_editor/IntSerialization.h"
#include "ingame_editor/LongSerialization.h"
#include "ingame_editor/NumericsSerializationBridge.h"
#include "ingame_editor/SbyteSerialization.h"
#include "ingame_editor/ShortSerialization.h"
#include "ingame_editor/StringSerialization.h"
#include "ingame_editor/UintSerialization.h"
#include "ingame_editor/UlongSerialization.h"
#include "ingame_editor/UnknownSerialization.h"
#include "ingame_editor/UshortSerialization.h"
#include "ingame_editor/UtilityFunctions.h"
#include "ingame_editor/Vector2Serialization.h"
#include "ingame_editor/Vector3Serialization.h"

namespace Zarvex::IngameEditor {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Ref;
using Engine::Transform;

// The fourth number is opacity: the panel lets a little of the scene through, fields and accents
// none.
const Engine::Color kPanel{0.12f, 0.12f, 0.14f, 0.96f};
const Engine::Color kField{0.2f, 0.2f, 0.22f, 1.0f};
const Engine::Color kAccent{0.3f, 0.55f, 0.95f, 1.0f};

// The cast is unchecked, so it holds only for objects created with a RectTransform, as Node and
// Root create them.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// A rectangle under `parent`: stretched over it when `stretch`, else anchored at its centre.
GameObject* Node(const std::string& name, Transform* parent, bool stretch = true) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    if (stretch) Rect(go)->Stretch();
    return go;
}

// A template's root: inactive until the copy is complete.
GameObject* Root(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    // Switched off before it gets a parent or components, so a half-built tree is not active under
    // a live parent.
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

// Horizontal band of `parent` from `from` to `to` (fractions of its width).
void Band(GameObject* go, float from, float to) {
    // With a zero size delta the rectangle matches its anchors exactly: in a parent 1000 wide,
    // 0.46 to 0.9 covers 460 to 900. A leftover size or offset would shift it out of the band.
    Rect(go)->SetAnchors({from, 0.0f}, {to, 1.0f});
    Rect(go)->SetSizeDelta({0.0f, 0.0f});
    Rect(go)->SetAnchoredPosition({0.0f, 0.0f});
}

Engine::Text* Label(GameObject* go, const std::string& text, float size = 28.0f) {
    auto* label = go->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    // Text lies over buttons and rows; as a raycast target it would catch the clicks meant for
    // them.
    label->raycastTarget = false;
    return label;
}

// Leaves the image's raycastTarget at its default. Callers that lay a purely decorative image over
// something clickable switch it off on the returned image.
Engine::Image* Fill(GameObject* go, Engine::Color color) {
    auto* image = go->AddComponent<Engine::Image>();
    image->color = color;
    return image;
}

Engine::Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption,
                           Engine::Color color) {
    // Not stretched: the caller gives the button its place, for example with Band or through a
    // layout group.
    GameObject* go = Node(name, parent, false);
    auto* button = go->AddComponent<Engine::Button>();
    button->targetGraphic = Fill(go, color);
    // An empty caption makes no Text child, which suits buttons that carry an icon or a picture of
    // their own.
    if (!caption.empty()) Label(Node("Text", go->transform()), caption);
    return button;
}

// Children get their heights from their layout values and are not blown up to fill spare room.
// With fitHeight the object also grows and shrinks with its children; pass false where anchors
// already fix the height, as for the Editor panel.
void VerticalStack(GameObject* go, bool fitHeight) {
    auto* layout = go->AddComponent<Engine::VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    layout->childControlHeight = true;
    layout->childControlWidth = true;
    if (fitHeight)
        go->AddComponent<Engine::ContentSizeFitter>()->verticalFit =
            Engine::ContentSizeFitter::FitMode::PreferredSize;
}

// The field fills its parent until a caller narrows it with Band. No listener is attached here,
// because each builder routes the text to its own component.
Engine::InputField* MakeInput(const std::string& name, Transform* parent,
                              Engine::InputField::ContentType type) {
    GameObject* go = Node(name, parent);
    auto* input = go->AddComponent<Engine::InputField>();
    input->targetGraphic = Fill(go, kField);
    input->textComponent = Label(Node("Text", go->transform()), "");
    input->contentType = type;
    return input;
}

// Rows.

enum class RowKind { Group, Instance, Member, Method, MethodWithParameters };

// A row is a vertical stack: a Content band of fixed height, then Children, then Parameters for a
// method that has them. The kind decides which parts exist, so refs such as button,
// serializationHolder or methodInvokeButton are filled in only for the kinds that build them.
GameObject* BuildRow(Transform* parent, RowKind kind) {
    GameObject* root = Root("Cell", parent);
    VerticalStack(root, true);
    auto* row = root->AddComponent<InGameEditorCell>();
    // Listeners capture this handle and not the raw pointer: once the cell is destroyed Get
    // returns null and a late click does nothing.
    Ref<InGameEditorCell> self(row);

    GameObject* content = Node("Content", root->transform());
    // Only the band has a set height. The root's height is this plus whatever its child holders
    // need, so an opened row pushes the rows below it down.
    content->AddComponent<Engine::LayoutElement>()->preferredHeight = DefaultEditorTemplates::RowHeight;
    row->refs.cellContent = content;
    row->refs.bgRawImage = Fill(content, row->refs.groupColor);
    GameObject* indented = Node("Indented", content->transform());
    row->refs.indentedContent = Rect(indented);

    GameObject* arrow = Node("Arrow", indented->transform());
    Band(arrow, 0.0f, 0.05f);
    Fill(arrow, Engine::Colors::White)->raycastTarget = false;
    row->refs.arrowImage = Rect(arrow);
    // The arrow is built for every kind so that arrowImage is set, but shows only where there is
    // something to fold.
    if (kind != RowKind::Group && kind != RowKind::Instance) arrow->SetActive(false);

    GameObject* label = Node("Label", indented->transform());
    // A member's label stops at 0.45 because its widget slot starts at 0.46; on a row 1000 wide
    // that is 450 against 460.
    Band(label, 0.06f, kind == RowKind::Member ? 0.45f : 0.8f);
    row->refs.text = Label(label, "");

    if (kind == RowKind::Group || kind == RowKind::Instance) {
        // The button sits on the whole band, so a click anywhere on it folds the row. This relies
        // on the arrow and the label not being raycast targets.
        auto* toggle = content->AddComponent<Engine::Button>();
        toggle->targetGraphic = row->refs.bgRawImage;
        toggle->onClick.AddListener([self] {
            if (auto* r = self.Get()) r->ToggleChildrenVisibility();
        });
        row->refs.button = toggle;
    }
    if (kind == RowKind::Member) {
        GameObject* slot = Node("Widget", indented->transform());
        Band(slot, 0.46f, 0.9f);
        // Left empty here; the slot is where a value widget's root can be parented and stretched.
        row->refs.serializationHolder = Rect(slot);
    }
    if (kind == RowKind::Method || kind == RowKind::MethodWithParameters) {
        Engine::Button* invoke = MakeButton("Invoke", indented->transform(), "Invoke", kAccent);
        // MakeButton does not stretch its object, so the button has no proper place in the row
        // until this call.
        Band(invoke->gameObject(), 0.62f, 0.9f);
        invoke->onClick.AddListener([self] {
            if (auto* r = self.Get()) r->InvokeMethod();
        });
        row->refs.methodInvokeButton = invoke;
    }
    // Groups and instances get no favourite button, so for them favButton and the icon are not
    // assigned.
    if (kind == RowKind::Member || kind == RowKind::Method || kind == RowKind::MethodWithParameters) {
        Engine::Button* favorite = MakeButton("Favorite", indented->transform(), "", kField);
        Band(favorite->gameObject(), 0.91f, 1.0f);
        GameObject* icon = Node("Icon", favorite->gameObject()->transform());
        row->refs.favButtonImg = Fill(icon, Engine::Colors::White);
        row->refs.favSelectedImg.name = "FavoriteSelected";
        row->refs.favNotSelectedImg.name = "FavoriteNotSelected";
        favorite->onClick.AddListener([self] {
            if (auto* r = self.Get()) r->ToggleFavorite();
        });
        row->refs.favButton = favorite;
    }
    // Order of creation is order in the stack: this holder comes below the band, and Parameters
    // below this one. Both fit their contents and take no height of their own while empty.
    GameObject* children = Node("Children", root->transform());
    VerticalStack(children, true);
    row->refs.cellSubContentHolder = children;
    if (kind == RowKind::MethodWithParameters) {
        GameObject* parameters = Node("Parameters", root->transform());
        VerticalStack(parameters, true);
        row->refs.parameters = Rect(parameters);
    }
    return root;
}

EditorTemplate RowTemplate(const std::string& name, RowKind kind) {
    // The kind is captured by value, since the builder is called after this function has returned.
    return EditorTemplate(name, [kind](Transform* parent) { return BuildRow(parent, kind); });
}

// Widgets.

template <class W>
GameObject* WidgetRoot(Transform* parent, W*& widget) {
    // Callers pass a typed null pointer; W is deduced from it, and the same pointer comes back set
    // to the new component.
    GameObject* root = Root(std::string("Widget"), parent);
    root->transform()->SetParent(parent, false);
    // Root does not stretch, so without this the widget would keep a default rectangle and not
    // fill its slot.
    Rect(root)->Stretch();
    widget = root->AddComponent<W>();
    return root;
}

GameObject* BuildBool(Transform* parent) {
    BoolSerialization* w = nullptr;
    GameObject* root = WidgetRoot(parent, w);
    GameObject* box = Node("Toggle", root->transform());
    auto* toggle = box->AddComponent<Engine::Toggle>();
    toggle->targetGraphic = Fill(box, kField);
    // The toggle's graphic is the part that shows the on state, so it is a separate child in the
    // accent colour, while the box behind it stays visible.
    toggle->graphic = Fill(Node("Checkmark", box->transform()), kAccent);
    w->toggle = toggle;
    Ref<BoolSerialization> self(w);
    // The widget is reached through the weak handle, so a change that arrives after its
    // destruction is ignored.
    toggle->onValueChanged.AddListener([self](bool on) {
        if (auto* s = self.Get()) s->OnInputChanged(on);
    });
    return root;
}

// Serves any widget with an inputField and an OnInputChanged that takes text; here those are the
// string and the unknown-type widget.
template <class W>
GameObject* BuildText(Transform* parent) {
    W* w = nullptr;
    GameObject* root = WidgetRoot(parent, w);
    Engine::InputField* input =
        MakeInput("Input", root->transform(), Engine::InputField::ContentType::Standard);
    w->inputField = input;
    Ref<W> self(w);
    input->onValueChanged.AddListener([self](std::string text) {
        if (auto* s = self.Get()) s->OnInputChanged(text);
    });
    // A value of unknown type can be shown but not typed over. The listener stays attached, but
    // the user cannot edit the field to trigger it.
    if constexpr (std::is_same_v<W, UnknownSerialization>) input->SetInteractable(false);
    return root;
}

GameObject* BuildEnum(Transform* parent) {
    EnumSerialization* w = nullptr;
    GameObject* root = WidgetRoot(parent, w);
    GameObject* box = Node("Dropdown", root->transform());
    auto* dropdown = box->AddComponent<Engine::Dropdown>();
    dropdown->targetGraphic = Fill(box, kField);
    dropdown->captionText = Label(Node("Label", box->transform()), "");
    // The list is a pattern for the opened dropdown and no visible part of the closed one, so it
    // is switched off and handed over as templateRect.
    GameObject* list = Node("Template", box->transform(), false);
    Fill(list, kPanel);
    list->SetActive(false);
    dropdown->templateRect = Rect(list);
    w->dropdown = dropdown;
    Ref<EnumSerialization> self(w);
    // What arrives is the option's position in the list, which need not equal the enum member's
    // numeric value.
    dropdown->onValueChanged.AddListener([self](int index) {
        if (auto* s = self.Get()) s->OnInputChanged(index);
    });
    return root;
}

// N is the number of axes and must not exceed 3, the length of the names array. W needs the X and
// Y members, and the Z members only when N is 3.
template <class W, int N>
GameObject* BuildVector(Transform* parent) {
    W* w = nullptr;
    GameObject* root = WidgetRoot(parent, w);
    Ref<W> self(w);
    const char* names[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < N; ++axis) {
        Engine::InputField* input =
            MakeInput(names[axis], root->transform(), Engine::InputField::ContentType::DecimalNumber);
        // Equal shares with a gap of 0.01: for N = 3 and axis 1 the band runs from 0.333 to about
        // 0.657. The casts matter, as integer division would give 0 for every start.
        Band(input->gameObject(), static_cast<float>(axis) / N, static_cast<float>(axis + 1) / N - 0.01f);
        if (axis == 0) w->inputFieldX = input;
        if (axis == 1) w->inputFieldY = input;
        // Must be resolved at compile time: an ordinary if would still compile the line below for
        // a two-axis widget and demand an inputFieldZ from it.
        if constexpr (N == 3) {
            if (axis == 2) w->inputFieldZ = input;
        }
        // The axis is copied into each listener. A reference would point at the loop variable,
        // which is gone when the user types.
        input->onValueChanged.AddListener([self, axis](std::string text) {
            auto* s = self.Get();
            if (!s) return;
            if (axis == 0) s->OnInputXChanged(text);
            if (axis == 1) s->OnInputYChanged(text);
            if constexpr (N == 3) {
                if (axis == 2) s->OnInputZChanged(text);
            }
        });
    }
    return root;
}

// Number widgets share one layout: input field, slider and step buttons. Their events go to the
// bridge, which does not depend on W, and the bridge reaches the typed widget through
// numericsSerialization.
template <class W>
GameObject* BuildNumeric(Transform* parent) {
    W* w = nullptr;
    GameObject* root = WidgetRoot(parent, w);
    auto* bridge = root->AddComponent<NumericsSerializationBridge>();
    // Widget and bridge share one record from the start, awake or not.
    bridge->numericsSerialization = w;
    // Must happen before the controls are stored: the fields below are written once, through v,
    // and both components see them because they hold the same record.
    w->vars = bridge->vars;
    NumericsSerializationVars& v = *bridge->vars;
    Ref<NumericsSerializationBridge> self(bridge);

    // Chosen by the type of shifterTValue: an integral type gets a field for whole numbers, while
    // a floating or a class type counts as not integral and gets one that takes decimals.
    bool integer = std::is_integral_v<typename std::decay_t<decltype(w->shifterTValue)>>;
    Engine::InputField* input = MakeInput("Input", root->transform(),
                                          integer ? Engine::InputField::ContentType::IntegerNumber
                                                  : Engine::InputField::ContentType::DecimalNumber);
    // The three controls share the slot with small gaps. In a slot 440 wide the input ends at 132,
    // the slider runs from about 141 to 330 and the step buttons start at about 339.
    Band(input->gameObject(), 0.0f, 0.3f);
    input->onValueChanged.AddListener([self](std::string text) {
        if (auto* b = self.Get()) b->OnInputChanged(text);
    });
    v.inputField = input;

    GameObject* sliderContent = Node("SliderContent", root->transform());
    Band(sliderContent, 0.32f, 0.75f);
    auto* slider = sliderContent->AddComponent<Engine::Slider>();
    slider->targetGraphic = Fill(sliderContent, kField);
    GameObject* fill = Node("Fill", sliderContent->transform());
    Fill(fill, kAccent)->raycastTarget = false;
    slider->fillRect = Rect(fill);
    // Not stretched, because the handle has a fixed size and should not cover the track.
    GameObject* handle = Node("Handle", sliderContent->transform(), false);
    Rect(handle)->SetSizeDelta({30.0f, 60.0f});
    Engine::Sprite handleSprite;
    handleSprite.name = "SliderHandle";
    Fill(handle, Engine::Colors::White)->sprite = handleSprite;
    slider->handleRect = Rect(handle);
    slider->onValueChanged.AddListener([self](float value) {
        if (auto* b = self.Get()) b->OnSliderInputChanged(value);
    });
    v.slider = slider;
    // The slider component lives on this very node, so switching the listed object off removes
    // both the picture and the input.
    v.sliderContent.emplace_back(sliderContent);

    GameObject* shifter = Node("Shifter", root->transform());
    Band(shifter, 0.77f, 1.0f);
    Engine::Button* minus = MakeButton("Minus", shifter->transform(), "-", kField);
    Band(minus->gameObject(), 0.0f, 0.48f);
    Engine::Button* plus = MakeButton("Plus", shifter->transform(), "+", kField);
    Band(plus->gameObject(), 0.52f, 1.0f);
    // The buttons carry no amount; the bridge is told just the direction, and the step comes from
    // elsewhere.
    minus->onClick.AddListener([self] {
        if (auto* b = self.Get()) b->DecreaseShifter();
    });
    plus->onClick.AddListener([self] {
        if (auto* b = self.Get()) b->IncreaseShifter();
    });
    v.shifterMinusButton = minus;
    v.shifterPlusButton = plus;
    v.shifterContent.emplace_back(shifter);
    // Until something switches them on through sliderContent and shifterContent, the widget shows
    // just its input field.
    sliderContent->SetActive(false);
    shifter->SetActive(false);
    return root;
}

template <class W>
EditorTemplate NumericTemplate(const std::string& name) {
    // The lambda captures nothing: the widget type is fixed at compile time, which gives one
    // builder per number type.
    return EditorTemplate(name, [](Transform* parent) { return BuildNumeric<W>(parent); });
}

// The canvas.

GameObject* BuildCanvas(Transform* parent) {
    GameObject* root = Root("InGameEditor", parent);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    // A high order puts the editor above canvases with a lower one.
    canvas->sortingOrder = 1000;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Sizes in this code are units of a 1080 by 1920 portrait screen; at 540 by 960 a row of 80
    // units is 40 pixels high.
    scaler->referenceResolution = {1080.0f, 1920.0f};
    root->AddComponent<Engine::GraphicRaycaster>();
    root->AddComponent<CanvasHelper>();
    auto* ui = root->AddComponent<InGameEditorUI>();
    Transform* safe = Node("SafeArea", root->transform())->transform();

    // Created before MainView, so it lies behind the panel and dims the scene around it.
    GameObject* background = Node("Background", safe);
    Fill(background, {0.0f, 0.0f, 0.0f, 0.6f});
    ui->background = background;

    GameObject* main = Node("MainView", safe);
    Fill(main, kPanel);
    ui->mainView = main;

    GameObject* tabs = Node("Tabs", main->transform());
    // The main view is split by height: tabs above 0.94, the editor from 0.08 to 0.94, a footer
    // below 0.08. Change one border and its neighbour must follow.
    Rect(tabs)->SetAnchors({0.0f, 0.94f}, {1.0f, 1.0f});
    Rect(tabs)->SetSizeDelta({0.0f, 0.0f});
    Engine::Button* parametersTab = MakeButton("ParametersButton", tabs->transform(), "Parameters", kField);
    Band(parametersTab->gameObject(), 0.0f, 0.5f);
    Engine::Button* logsTab = MakeButton("LogsButton", tabs->transform(), "Logs", kField);
    Band(logsTab->gameObject(), 0.5f, 1.0f);
    GameObject* parametersImage = Node("Selected", parametersTab->gameObject()->transform());
    // A strip along the lowest 8 percent of the tab marks it as selected; it ignores raycasts so
    // that the tab beneath keeps its full click area.
    Rect(parametersImage)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.08f});
    Rect(parametersImage)->SetSizeDelta({0.0f, 0.0f});
    Fill(parametersImage, kAccent)->raycastTarget = false;
    GameObject* logsImage = Node("Selected", logsTab->gameObject()->transform());
    Rect(logsImage)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.08f});
    Rect(logsImage)->SetSizeDelta({0.0f, 0.0f});
    Fill(logsImage, kAccent)->raycastTarget = false;
    // The editor is looked up at the click and not captured, so building the canvas needs no
    // instance, but one must exist when a button is pressed.
    parametersTab->onClick.AddListener([] { InGameEditor::Instance()->Switch(); });
    logsTab->onClick.AddListener([] { InGameEditor::Instance()->Switch(); });
    ui->parametersButton = parametersTab;
    ui->logsButton = logsTab;
    ui->parametersImage = parametersImage;
    ui->logsImage = logsImage;

    // The member panel: the favourites view above the tree.
    GameObject* editor = Node("Editor", main->transform());
    Rect(editor)->SetAnchors({0.0f, 0.08f}, {1.0f, 0.94f});
    Rect(editor)->SetSizeDelta({0.0f, 0.0f});
    // No height fitting here, because the anchors above already fix the panel's height.
    VerticalStack(editor, false);
    ui->editor = editor;
    GameObject* favorites = Node("Favorites", editor->transform());
    VerticalStack(favorites, true);
    Engine::Button* shrink = MakeButton("FavoritesArrow", favorites->transform(), "Favorites", kField);
    // The stack controls its children's heights, so the button states its height through a layout
    // element.
    shrink->gameObject()->AddComponent<Engine::LayoutElement>()->preferredHeight = 50.0f;
    GameObject* arrow = Node("Arrow", shrink->gameObject()->transform(), false);
    Fill(arrow, Engine::Colors::White)->raycastTarget = false;
    ui->favoriteToggleImgTransform = Rect(arrow);
    Ref<InGameEditorUI> self(ui);
    shrink->onClick.AddListener([self] {
        if (auto* u = self.Get()) u->ToggleFavoriteShrink();
    });
    // The mask cuts off cells that reach beyond the view, and a flexible height of 0 keeps the
    // view from claiming spare room.
    GameObject* scroll = Node("Scroll", favorites->transform(), false);
    scroll->AddComponent<Engine::RectMask2D>();
    scroll->AddComponent<Engine::LayoutElement>()->flexibleHeight = 0.0f;
    ui->scrollViewRectTransform = Rect(scroll);
    GameObject* favCells = Node("FavCells", scroll->transform(), false);
    // Anchored and pivoted at the top edge, so that the list grows downwards as cells are added; a
    // centred pivot would push its upper half out of the view.
    Rect(favCells)->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    Rect(favCells)->SetPivot({0.5f, 1.0f});
    VerticalStack(favCells, true);
    ui->favCellsHolder = Rect(favCells);
    // Hidden at first; favoriteView is the handle for showing it.
    favorites->SetActive(false);
    ui->favoriteView = favorites;
    GameObject* cells = Node("Cells", editor->transform(), false);
    VerticalStack(cells, true);
    ui->cellsHolder = Rect(cells);

    GameObject* editorFooter = Node("EditorFooter", main->transform());
    // The console's footer takes the same band, so one of the two has to be hidden while the other
    // is in use.
    Rect(editorFooter)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.08f});
    Rect(editorFooter)->SetSizeDelta({0.0f, 0.0f});
    Engine::Button* close = MakeButton("Close", editorFooter->transform(), "Close", kField);
    // The three buttons leave gaps of half a percent of the width, at 0.33 and 0.66.
    Band(close->gameObject(), 0.0f, 0.33f);
    close->onClick.AddListener([] { InGameEditor::Instance()->Hide(); });
    Engine::Button* groups = MakeButton("Groups", editorFooter->transform(), "Groups", kField);
    Band(groups->gameObject(), 0.335f, 0.66f);
    groups->onClick.AddListener([self] {
        if (auto* u = self.Get()) u->ToggleAllGroupsVisibility();
    });
    Engine::Button* instances = MakeButton("Instances", editorFooter->transform(), "Instances", kField);
    Band(instances->gameObject(), 0.665f, 1.0f);
    instances->onClick.AddListener([self] {
        if (auto* u = self.Get()) u->ToggleAllInstancesVisibility();
    });
    ui->editorFooter = editorFooter;

    // The console's places; its list and controls come with the log console.
    ui->consoleElements = Node("ConsoleElements", main->transform());
    ui->logContainer = Node("LogContainer", main->transform());
    GameObject* consoleFooter = Node("ConsoleFooter", main->transform());
    Rect(consoleFooter)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.08f});
    Rect(consoleFooter)->SetSizeDelta({0.0f, 0.0f});
    Engine::Button* closeConsole = MakeButton("Close", consoleFooter->transform(), "Close", kField);
    Band(closeConsole->gameObject(), 0.0f, 0.5f);
    closeConsole->onClick.AddListener([] { InGameEditor::Instance()->Hide(); });
    ui->consoleFooter = consoleFooter;

    // A child of the main view, so it disappears with it, and created last, so it lies over the
    // panels. It starts hidden.
    GameObject* popup = Node("InvokePopup", main->transform(), false);
    Rect(popup)->SetSizeDelta({600.0f, 120.0f});
    Fill(popup, kAccent);
    Label(Node("Text", popup->transform()), "Method invoked");
    popup->SetActive(false);
    ui->invokeMethodPopup = popup;

    // Closed: the open button and the frame counter.
    Engine::Button* open = MakeButton("OpenButton", safe, "", {1.0f, 1.0f, 1.0f, 0.3f});
    open->onClick.AddListener([] { InGameEditor::Instance()->Show(); });
    ui->openButtonRefs.openButtonRectTransform = Rect(open->gameObject());
    // On the button object itself, so one alpha value can fade the button together with its look.
    ui->openButtonRefs.openButtonCanvasGroup = open->gameObject()->AddComponent<Engine::CanvasGroup>();
    // The button's look: off while the console is not to be shown; the button stays clickable.
    GameObject* look = Node("Look", open->gameObject()->transform());
    GameObject* square = Node("Square", look->transform());
    // Neither picture takes raycasts; the click lands on the button's own image, which stays in
    // place whichever of them is visible.
    Fill(square, Engine::Colors::White)->raycastTarget = false;
    GameObject* wide = Node("Rect", look->transform());
    Fill(wide, Engine::Colors::White)->raycastTarget = false;
    ui->openButtonRefs.squareSprite = square;
    ui->openButtonRefs.rectSprite = wide;

    GameObject* fps = Node("FPS", safe, false);
    // Anchors and pivot share the top right corner, so the 160 by 60 box extends left and down
    // from it and stays inside the safe area.
    Rect(fps)->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    Rect(fps)->SetPivot({1.0f, 1.0f});
    Rect(fps)->SetSizeDelta({160.0f, 60.0f});
    auto* counter = fps->AddComponent<FPSCounter>();
    counter->_text = Label(fps, "");
    ui->fpsCounterRef.fpsCounter = fps;

    GameObject* utility = Node("Utility", root->transform(), false);
    // Comes last because it needs the look and the counter to exist.
    auto* functions = utility->AddComponent<UtilityFunctions>();
    functions->console = look;
    functions->fpsCounter = fps;
    return root;
}

}  // namespace

// Lists what can be built; the builders themselves run on a parent supplied later. To add a number
// type, give it a widget class and a map entry.
TemplateRefs DefaultEditorTemplates::Make() {
    TemplateRefs refs;
    // A bare rectangle of 1000 by RowHeight with no row component: it offers a cell's size and
    // nothing to show.
    refs.cellTemplate = EditorTemplate("Cell", [](Transform* parent) {
        GameObject* probe = Root("Cell", parent);
        Rect(probe)->SetSizeDelta({1000.0f, RowHeight});
        return probe;
    });
    refs.genericCellTemplate = RowTemplate("GenericCell", RowKind::Member);
    refs.groupCellTemplate = RowTemplate("GroupCell", RowKind::Group);
    refs.instanceCellTemplate = RowTemplate("InstanceCell", RowKind::Instance);
    refs.methodCellTemplate = RowTemplate("MethodCell", RowKind::Method);
    refs.methodParametersCellTemplate = RowTemplate("MethodParametersCell", RowKind::MethodWithParameters);
    refs.unknownTypeSerialization = EditorTemplate(
        "UnknownSerialization", [](Transform* p) { return BuildText<UnknownSerialization>(p); });
    // Enums and unknown types stay outside the map, as no single type name could be their key.
    refs.enumSerialization = EditorTemplate("EnumSerialization", BuildEnum);
    auto& map = refs.typeSerializationsTemplates;
    // The keys must match the registry's type names letter by letter, or the lookup misses the
    // widget.
    map.Set("bool", EditorTemplate("BoolSerialization", BuildBool));
    map.Set("string", EditorTemplate("StringSerialization",
                                     [](Transform* p) { return BuildText<StringSerialization>(p); }));
    map.Set("Vector2", EditorTemplate("Vector2Serialization",
                                      [](Transform* p) { return BuildVector<Vector2Serialization, 2>(p); }));
    map.Set("Vector3", EditorTemplate("Vector3Serialization",
                                      [](Transform* p) { return BuildVector<Vector3Serialization, 3>(p); }));
    map.Set("byte", NumericTemplate<ByteSerialization>("ByteSerialization"));
    map.Set("sbyte", NumericTemplate<SbyteSerialization>("SbyteSerialization"));
    map.Set("short", NumericTemplate<ShortSerialization>("ShortSerialization"));
    map.Set("ushort", NumericTemplate<UshortSerialization>("UshortSerialization"));
    map.Set("int", NumericTemplate<IntSerialization>("IntSerialization"));
    map.Set("uint", NumericTemplate<UintSerialization>("UintSerialization"));
    map.Set("long", NumericTemplate<LongSerialization>("LongSerialization"));
    map.Set("ulong", NumericTemplate<UlongSerialization>("UlongSerialization"));
    map.Set("float", NumericTemplate<FloatSerialization>("FloatSerialization"));
    map.Set("double", NumericTemplate<DoubleSerialization>("DoubleSerialization"));
    map.Set("decimal", NumericTemplate<DecimalSerialization>("DecimalSerialization"));
    refs.editorUITemplate = EditorTemplate("InGameEditor", BuildCanvas);
    return refs;
}

}  // namespace Zarvex::IngameEditor
