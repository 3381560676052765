/*
 * Runs the daily race from the choice of the day's track to the payout. Init checks the authored
 * lists and leaves a flag that Update turns into a wait for the clock; then the day index picks a
 * race, SpawnDailyRace makes its track and fills the UI, and the countdown starts. Play notes the
 * start time, from which FinishRace works out score, rewards, bars and a save. A paid skip, a day
 * change or a direct change destroys the old track before spawning the next. If the check fails,
 * `_valid` stays false and the race actions return early.
 */
#include "game/daily/DailyRaceController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/services/ServicesManager.h"
#include "game/ab/MyABTestController.h"
#include "game/camera/BackgroundController.h"
#include "game/clock/Clock.h"
#include "game/coins/CoinsController.h"
#include "game/daily/BanniereBehaviour.h"
#include "game/daily/DailyRace.h"
#include "game/flow/GameController.h"
#include "game/ports/IChestRoomCoins.h"
#include "game/ports/IShopItems.h"
#include "game/roster/PlayerController.h"
#include "game/track/PatternBehaviour.h"
#include "game/track/PatternController.h"
#include "game/ui/UiController.h"

namespace Game {

namespace {

// An unset scene reference is skipped here and in SetText, so callers need no checks of their own.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The logo list and both flag lists need at least this many entries, one per city.
constexpr int CityCount = 5;

}  // namespace

// Maps a percentage to the bar so that the reward limits fall on fixed marks: 75 gives 0.225, 90
// gives 0.63 and 99 gives 1. Halfway through a band, 82.5 gives 0.225 + 0.5 * 0.405 = 0.4275. Over
// 99 the result passes 1, as with 99.9, which gives 1.037; EndBarAnimation has to cope with such a
// target.
float DailyRaceController::GetSliderValueByPourcent(float p) {
    if (p <= 75.0f) return p / 100.0f * 0.225f;
    if (p <= 90.0f) return 0.225f + (p - 75.0f) / 15.0f * 0.405f;
    return 0.63f + (p - 90.0f) / 9.0f * 0.37f;
}

// The first 700 points take a thousandth of the bar each, and the other 1300 share the last 0.3:
// 300 gives 0.3, 1350 gives 0.85 and 2000 gives 1.
float DailyRaceController::GetSliderValueByPoint(std::int32_t points) {
    if (points > 700) return 0.7f + static_cast<float>(points - 700) / 1300.0f * 0.3f;
    return static_cast<float>(points) / 1000.0f;
}

std::string DailyRaceController::RemainingText(Zarvex::Dates::TimeSpan remaining) {
    // A negative remainder counts as zero. Whole seconds are then split up, so 5025 reads
    // 01:23:45.
    std::int64_t seconds =
        std::max<std::int64_t>(remaining.Ticks(), 0) / Zarvex::Dates::TimeSpan::TicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    // A whole day left reads 24:00:00, not 00:00:00.
    if (seconds >= 86'400) return "24:00:00";
    return text;
}

std::string DailyRaceController::PourcentText(float pourcent) {
    char text[32];
    // The rounding is for display only: 98.996 reads 99.00% although its tier is still 2.
    std::snprintf(text, sizeof(text), "%.2f%%", static_cast<double>(pourcent));
    return text;
}

Clock* DailyRaceController::GetClock() {
    // A clock that was found is kept; otherwise each call asks the registry again, which
    // WaitForClock relies on while it polls.
    if (!_clock)
        if (auto* registry = Zarvex::Services::ServicesManager::Instance())
            _clock = registry->GetService<Clock>(true);
    return _clock;
}

int DailyRaceController::CurrentStage() const {
    // Without a game controller the stage reads 0, which keeps the daily button off in
    // WaitForClock.
    return _gameController ? _gameController->GetCurrentStage() : 0;
}

bool DailyRaceController::RaceRunning() const {
    return _gameController && _gameController->IsInGame();
}

// Finds the first problem, logs it and returns false; each later check runs only while no problem
// is known. Other methods rely on what is checked here, such as taking the front of the race list.
bool DailyRaceController::Validate() {
    std::string problem;
    if (_listDailyRaces.empty()) problem = "the race list is empty";
    for (size_t i = 0; problem.empty() && i < _listDailyRaces.size(); ++i) {
        // The null test has to come before Problem(), which is called on the race itself.
        if (!_listDailyRaces[i]) {
            problem = "race " + std::to_string(i) + " is missing";
        } else if (std::string why = _listDailyRaces[i]->Problem(); !why.empty()) {
            problem = "race " + std::to_string(i) + " (id " + _listDailyRaces[i]->Id + "): " + why;
        }
    }
    if (problem.empty() && _coinReward.size() < 3)
        problem = "_coinReward holds " + std::to_string(_coinReward.size()) + " amounts, not 3";
    if (problem.empty() && (_logoTowns.size() < CityCount || _flagTowns.size() < CityCount ||
                            _flagTownsIngame.size() < CityCount))
        problem = "the city sprite lists need one entry per city";
    if (!problem.empty()) {
        Engine::Debug::LogError("[DailyRaceController] The daily race is off: " + problem + ".");
        return false;
    }
    return true;
}

// Prepares the controller and must run before the race actions, since it sets the instance, the
// test variant and `_valid`. No track is made yet; that waits for the clock.
void DailyRaceController::Init() {
    _instance = this;
    if (auto* ab = MyABTestController::Instance()) _withPoint = ab->WithPoint();
    // The point variant lowers four of the nine chest amounts, using 40 and 20 where the other
    // variant uses 50 and 25.
    const std::int32_t a = _withPoint ? 40 : 50;
    const std::int32_t b = _withPoint ? 20 : 25;
    if (auto* chest = Ports::IChestRoomCoins::Instance())
        chest->SetCoinAmounts({250, a, a, b, b, 15, 15, 10, 10});
    // Stays off until WaitForClock has a race ready and the stage allows it.
    if (_dailyRaceButton) _dailyRaceButton->SetInteractable(false);
    if (_uiController) _uiController->ActiveByABTest(_withPoint);
    // Collects banners that exist already. Those that also register in their own Start are not
    // listed twice, as AddBanniere drops repeats.
    for (auto* banniere : Engine::FindObjectsOfType<BanniereBehaviour>(true)) AddBanniere(banniere);
    _valid = Validate();
    if (!_valid) {
        // A default race stands in when the setup is invalid, so that code reading the current
        // race still finds an object.
        if (!_currentDailyRace) _currentDailyRace = std::make_shared<DailyRace>();
        _canRace = false;
        return;
    }
    // Clears the races in memory only; nothing is written to the store here.
    if (CurrentStage() == 0)
        for (auto& race : _listDailyRaces) race->Reset();
    // The scene may still be loading: the wait starts with the first frame.
    _currentDailyRace = _listDailyRaces.front();
    SetText(_textRemainingTimeMain, NotReadyText);
    _clockWaitPending = true;
}

void DailyRaceController::Update() {
    if (!_clockWaitPending) return;
    // Cleared before the routine starts, so each Init leads to a single wait.
    _clockWaitPending = false;
    StartRoutine(WaitForClock());
}

// Polls once per frame until the clock service exists and is initialised, then spawns the race of
// the day and starts the countdown. Until then the first race in the list serves as the current
// one and the daily button stays off.
Engine::Routine DailyRaceController::WaitForClock() {
    SetText(_textRemainingTimeMain, NotReadyText);
    _currentDailyRace = _listDailyRaces.front();
    for (;;) {
        GetClock();
        // Both halves are needed: the static flag tells that a clock is ready, and the pointer is
        // used right after the loop.
        if (Clock::isInit && _clock) break;
        if (_dailyRaceButton) _dailyRaceButton->SetInteractable(false);
        co_await Engine::WaitForNextFrame{};
    }
    if (_shopButton) _shopButton->SetInteractable(true);
    _currentDayIndex = _clock->GetDayIndex();
    SpawnDailyRace(_currentDayIndex);
    StartRoutine(Countdown());
    // The daily race opens at stage 4.
    if (_dailyRaceButton) _dailyRaceButton->SetInteractable(CurrentStage() > 3);
}

// Makes the race of day `index` current: picks it from the rotation, loads or resets its state,
// replaces the track and refreshes the UI. It does not touch `_currentDayIndex`, so callers that
// move to another day change that themselves.
void DailyRaceController::SpawnDailyRace(std::int32_t index) {
    if (_listDailyRaces.empty()) return;
    const auto count = static_cast<std::int32_t>(_listDailyRaces.size());
    // The second modulo keeps negative indices in range: with five races, 7 picks race 2 and -1
    // picks race 4.
    _currentDailyRaceIndex = ((index % count) + count) % count;
    _currentDailyRace = _listDailyRaces[_currentDailyRaceIndex];
    // Gets the full index, not the wrapped one, so the same race one rotation later counts as a
    // new day and is reset.
    _currentDailyRace->Init(index);
    DestroyTrack();
    if (_currentDailyRace->Pattern) {
        Engine::GameObject* go = Engine::Instantiate(*_currentDailyRace->Pattern, _dailyParentTransf.Get());
        if (go) {
            if (_initSpawnPoint) go->transform()->SetPosition(_initSpawnPoint->position());
            go->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            _currentDailyPatternBehaviour = go->GetComponent<PatternBehaviour>();
            const float z = _initSpawnPoint ? _initSpawnPoint->position().z : 0.0f;
            // Set last, so this decides the place: x and y are zero relative to the parent, and
            // only the spawn point's z is used.
            go->transform()->SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f) * z);
            // A track without this component has no end point to race to, so its object is removed
            // and the race stays current without a track.
            if (!_currentDailyPatternBehaviour) {
                Engine::Debug::LogError("[DailyRaceController] The track of race " + _currentDailyRace->Id +
                                        " has no PatternBehaviour.");
                Engine::Object::Destroy(go);
            }
        }
    }
    // Called even when there is no track, so that the player does not hold on to the one destroyed
    // above.
    if (_playerController) _playerController->SetDailyPattern(_currentDailyPatternBehaviour.Get());
    SetupUIDailyRace();
}

