#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Game {

class DailyRaceController;

// The four panels of the game scene: the menu (stage label, key icons, shop and daily buttons),
// the in-race panel, the classic end panel (place, win or lose view, key steps, chest-room and
// continue buttons) and the daily end panel. The game flow calls it at each step of a race.
// Main thread only.
class UiController : public Engine::Component {
public:
    // The local store's count of chest-room keys held; the chest room writes it.
    static constexpr const char* ChestRoomKeysKey = "ChestRoomKeys";
    static constexpr const char* Close = "Close";
    static constexpr const char* Swape = "Swape";
    static int CloseId();
    static int SwapeId();

    void Init(int currentStage);
    void MenuPanel(int currentStage);
    // The menu's closing animation, whose end starts the race; false when the menu has no
    // animator to close it.
    bool ClickOnPlay();
    void GamePanel();
    void EndGamePanel(bool win, int place, int keys, bool chestRoomUnlocked);
    void DailyEndGamePanel(DailyRaceController* dailyRaceController);
    // The open end panel's closing animation, whose end returns to the menu.
    void ClickOnReturnToMenu();
    void CloseEndGame();
    void SetButtonDailyGo(bool active);
    void SetDailyCanvasActive(bool active);
    void TriggerSwape();
    void SetDailyCoinsRetry(bool active);
    void ActiveByABTest(bool withPoint);
    // Each open panel hidden and shown again, so its widgets refresh.
    void RefreshPanels();

    bool IsEndGamePanelActive() const;
    bool IsDailyRaceEndPanelActive() const;
    // The menu label of a stage index: the stage number over the next hundred ("1/100").
    static std::string MenuStageText(int currentStage);

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static void Show(const Engine::Ref<Engine::GameObject>& object, bool shown);
    static void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value);
    // Shows a panel; a panel that was hidden starts its animator over, as a fresh one would.
    static void ShowPanel(const Engine::Ref<Engine::GameObject>& panel,
                          const Engine::Ref<Engine::Animator>& animator);
    void ShowKeyIcons(int keys);
    void ShowDailyPrices();

    Engine::Ref<Engine::GameObject> _menuPanel;
    Engine::Ref<Engine::Animator> _menuAnimator;
    Engine::Ref<Engine::Text> _textCurrentStageMenu;
    Engine::Ref<Engine::GameObject> _shopButtonGo;
    Engine::Ref<Engine::GameObject> _dailyButtonGo;
    Engine::Ref<Engine::GameObject> _dailyCanvasGo;
    Engine::Ref<Engine::Button> _dailyRaceButton;
    Engine::Ref<Engine::GameObject> _playDailyRaceButton;
    Engine::Ref<Engine::Button> _coinsDailyRaceButton;
    Engine::Ref<Engine::GameObject> _goTextRemaining;
    Engine::Ref<Engine::GameObject> _coinsDailyRaceButtonGo;
    Engine::Ref<Engine::GameObject> _rewardedDailyRaceButtonGo;
    Engine::Ref<Engine::Text> _textDailyPrice;
    Engine::Ref<Engine::GameObject> _activePartGO;
    Engine::Ref<Engine::GameObject> _imgLockDaily;
    std::vector<Engine::Ref<Engine::Image>> _imgKeys;
    // Sprite names: content names pictures by resource name.
    std::string _spriteKeyOn;
    std::string _spriteKeyOff;
    Engine::Ref<Engine::GameObject> _gamePanel;
    Engine::Ref<Engine::Text> _textCurrentStageGame;
    Engine::Ref<Engine::GameObject> _imgFlagIngame;
    Engine::Ref<Engine::GameObject> _endGamePanel;
    Engine::Ref<Engine::Animator> _endGameAnimator;
    Engine::Ref<Engine::Text> _textCurrentStageEndGame;
    Engine::Ref<Engine::GameObject> _losePanel;
    Engine::Ref<Engine::GameObject> _winPanel;
    Engine::Ref<Engine::GameObject> _endgameBackgroundGo;
    Engine::Ref<Engine::Text> _textRankNumber;
    Engine::Ref<Engine::Text> _textRankLetter;
    // The meta-game's key steps (EndgameKeyUI), seen through their port.
    std::vector<Engine::Ref<Engine::Component>> _keySteps;
    Engine::Ref<Engine::GameObject> _openChestRoomButtonGo;
    Engine::Ref<Engine::Button> _openChestRoomButton;
    Engine::Ref<Engine::GameObject> _rewardedChestRoomButton;
    Engine::Ref<Engine::GameObject> _continueButton;
    Engine::Ref<Engine::GameObject> _dailyEndGamePanel;
    Engine::Ref<Engine::Animator> _dailyEndGameAnimator;
    Engine::Ref<Engine::Button> _coinsDailyRaceEndGameButton;
    Engine::Ref<Engine::Text> _textDailyPriceEndGame;
    std::vector<Engine::Ref<Engine::GameObject>> _goTestWithoutPoint;
    std::vector<Engine::Ref<Engine::GameObject>> _goTestWithPoint;
};

}  // namespace Game
