#include "game/ui/UiController.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/common/PlaceText.h"

namespace Game {

void UiController::Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void UiController::SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string UiController::MenuStageText(int currentStage) {
    const int n = currentStage + 1;
    return std::to_string(n) + "/" + std::to_string((n / 100) * 100 + 100);
}

void UiController::Init(int currentStage) {
    MenuPanel(currentStage);
}

void UiController::MenuPanel(int currentStage) {
    Show(_endgameBackgroundGo, false);
    const std::string label = MenuStageText(currentStage);
    SetText(_textCurrentStageMenu, label);
    SetText(_textCurrentStageGame, std::to_string(currentStage + 1));
    SetText(_textCurrentStageEndGame, label);
    Show(_menuPanel, true);
    Show(_gamePanel, false);
    Show(_endGamePanel, false);
}

void UiController::GamePanel() {
    Show(_menuPanel, false);
    Show(_gamePanel, true);
}

void UiController::EndGamePanel(bool win, int place, int /*keys*/, bool chestRoomUnlocked) {
    Show(_endgameBackgroundGo, true);
    SetText(_textRankNumber, std::to_string(place));
    SetText(_textRankLetter, PlaceSuffix(place));
    Show(_gamePanel, false);
    Show(_endGamePanel, true);
    Show(_losePanel, !win);
    Show(_winPanel, win);
    Show(_continueButton, !chestRoomUnlocked);
}

void UiController::CloseEndGame() {
    Show(_endGamePanel, false);
}

bool UiController::IsEndGamePanelActive() const {
    return _endGamePanel && _endGamePanel->activeInHierarchy();
}

void UiController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<UiController>()) return;
    using U = UiController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<U>("UiController")
                    .Component()
                    .Field("_menuPanel", &U::_menuPanel, Private)
                    .Field("_textCurrentStageMenu", &U::_textCurrentStageMenu, Private)
                    .Field("_gamePanel", &U::_gamePanel, Private)
                    .Field("_textCurrentStageGame", &U::_textCurrentStageGame, Private)
                    .Field("_endGamePanel", &U::_endGamePanel, Private)
                    .Field("_textCurrentStageEndGame", &U::_textCurrentStageEndGame, Private)
                    .Field("_losePanel", &U::_losePanel, Private)
                    .Field("_winPanel", &U::_winPanel, Private)
                    .Field("_endgameBackgroundGo", &U::_endgameBackgroundGo, Private)
                    .Field("_textRankNumber", &U::_textRankNumber, Private)
                    .Field("_textRankLetter", &U::_textRankLetter, Private)
                    .Field("_continueButton", &U::_continueButton, Private);
    type.AddableComponent();
}

}  // namespace Game