void DailyRaceController::DestroyTrack() {
    if (_currentDailyPatternBehaviour) Engine::Object::Destroy(_currentDailyPatternBehaviour->gameObject());
    // Cleared by hand because a destroyed object can remain until the frame's end; checks made
    // later in the same frame must already see no track.
    _currentDailyPatternBehaviour = nullptr;
}

void DailyRaceController::ShowSpriteOf(Engine::Image* image, const std::vector<std::string>& sprites) const {
    if (!image || !_currentDailyRace) return;
    // The sprite lists start at the city with the value 2, so 2 maps to entry 0 and 6 to entry 4.
    // GetCurrentLogo uses the same offset. A city outside the list leaves the image unchanged.
    const int city = static_cast<int>(_currentDailyRace->TownType) - 2;
    if (city < 0 || city >= static_cast<int>(sprites.size())) return;
    Engine::Sprite sprite;
    sprite.name = sprites[city];
    image->sprite = sprite;
}

// Fills the menu and race UI from the current race, which SpawnDailyRace has just set; calling it
// without one would dereference null.
void DailyRaceController::SetupUIDailyRace() {
    // Coin labels start hidden; DisplayItemRender shows those of the coin slots when a banner asks
    // for its previews.
    for (auto& label : _coinRewardTextGo) Show(label, false);
    for (auto& label : _coinRewardMainTextGo) Show(label, false);
    DailyRace& race = *_currentDailyRace;
    _currentShopItems = race.ShopItems;
    ShowSpriteOf(_imgFlagDailyRace.Get(), _flagTowns);
    ShowSpriteOf(_imgFlagDailyRaceInGame.Get(), _flagTownsIngame);
    // Each test variant has its own bars: filled images for points, sliders for percentages.
    if (_withPoint) {
        SetSliderWithPoint(_imgSliderWith.Get(), race.PlayerPoint);
        SetSliderWithPoint(_imgSliderMainWith.Get(), race.PlayerPoint);
    } else {
        SetSliderWithPourcent(_sliderProgress.Get(), race.PlayerBestScore);
        SetSliderWithPourcent(_sliderBestProgress.Get(), race.PlayerBestScore);
    }
    SetCheckMarkWithIndex(race.NbRewardGet);
    SetText(_textFasterThanMainWithout, PourcentText(race.PlayerBestScore));
    _canRace = race.CanPlay;
    // The new race may be in another city, so each banner that still exists fetches its logo
    // again.
    for (auto& banniere : _bannieres)
        if (banniere) banniere->SetLogo();
}

