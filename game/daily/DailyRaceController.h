/*
 * Holds the state of the daily race mode and the calls that drive it, with only small getters and
 * forwarding calls written inline. Other code reaches the single controller through Instance(),
 * and several getters hand out raw pointers or references, so callers look at live state and not
 * at copies. Skipping a day from the menu and from the end panel runs through one method, told
 * apart by a flag. The member defaults describe a controller before setup: no race, no clock, not
 * valid, day index 0 and a placeholder for the time left.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/dates/TimeSpan.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// Forward declarations are enough here because the class only keeps pointers, Ref and shared_ptr
// to these types. Code that calls into one of them, for example on the result of
// GetCurrentDailyRace(), has to include that type's own header.
class BackgroundController;
class BanniereBehaviour;
class Clock;
class DailyRace;
class GameController;
class PatternBehaviour;
class PatternController;
class PlayerController;
class UiController;

// The daily city race of the game scene: once the trusted clock is ready it picks the race of
// the day, builds its track, draws the daily panels, scores a finish, pays the rewards, counts
// down to midnight and switches the scene between the classic and the daily mode. Main thread only.
class DailyRaceController : public Engine::Component {
public:
    static constexpr std::int32_t SkipDayPrice = 2500;
    // Also the starting value of _remainingText, so a label that reads GetRemainingText() before a
    // countdown text has been stored shows this and not an empty string.
    static constexpr const char* NotReadyText = "-:-:-";

    // Callers must allow for null, since _instance starts out unset.
    static DailyRaceController* Instance() { return _instance.Get(); }

    void Init();
    void SpawnDailyRace(std::int32_t index);
    void SetupUIDailyRace();
    // The end of a daily race, any place.
    void FinishRace();
    void ClickOnDailyRaces();
    void SkipDay(bool endgame);
    // This and the next method only fix the flag of SkipDay: false for the menu, true for the end
    // panel. A change to the skip rules belongs in SkipDay, so that both routes keep the same
    // behaviour.
    void SkipDayFromMenu() { SkipDay(false); }
    void SkipDayFromEndGame() { SkipDay(true); }
    void ReSetup();
    void ReturnToMenu();
    void Play();
    void ChangeInRunTimeNewDailyRace(std::int32_t index);
    // Flips the flag and nothing else: false becomes true, and a second call brings false back. No
    // panel is redrawn here, so what is already on screen stays until other code draws it again.
    void switchABTest() { _withPoint = !_withPoint; }
    void CheckSave();
    void AnimUnlockDailyReward(int index);
    void SetCheckMarkWithIndex(int count);

    void SetCanRace(bool canRace);
    bool CanRace() const { return _canRace; }
    bool WithPoint() const { return _withPoint; }
    // Borrowed pointer, null while no race has been picked. The controller keeps its own share in
    // _currentDailyRace, so don't store the result beyond a change of race.
    DailyRace* GetCurrentDailyRace() const { return _currentDailyRace.get(); }
    std::int32_t GetCurrentDailyRaceIndex() const { return _currentDailyRaceIndex; }
    std::int32_t GetCurrentDayIndex() const { return _currentDayIndex; }
    PatternBehaviour* GetDailyPatternBehaviour() const { return _currentDailyPatternBehaviour.Get(); }
    // Refers to the controller's own list. Adding or removing a banner while looping over it can
    // invalidate the loop's iterators; copy the vector first if the loop body may do that.
    const std::vector<Engine::Ref<BanniereBehaviour>>& GetBanniereBehaviours() const { return _bannieres; }
    std::string GetShopitemByIndex(int index) const;
    // The banner logo of the current race's city; empty when there is none.
    std::string GetCurrentLogo() const;
    float GetStartTimer() const { return _startTimer; }
    // False when the authored races cannot run (then the daily button stays off).
    bool IsValid() const { return _valid; }
    const std::string& GetRemainingText() const { return _remainingText; }
    const std::string& GetLastShopItemReward() const { return _lastShopItemReward; }

    void AddBanniere(BanniereBehaviour* banniere);
    void RemoveBanniere(BanniereBehaviour* banniere);
    void DisplayItemRender(BanniereBehaviour* banniere);
    void StopItemRender(BanniereBehaviour* banniere);

    // The bars: 75 % at 0.16875, 90 % at 0.63, 99 % at 1; 300 points at 0.3, 700 at 0.7, 2,000 at 1.
    static float GetSliderValueByPourcent(float pourcent);
    static float GetSliderValueByPoint(std::int32_t points);
    // "hh:mm:ss" of a time left, two digits each.
    static std::string RemainingText(Zarvex::Dates::TimeSpan remaining);
    // "98.50%".
    static std::string PourcentText(float pourcent);

    void Update() override;
    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Clock* GetClock();
    bool Validate();
    int CurrentStage() const;
    bool RaceRunning() const;
    void DestroyTrack();
    void SetSliderWithPourcent(Engine::Slider* slider, float pourcent);
    void SetSliderWithPoint(Engine::Image* image, std::int32_t points);
    void ShowRetryButtons(bool allRewards, bool endPanel);
    void ShowSpriteOf(Engine::Image* image, const std::vector<std::string>& sprites) const;
    Engine::Routine WaitForClock();
    Engine::Routine Countdown();
    // The arguments are taken by value, so the animation works from the figures of the call even
    // if the stored race result changes afterwards.
    Engine::Routine EndBarAnimation(int previousRewards, float pourcent, std::int32_t points);
    Engine::Routine WaitThenReSetup();

    // Being inline, the static member is defined right here and needs no separate definition in a
    // source file.
    static inline Engine::Ref<DailyRaceController> _instance;

    // Shared ownership lets the list and _currentDailyRace hold the same race, so clearing or
    // refilling the list does not destroy a race that is still current.
    std::vector<std::shared_ptr<DailyRace>> _listDailyRaces;
    std::vector<std::int32_t> _coinReward;
    // Per city (index = city - 2), sprite names.
    std::vector<std::string> _logoTowns;
    // With the city - 2 rule, city 2 reads index 0 and city 5 reads index 3. City 1 would give -1,
    // so the index needs a range check before use.
    std::vector<std::string> _flagTowns;
    std::vector<std::string> _flagTownsIngame;
    std::string _coinSprite;
    Engine::Ref<Engine::Transform> _initSpawnPoint;
    Engine::Ref<Engine::Transform> _dailyParentTransf;
    Engine::Ref<Engine::Button> _dailyRaceButton;
    Engine::Ref<Engine::Button> _shopButton;
    Engine::Ref<Engine::Text> _textRemainingTimeMain;
    Engine::Ref<Engine::Image> _imgFlagDailyRace;
    Engine::Ref<Engine::Image> _imgFlagDailyRaceInGame;
    Engine::Ref<Engine::Text> _textBestScore;
    Engine::Ref<Engine::Text> _textFasterThanWithout;
    Engine::Ref<Engine::Text> _textFasterThanMainWithout;
    std::vector<Engine::Ref<Engine::Text>> _textFasterThanWith;
    std::vector<Engine::Ref<Engine::GameObject>> _goFasterThanWith;
    Engine::Ref<Engine::Slider> _sliderProgress;
    Engine::Ref<Engine::Slider> _sliderBestProgress;
    Engine::Ref<Engine::Image> _imgSliderWith;
    Engine::Ref<Engine::Image> _imgSliderMainWith;
    std::vector<Engine::Ref<Engine::Image>> _imgCheckmark;
    std::vector<Engine::Ref<Engine::Image>> _imgMainCheckmark;
    std::vector<Engine::Ref<Engine::GameObject>> _coinRewardTextGo;
    std::vector<Engine::Ref<Engine::GameObject>> _coinRewardMainTextGo;
    std::vector<Engine::Ref<Engine::Animator>> _previewAnimator;
    Engine::Ref<Engine::GameObject> _skipDayButtonGO;
    Engine::Ref<Engine::GameObject> _replayRewardButtonGO;
    Engine::Ref<Engine::GameObject> _replayCoinButtonGO;
    Engine::Ref<Engine::GameObject> _endGameSkipDayButtonGO;
    Engine::Ref<Engine::GameObject> _endGameReplayRewardButtonGO;
    Engine::Ref<Engine::GameObject> _endGameReplayCoinButtonGO;
    Engine::Ref<UiController> _uiController;
    Engine::Ref<PatternController> _patternController;
    Engine::Ref<PlayerController> _playerController;
    Engine::Ref<BackgroundController> _backgroundController;
    Engine::Ref<GameController> _gameController;
    float _endAnimSpeed = 1.0f;

    std::vector<Engine::Ref<BanniereBehaviour>> _bannieres;
    std::int32_t _currentDailyRaceIndex = 0;
    std::shared_ptr<DailyRace> _currentDailyRace;
    std::int32_t _currentDayIndex = 0;
    Engine::Ref<PatternBehaviour> _currentDailyPatternBehaviour;
    std::vector<std::string> _currentShopItems;
    std::string _lastShopItemReward;
    float _startTimer = 0.0f;
    bool _withPoint = false;
    // Starts true, unlike _valid below: racing is allowed until SetCanRace says otherwise, while
    // the authored data counts as unusable until it is marked valid.
    bool _canRace = true;
    bool _valid = false;
    bool _waitingToReSetup = false;
    bool _clockWaitPending = false;
    // A plain pointer, unlike the Ref members: it does not keep the clock alive, and it is null at
    // the start.
    Clock* _clock = nullptr;
    std::string _remainingText = NotReadyText;
};

}  // namespace Game
