/*
 * Shows a rating question and sends the chosen answer to a scene object found by name.
 * ShowRatePopup records the request and may build an overlay; a button press, a scripted answer or
 * a direct call then all meet in Answer, which closes the dialog and posts the delivery to the
 * main thread. One shared state holds the open dialog, the record of those shown and the test
 * settings. Answer works only while a dialog is showing.
 */
#include "platform/RateDialog.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/NamedOperations.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Browser.h"

namespace Platform {
namespace {

// The open dialog, the record and the settings live together so that Reset can clear them by
// assigning a fresh State. showing is separate from overlayObject because a dialog can be open
// without anything drawn.
struct State {
    bool showing = false;
    std::string receiver;
    std::optional<RateDialog::Texts> lastShown;
    int shownCount = 0;
    std::optional<std::string> scriptedAnswer;
    std::optional<bool> overlay;
    Engine::Ref<Engine::GameObject> overlayObject;
};

State& Get() {
    static State state;
    return state;
}

// Any loaded object of that name, the way the native side addresses its answer.
Engine::GameObject* FindObjectNamed(const std::string& name) {
    Engine::GameObject* found = nullptr;
    Engine::SceneManager::ForEachLoadedScene([&](Engine::Scene& scene) {
        for (Engine::GameObject* root : scene.GetRootGameObjects()) {
            // Leaves only the callback for this scene; later scenes are still visited but return
            // here at their first root.
            if (found) return;
            root->VisitHierarchy(false, [&](const Engine::GameObject& go) {
                // Objects already due for destruction are passed over, so a live one of the same
                // name can be found instead. The cast is needed because the visitor hands out
                // const references.
                if (!found && go.name() == name && !go.IsDestroyPending())
                    found = const_cast<Engine::GameObject*>(&go);
                return !found;
            });
        }
    });
    return found;
}

// The receiver is looked up when the posted call runs, not when the answer is given, so an object
// created or destroyed in between counts. Both strings are copied because the state may belong to
// another dialog by then.
void Deliver(const std::string& receiver, const std::string& answer) {
    Engine::PostToMainThread([receiver, answer] {
        Engine::GameObject* target = FindObjectNamed(receiver);
        if (!target) {
            Engine::Debug::LogWarning("[RateDialog] No object '" + receiver + "' to receive the answer " +
                                      answer + ".");
            return;
        }
        Engine::OperationCall call;
        call.target = target;
        call.operation = RateDialog::CallbackOperation;
        call.argument = answer;
        Engine::NamedOperations::Invoke(call);
    });
}

// Anchors are fractions of the parent's rectangle. With both offsets at zero the new rectangle
// fills exactly the span between them, so the layout is given by fractions alone.
Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    auto* rect = static_cast<Engine::RectTransform*>(go->transform());
    rect->SetParent(parent, false);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    return rect;
}

void MakeLabel(const std::string& name, Engine::Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
               const std::string& text, float size, Engine::Color color) {
    auto* label = MakeRect(name, parent, anchorMin, anchorMax)->gameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetEnableWordWrapping(true);
    label->color = color;
}

void MakeButton(const char* name, Engine::Transform* parent, float top, const std::string& text,
                const char* answer) {
    // Each button is 0.12 of the panel high, measured down from top: tops of 0.47, 0.32 and 0.17
    // give 0.35 to 0.47, 0.20 to 0.32 and 0.05 to 0.17, with gaps of 0.03.
    Engine::RectTransform* rect = MakeRect(name, parent, {0.1f, top - 0.12f}, {0.9f, top});
    rect->gameObject()->AddComponent<Engine::Image>()->color = {0.2f, 0.45f, 0.85f, 1.0f};
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    // The listener owns a copy of the answer and goes through the public Answer, so a press
    // behaves just like a scripted reply.
    button->onClick.AddListener([answer = std::string(answer)] { RateDialog::Answer(answer); });
    MakeLabel(std::string(name) + "Label", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, text, 44.0f,
              Engine::Colors::White);
}

// A canvas above everything else of the game, kept across scene loads like a system dialog.
void BuildOverlay(const RateDialog::Texts& texts) {
    auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>(RateDialog::OverlayName);
    Engine::GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = 32000;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Sizes below are meant for this resolution. The panel, 0.8 by 0.4 of it, is 864 by 768 there,
    // and a button is about 691 by 92.
    scaler->referenceResolution = {1080.0f, 1920.0f};
    root->AddComponent<Engine::GraphicRaycaster>();
    canvas->UpdateCanvasRect();

    // The shade covers the full canvas and darkens the game behind the panel, which is its child.
    Engine::RectTransform* shade = MakeRect("RateDialogShade", root->transform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    shade->gameObject()->AddComponent<Engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    Engine::RectTransform* panel = MakeRect("RateDialogPanel", shade, {0.1f, 0.3f}, {0.9f, 0.7f});
    panel->gameObject()->AddComponent<Engine::Image>()->color = {0.96f, 0.96f, 0.96f, 1.0f};
    const Engine::Color ink{0.1f, 0.1f, 0.1f, 1.0f};
    // The title takes the panel from 0.82 up to 0.97 and the message 0.5 to 0.82, leaving the part
    // below 0.47 to the buttons.
    MakeLabel("RateDialogTitle", panel, {0.05f, 0.82f}, {0.95f, 0.97f}, texts.title, 56.0f, ink);
    MakeLabel("RateDialogMessage", panel, {0.05f, 0.5f}, {0.95f, 0.82f}, texts.message, 40.0f, ink);
    MakeButton(RateDialog::RateButtonName, panel, 0.47f, texts.rate, RateDialog::RateAnswer);
    MakeButton(RateDialog::RemindButtonName, panel, 0.32f, texts.remind, RateDialog::RemindAnswer);
    MakeButton(RateDialog::DeclinedButtonName, panel, 0.17f, texts.declined, RateDialog::DeclinedAnswer);
    // Remembered so that CloseOverlay can find the whole tree by its root.
    Get().overlayObject = root;
}

void CloseOverlay() {
    State& state = Get();
    // Does nothing when no overlay was built, as in a headless run, so callers need not check
    // first.
    if (Engine::GameObject* overlay = state.overlayObject.Get()) Engine::Object::Destroy(overlay);
    state.overlayObject = nullptr;
}

}  // namespace

void RateDialog::ShowRatePopup(Texts texts, std::string receiver) {
    State& state = Get();
    // The replaced dialog's receiver gets no answer.
    CloseOverlay();  // one dialog at a time: a new one replaces the old
    state.showing = true;
    state.receiver = std::move(receiver);
    state.lastShown = texts;
    ++state.shownCount;
    // A set value wins in either direction; otherwise the overlay depends on whether the run is
    // headless.
    const bool overlay = state.overlay.value_or(!Engine::Application::isHeadless());
    if (overlay) BuildOverlay(texts);
    // Must come last: Answer needs showing and the receiver in place, and it closes the overlay
    // just built.
    if (state.scriptedAnswer) Answer(*state.scriptedAnswer);
}

bool RateDialog::OpenAppRatingPage(const std::string& appLink) {
    return Browser::OpenURL(appLink);
}

bool RateDialog::Answer(const std::string& answer) {
    // The text is passed on as given, without a check against the three known answers.
    State& state = Get();
    if (!state.showing) return false;
    // Cleared before delivery, so a second press returns false and one dialog sends at most one
    // answer.
    state.showing = false;
    CloseOverlay();
    Deliver(state.receiver, answer);
    return true;
}

bool RateDialog::IsShowing() {
    return Get().showing;
}

std::optional<RateDialog::Texts> RateDialog::LastShown() {
    return Get().lastShown;
}

int RateDialog::ShownCount() {
    return Get().shownCount;
}

void RateDialog::SetScriptedAnswer(std::optional<std::string> answer) {
    Get().scriptedAnswer = std::move(answer);
}

void RateDialog::SetOverlay(std::optional<bool> shown) {
    Get().overlay = shown;
}

void RateDialog::Reset() {
    // The state holds the reference to the overlay, so it has to be closed before the state is
    // overwritten. An answer already posted is still delivered.
    CloseOverlay();
    Get() = State{};
}

}  // namespace Platform