void DailyRaceController::SetSliderWithPourcent(Engine::Slider* slider, float pourcent) {
    if (slider) slider->SetValue(GetSliderValueByPourcent(pourcent));
}

void DailyRaceController::SetSliderWithPoint(Engine::Image* image, std::int32_t points) {
    if (image) image->SetFillAmount(GetSliderValueByPoint(points));
}

// Ticks the first `count` marks and clears the rest, on both sets. The lists may hold fewer than
// three marks or empty entries.
void DailyRaceController::SetCheckMarkWithIndex(int count) {
    for (int i = 0; i < 3; ++i) {
        if (i < static_cast<int>(_imgCheckmark.size()) && _imgCheckmark[i])
            _imgCheckmark[i]->SetEnabled(i < count);
        if (i < static_cast<int>(_imgMainCheckmark.size()) && _imgMainCheckmark[i])
            _imgMainCheckmark[i]->SetEnabled(i < count);
    }
}

// Scores the run since Play, shows the result, pays newly reached rewards, saves and sets the
// retry buttons. `r0` is the reward count before this finish and `e` the count it reaches; the
// slots from `r0` up to `e` are the new ones.
void DailyRaceController::FinishRace() {
    if (!_valid || !_currentDailyRace) return;
    DailyRace& race = *_currentDailyRace;
    // Has to come first, since it also updates the best score that the texts and bars below show.
    const float p = race.GetPourcentWithTime(Engine::Time::time() - _startTimer);
    Engine::Debug::Log("pourcent : " + std::to_string(p));
    const int r0 = race.NbRewardGet;
    int e = 0;
    if (_withPoint) {
        const int tier = DailyRace::TierOf(p);
        // Called for its effect on PlayerPoint, which the bar and the reward count below read.
        race.GetPointByPourcent(p);
        for (int i = 0; i < 4; ++i) {
            // Only the panel of the reached tier stays visible.
            if (i < static_cast<int>(_goFasterThanWith.size())) Show(_goFasterThanWith[i], i == tier);
        }
        if (tier < static_cast<int>(_textFasterThanWith.size()))
            SetText(_textFasterThanWith[tier], PourcentText(p));
        SetSliderWithPoint(_imgSliderMainWith.Get(), race.PlayerPoint);
        // Points add up over the day's tries: two tier 1 finishes make 600 and one reward, a third
        // makes 900 and two.
        e = DailyRace::GetNbRewardByPoint(race.PlayerPoint);
    } else {
        SetText(_textBestScore, PourcentText(p));
        SetText(_textFasterThanWithout, PourcentText(race.PlayerBestScore));
        SetText(_textFasterThanMainWithout, PourcentText(race.PlayerBestScore));
        SetSliderWithPourcent(_sliderBestProgress.Get(), race.PlayerBestScore);
        // Here this finish alone counts, not the best score, so `e` can be lower than `r0`.
        e = DailyRace::GetNbRewardByPourcent(p);
    }
    // After a weaker finish, such as 80 % with two rewards already held, `e` is 1 and `r0` is 2.
    // The block is skipped and the race keeps its two rewards.
    if (r0 < e) {
        // One finish can reach several slots: from none, 92 % handles slots 0 and 1 in turn.
        for (int i = r0; i < e; ++i) {
            // Only an item already owned pays coins: an owned item in another slot does not
            // take this slot's item away.
            const bool owned = race.IsRewardUnlocked(i);
            if (owned) {
                if (auto* wallet = CoinsController::Instance())
                    wallet->AddCoins(i < static_cast<int>(_coinReward.size()) ? _coinReward[i] : 0);
            } else if (auto* shop = Ports::IShopItems::Instance();
                       shop && i < static_cast<int>(race.ShopItems.size()) &&
                       shop->UnlockItem(race.ShopItems[i], true)) {
                // Remembered only if the shop reports the unlock as done; with several new items
                // the last one stays.
                _lastShopItemReward = race.ShopItems[i];
            }
        }
        race.SetNbReward(e);
    }
    if (r0 == e) {
        SetCheckMarkWithIndex(r0);
        if (_withPoint) SetSliderWithPoint(_imgSliderWith.Get(), race.PlayerPoint);
    } else {
        // The old reward count is passed along because the race already holds the new one, and the
        // animation needs to know which marks are new.
        StartRoutine(EndBarAnimation(r0, p, race.PlayerPoint));
    }
    // Saved at once rather than after the animation, so the rewards are kept if the app closes
    // while the bar is still moving.
    race.QuickSave();
    // More than two means all three rewards, after which another try has nothing left to win.
    ShowRetryButtons(race.NbRewardGet > 2, true);
}

