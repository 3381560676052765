#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// The panels of the game scene: the menu with the stage label, the in-race panel and the
// classic end panel with the place and the continue button. Main thread only.
class UiController : public Engine::Component {
public:
    void Init(int currentStage);
    void MenuPanel(int currentStage);
    void GamePanel();
    void EndGamePanel(bool win, int place, int keys, bool chestRoomUnlocked);
    void CloseEndGame();

    bool IsEndGamePanelActive() const;
    // The menu label of a stage index: the stage number over the next hundred ("1/100").
    static std::string MenuStageText(int currentStage);

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static void Show(const Engine::Ref<Engine::GameObject>& object, bool shown);
    static void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value);

    Engine::Ref<Engine::GameObject> _menuPanel;
    Engine::Ref<Engine::Text> _textCurrentStageMenu;
    Engine::Ref<Engine::GameObject> _gamePanel;
    Engine::Ref<Engine::Text> _textCurrentStageGame;
    Engine::Ref<Engine::GameObject> _endGamePanel;
    Engine::Ref<Engine::Text> _textCurrentStageEndGame;
    Engine::Ref<Engine::GameObject> _losePanel;
    Engine::Ref<Engine::GameObject> _winPanel;
    Engine::Ref<Engine::GameObject> _endgameBackgroundGo;
    Engine::Ref<Engine::Text> _textRankNumber;
    Engine::Ref<Engine::Text> _textRankLetter;
    Engine::Ref<Engine::GameObject> _continueButton;
};

}  // namespace Game