// With all rewards won, the skip-day buttons replace the retry buttons. Otherwise the retry
// buttons return only for the end panel; with `endPanel` false nothing changes.
void DailyRaceController::ShowRetryButtons(bool allRewards, bool endPanel) {
    if (allRewards) {
        Show(_skipDayButtonGO, true);
        Show(_endGameSkipDayButtonGO, true);
        for (auto* go : {&_replayRewardButtonGO, &_replayCoinButtonGO, &_endGameReplayRewardButtonGO,
                         &_endGameReplayCoinButtonGO})
            Show(*go, false);
    } else if (endPanel) {
        Show(_endGameSkipDayButtonGO, false);
        for (auto* go : {&_replayRewardButtonGO, &_replayCoinButtonGO, &_endGameReplayRewardButtonGO,
                         &_endGameReplayCoinButtonGO})
            Show(*go, true);
    }
}

// Moves the progress bar to its new value after the finish and reveals each newly reached reward
// as the bar passes its mark. The arguments are copies, so they stay valid while the routine is
// suspended.
Engine::Routine DailyRaceController::EndBarAnimation(int r0, float p, std::int32_t points) {
    // FinishRace has already raised the best score, so in the percentage variant only a finish
    // that sets or equals the best moves the bar.
    if (!_withPoint && _currentDailyRace && p < _currentDailyRace->PlayerBestScore) {
        co_await Engine::WaitForNextFrame{};
        co_return;
    }
    // A step added once per frame in the loop below, not a rate per second.
    const float speed = _endAnimSpeed * Engine::Time::fixedDeltaTime();
    // Stopped here so that AnimUnlockDailyReward can start them again one at a time.
    for (auto& animator : _previewAnimator)
        if (animator) animator->SetEnabled(false);
    // The three waits add up to 2.15 seconds of real time, so a slowed or paused game clock does
    // not stretch them.
    co_await Engine::WaitForSecondsRealtime{1.0f};
    co_await Engine::WaitForSecondsRealtime{1.0f};
    co_await Engine::WaitForSecondsRealtime{0.15f};
    const float target = _withPoint ? GetSliderValueByPoint(points) : GetSliderValueByPourcent(p);
    const float first = _withPoint ? 0.3f : 0.16875f;
    // The same marks as in the slider mappings: 0.7 stands for 700 points and 0.63 for 90 %.
    const float second = _withPoint ? 0.7f : 0.63f;
    // A bar that is not set reads as full, so the loop below makes at most one pass instead of
    // waiting for progress that cannot come.
    auto value = [this]() -> float {
        if (_withPoint) return _imgSliderWith ? _imgSliderWith->fillAmount : 1.0f;
        return _sliderProgress ? _sliderProgress->value() : 1.0f;
    };
    auto set = [this](float v) {
        if (_withPoint) {
            if (_imgSliderWith) _imgSliderWith->SetFillAmount(v);
        } else if (_sliderProgress) {
            _sliderProgress->SetValue(v);
        }
    };
    int passed = 0;
    // Marks of rewards held before the race pass quietly: with `r0` at 1, the first mark does
    // nothing and the second reveals index 1.
    auto reach = [&](int k) {
        passed = k;
        if (k > r0) AnimUnlockDailyReward(k - 1);
    };
    while (value() < target) {
        const float before = value();
        set(before + speed);
        // Read back instead of reusing the sum, because the bar may clamp what it is given.
        const float now = value();
        // Separate tests in rising order, not else branches, so one large step can pass several
        // marks in the same frame.
        if (passed == 0 && now >= first) reach(1);
        if (passed == 1 && now >= second) reach(2);
        if (passed == 2 && now >= 1.0f) reach(3);
        // A bar that does not move (clamped, or gone) ends the animation.
        if (now <= before) break;
        co_await Engine::WaitForNextFrame{};
    }
    set(target);
    // The final ticks come from the race's state, so they are right even when the loop ended
    // before every mark was passed.
    if (_currentDailyRace) SetCheckMarkWithIndex(_currentDailyRace->NbRewardGet);
}

// Ticks the reward's mark and restarts its preview animator, which EndBarAnimation switched off.
// The two lists are checked separately, as either may be too short or have an empty entry.
void DailyRaceController::AnimUnlockDailyReward(int index) {
    if (index >= 0 && index < static_cast<int>(_imgCheckmark.size()) && _imgCheckmark[index])
        _imgCheckmark[index]->SetEnabled(true);
    if (index >= 0 && index < static_cast<int>(_previewAnimator.size()) && _previewAnimator[index]) {
        _previewAnimator[index]->SetEnabled(true);
        _previewAnimator[index]->Rebind();
    }
}

// Runs without end, once per second of real time. It refreshes the remaining time on the menu text
// and the banners, and calls ReSetup when the clock's day index changes.
Engine::Routine DailyRaceController::Countdown() {
    int lastDay = _clock ? _clock->GetDayIndex() : 0;
    for (;;) {
        if (Clock::isInit && _clock) {
            _remainingText = RemainingText(_clock->GetRemainingDayTime());
            // Hidden texts are skipped; a banner is judged by its Parent object rather than by the
            // text itself.
            if (_textRemainingTimeMain && _textRemainingTimeMain->gameObject()->activeInHierarchy())
                _textRemainingTimeMain->SetText(_remainingText);
            for (auto& banniere : _bannieres)
                if (banniere && banniere->Parent && banniere->Parent->activeInHierarchy() &&
                    banniere->RemainingText)
                    banniere->RemainingText->SetText(_remainingText);
            // A day change while the app runs moves on to the next race (a skip leaves the index as it is).
            const int day = _clock->GetDayIndex();
            if (day != lastDay) {
                // Updated before ReSetup, so a change that has to wait for a running race is
                // reported once and not at each tick.
                lastDay = day;
                ReSetup();
            }
        } else {
            // While the clock is not ready, the banners keep showing the last text that was
            // computed.
            for (auto& banniere : _bannieres)
                if (banniere && banniere->RemainingText) banniere->RemainingText->SetText(_remainingText);
        }
        co_await Engine::WaitForSecondsRealtime{1.0f};
    }
}

// Toggles daily mode: entering sets the city background and the track's end position, leaving
// restores background 0. Callers that only want one direction must check the mode first, as the
// banner click and ReSetup do.
void DailyRaceController::ClickOnDailyRaces() {
    if (!_valid) return;
    const bool daily = _gameController && _gameController->IsDailyModeActive();
    if (daily) {
        if (_backgroundController) StartRoutine(_backgroundController->ChangeOnBackGroundIndex(0));
        Show(_skipDayButtonGO, false);
    } else {
        // With all three rewards won, skipping the day is offered instead of another try.
        if (_currentDailyRace && _currentDailyRace->NbRewardGet > 2) {
            Show(_skipDayButtonGO, true);
            Show(_replayRewardButtonGO, false);
            Show(_replayCoinButtonGO, false);
        }
        if (_backgroundController)
            StartRoutine(_backgroundController->ChangeOnBackGroundIndex(_currentDailyRaceIndex + 1));
        if (_currentDailyPatternBehaviour && _patternController)
            _patternController->SetEndGameZPosition(_currentDailyPatternBehaviour->GetEndPointPosition());
    }
    if (_gameController) _gameController->SetDailyMode(!daily);
    if (_currentDailyRace)
        SetSliderWithPourcent(_sliderBestProgress.Get(), _currentDailyRace->PlayerBestScore);
}

// Buys the next day's race. Nothing changes before the payment succeeds, so a refused purchase
// leaves race, track and clock as they were.
void DailyRaceController::SkipDay(bool endgame) {
    if (!_valid) return;
    auto* wallet = CoinsController::Instance();
    if (!wallet || !wallet->BuyCoins(SkipDayPrice, "skip daily")) return;
    // Saves the old race while it is still current; SpawnDailyRace replaces it below.
    if (_currentDailyRace) _currentDailyRace->QuickSave();
    DestroyTrack();
    ++_currentDayIndex;
    SpawnDailyRace(_currentDayIndex);
    // From the end panel the player stays in daily mode, so background, start button and end
    // position are updated one by one. From the menu, ClickOnDailyRaces does the switch.
    if (endgame) {
        if (_backgroundController) _backgroundController->SkipBackground();
        if (_uiController) _uiController->SetButtonDailyGo(true);
        if (_currentDailyPatternBehaviour && _patternController)
            _patternController->SetEndGameZPosition(_currentDailyPatternBehaviour->GetEndPointPosition());
    } else {
        ClickOnDailyRaces();
    }
    // Comes after ClickOnDailyRaces, which may have shown this button again.
    Show(_skipDayButtonGO, false);
    if (auto* clock = GetClock()) clock->SkipDay();
}

// Moves on to the next race when the day changes. During a daily race the change is put off, so
// the track is not removed under the player.
void DailyRaceController::ReSetup() {
    if (!_valid) return;
    const bool daily = _gameController && _gameController->IsDailyModeActive();
    if (daily && RaceRunning()) {
        // The flag allows one waiting routine at a time; a second would advance the day twice.
        if (!_waitingToReSetup) {
            _waitingToReSetup = true;
            StartRoutine(WaitThenReSetup());
        }
        return;
    }
    if (_currentDailyRace) _currentDailyRace->QuickSave();
    // Daily mode is on here, so the toggle leaves it while the old track still exists.
    if (daily) ClickOnDailyRaces();
    DestroyTrack();
    // Counts on from its own index instead of taking the clock's, so a day skipped by payment
    // stays skipped.
    ++_currentDayIndex;
    SpawnDailyRace(_currentDayIndex);
}

// Checks every 0.15 seconds of real time until the race is over and the daily button is visible
// again, then gives the menu a short pause before changing the race.
Engine::Routine DailyRaceController::WaitThenReSetup() {
    while (RaceRunning() || (_dailyRaceButton && !_dailyRaceButton->gameObject()->activeInHierarchy()))
        co_await Engine::WaitForSecondsRealtime{0.15f};
    co_await Engine::WaitForSeconds{0.35f};
    // Cleared before the call, so that ReSetup can wait again if another race began during the
    // pause.
    _waitingToReSetup = false;
    ReSetup();
}

void DailyRaceController::ReturnToMenu() {
    // The shop of this build opens no view on an item; the item stays owned and selectable there.
    _lastShopItemReward.clear();
}

void DailyRaceController::Play() {
    // FinishRace subtracts this from the current time, so it must be set at each start; otherwise
    // the result would include the time since an earlier one.
    _startTimer = Engine::Time::time();
}

// Switches straight to the race of day `index`, leaving daily mode first. `_currentDayIndex` stays
// as it is, so the next day change counts on from the earlier day.
void DailyRaceController::ChangeInRunTimeNewDailyRace(std::int32_t index) {
    if (!_valid) return;
    if (_gameController && _gameController->IsDailyModeActive()) ClickOnDailyRaces();
    DestroyTrack();
    SpawnDailyRace(index);
}

void DailyRaceController::CheckSave() {
    if (_currentDailyRace) _currentDailyRace->CheckSave();
}

// Keeps the controller's flag and the race's own in step. The race's copy is the one that gets
// stored, at its next save.
void DailyRaceController::SetCanRace(bool canRace) {
    _canRace = canRace;
    if (_currentDailyRace) _currentDailyRace->SetCanPlay(canRace);
}

std::string DailyRaceController::GetShopitemByIndex(int index) const {
    // An index outside the list gives an empty string.
    return index >= 0 && index < static_cast<int>(_currentShopItems.size()) ? _currentShopItems[index]
                                                                            : std::string();
}

std::string DailyRaceController::GetCurrentLogo() const {
    // SetLogo takes an empty result as "no logo" and clears the banner's picture.
    if (!_currentDailyRace) return {};
    const int city = static_cast<int>(_currentDailyRace->TownType) - 2;
    if (city < 0 || city >= static_cast<int>(_logoTowns.size())) return {};
    return _logoTowns[city];
}

void DailyRaceController::AddBanniere(BanniereBehaviour* banniere) {
    if (!banniere) return;
    // Banners arrive both from Init's search and from their own Start, so a known one is skipped.
    for (const auto& known : _bannieres)
        if (known.Get() == banniere) return;
    _bannieres.emplace_back(banniere);
}

void DailyRaceController::RemoveBanniere(BanniereBehaviour* banniere) {
    std::erase_if(_bannieres, [banniere](const Engine::Ref<BanniereBehaviour>& known) {
        // Also drops entries whose banner no longer exists, so the list does not collect dead
        // references.
        return !known || known.Get() == banniere;
    });
}

// Fills a banner's reward slots from the current race: leading slots up to NbCoinsReward show
// coins, the rest show item pictures. With NbCoinsReward at 1, slot 0 is a coin and slots 1 and 2
// are pictures. Without a race or a shop the banner stays as it is.
void DailyRaceController::DisplayItemRender(BanniereBehaviour* banniere) {
    if (!banniere || !_currentDailyRace) return;
    auto* shop = Ports::IShopItems::Instance();
    if (!shop) return;
    const DailyRace& race = *_currentDailyRace;
    const auto items = shop->Items();
    // The item's picture stands in its slot; the coin slots show the coin sprite.
    for (int i = std::max(race.NbCoinsReward, 0); i < static_cast<int>(race.ShopItems.size()); ++i) {
        // A banner may have fewer preview slots than the race has items.
        if (i >= static_cast<int>(banniere->PreviewRefs.size())) break;
        PreviewRef& slot = banniere->PreviewRefs[i];
        for (const auto& item : items)
            if (item.id == race.ShopItems[i] && slot.Image) slot.Image->sprite = item.previewImage;
        if (slot.RawImage) slot.RawImage->SetEnabled(false);
    }
    for (int i = 0; i < race.NbCoinsReward && i < 3; ++i) {
        banniere->SetCoinImage(i, _coinSprite);
        // A slot's two labels are shown together or not at all, so both lists must reach the
        // index.
        if (i < static_cast<int>(_coinRewardTextGo.size()) &&
            i < static_cast<int>(_coinRewardMainTextGo.size())) {
            Show(_coinRewardTextGo[i], true);
            Show(_coinRewardMainTextGo[i], true);
        }
    }
}

void DailyRaceController::StopItemRender(BanniereBehaviour* banniere) {
    // Pictures only: there is no live render to stop.
    (void)banniere;
}

void DailyRaceController::OnDestroy() {
    // Only the current instance clears the pointer; a newer controller that has already taken over
    // in Init stays reachable.
    if (_instance == this) _instance = nullptr;
}

void DailyRaceController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<DailyRaceController>()) return;
    using D = DailyRaceController;
    // Flags shared by the fields below, which are non-public in C++ but still take part in
    // serialization.
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<D>("DailyRaceController")
        .Component()
        .Field("_listDailyRaces", &D::_listDailyRaces, Private)
        .Field("_coinReward", &D::_coinReward, Private)
        .Field("_logoTowns", &D::_logoTowns, Private)
        .Field("_flagTowns", &D::_flagTowns, Private)
        .Field("_flagTownsIngame", &D::_flagTownsIngame, Private)
        .Field("_coinSprite", &D::_coinSprite, Private)
        .Field("_initSpawnPoint", &D::_initSpawnPoint, Private)
        .Field("_dailyParentTransf", &D::_dailyParentTransf, Private)
        .Field("_dailyRaceButton", &D::_dailyRaceButton, Private)
        .Field("_shopButton", &D::_shopButton, Private)
        .Field("_textRemainingTimeMain", &D::_textRemainingTimeMain, Private)
        .Field("_imgFlagDailyRace", &D::_imgFlagDailyRace, Private)
        .Field("_imgFlagDailyRaceInGame", &D::_imgFlagDailyRaceInGame, Private)
        .Field("_textBestScore", &D::_textBestScore, Private)
        .Field("_textFasterThanWithout", &D::_textFasterThanWithout, Private)
        .Field("_textFasterThanMainWithout", &D::_textFasterThanMainWithout, Private)
        .Field("_textFasterThanWith", &D::_textFasterThanWith, Private)
        .Field("_goFasterThanWith", &D::_goFasterThanWith, Private)
        .Field("_sliderProgress", &D::_sliderProgress, Private)
        .Field("_sliderBestProgress", &D::_sliderBestProgress, Private)
        .Field("_imgSliderWith", &D::_imgSliderWith, Private)
        .Field("_imgSliderMainWith", &D::_imgSliderMainWith, Private)
        .Field("_imgCheckmark", &D::_imgCheckmark, Private)
        .Field("_imgMainCheckmark", &D::_imgMainCheckmark, Private)
        .Field("_coinRewardTextGo", &D::_coinRewardTextGo, Private)
        .Field("_coinRewardMainTextGo", &D::_coinRewardMainTextGo, Private)
        .Field("_previewAnimator", &D::_previewAnimator, Private)
        .Field("_skipDayButtonGO", &D::_skipDayButtonGO, Private)
        .Field("_replayRewardButtonGO", &D::_replayRewardButtonGO, Private)
        .Field("_replayCoinButtonGO", &D::_replayCoinButtonGO, Private)
        .Field("_endGameSkipDayButtonGO", &D::_endGameSkipDayButtonGO, Private)
        .Field("_endGameReplayRewardButtonGO", &D::_endGameReplayRewardButtonGO, Private)
        .Field("_endGameReplayCoinButtonGO", &D::_endGameReplayCoinButtonGO, Private)
        .Field("_uiController", &D::_uiController, Private)
        .Field("_patternController", &D::_patternController, Private)
        .Field("_playerController", &D::_playerController, Private)
        .Field("_backgroundController", &D::_backgroundController, Private)
        .Field("_gameController", &D::_gameController, Private)
        .Field("_endAnimSpeed", &D::_endAnimSpeed, Private)
        .Method("Init", &D::Init)
        .Method("FinishRace", &D::FinishRace)
        .Method("ClickOnDailyRaces", &D::ClickOnDailyRaces)
        .Method("SkipDayFromMenu", &D::SkipDayFromMenu)
        .Method("SkipDayFromEndGame", &D::SkipDayFromEndGame)
        .Method("ReSetup", &D::ReSetup)
        .Method("ReturnToMenu", &D::ReturnToMenu)
        .Method("switchABTest", &D::switchABTest)
        .Method("CheckSave", &D::CheckSave)
        .AddableComponent();
}

}  // namespace Game
