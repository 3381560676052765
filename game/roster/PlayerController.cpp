/*
 * Keeps one list of runners, the player first, then the race group, then the chasers, and runs a
 * race over it. Init builds the list and places the runners, Play starts them, the two update
 * calls step them and refresh the ranking, and PassFinishLine ends the race. Reset prepares the
 * next race with the same list. Indices into that list carry meaning throughout, so ranking sorts
 * a copy. Stages below 2 run the player alone and skip placing, naming and dressing opponents.
 */
#include "game/roster/PlayerController.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/extensions/ListExtension.h"
#include "game/ab/MyABTestController.h"
#include "game/common/PlaceText.h"
#include "game/flow/GameController.h"
#include "game/names/NameController.h"
#include "game/ports/IShopItems.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/track/PatternBehaviour.h"
#include "game/track/PatternController.h"

namespace Game {

namespace {
using Item = Ports::IShopItems::Item;

// Keeps the shop's order, so front() of a result is the category's first item, which serves as the
// default look below.
std::vector<Item> OfCategory(const std::vector<Item>& items, const std::string& category) {
    std::vector<Item> out;
    for (const Item& item : items)
        if (item.categoryName == category) out.push_back(item);
    return out;
}
}  // namespace

// Falls back to the global controller when no reference is set. Without either the stage is 0,
// which takes the same branches as stage 1: no opponents.
int PlayerController::CurrentStage() const {
    GameController* game = _gameController ? _gameController.Get() : GameController::Instance();
    return game ? game->GetCurrentStage() : 0;
}

PlayerBehaviour* PlayerController::Player() const {
    return _allPlayers.empty() ? nullptr : _allPlayers.front().Get();
}

// Replaces the chase points with those of patterns 0 and 1. A null pattern is skipped and not made
// up for by a later one, so the list may come out short; PlaceOf then reports the missing places.
void PlayerController::BuildChaseSpawns(const Patterns& patterns) {
    _chaseSpawns.clear();
    for (int i = 0; i < 2 && i < static_cast<int>(patterns.size()); ++i)
        if (patterns[i])
            for (const auto& spawn : patterns[i]->GetPlayerSpawnTransform()) _chaseSpawns.push_back(spawn);
}

// Shuffles copies, so the authored spawn lists keep their order. Start-line point 0 is left out
// because it belongs to the player; the test for an empty list keeps begin() + 1 from running past
// the end.
void PlayerController::ShufflePlaces() {
    _racePlaces.assign(_raceSpawns.begin() + (_raceSpawns.empty() ? 0 : 1), _raceSpawns.end());
    Zarvex::Extensions::ListExtension::Shuffle(_racePlaces, &Rng());
    _chasePlaces = _chaseSpawns;
    Zarvex::Extensions::ListExtension::Shuffle(_chasePlaces, &Rng());
}

// Maps a roster index to a shuffled place. With _nbPlayer = 5, runners 1 to 4 take race places 0
// to 3 and runner 5 takes chase place 0. Callers start at 1, since index 0 would give place -1.
Engine::Transform* PlayerController::PlaceOf(int i) const {
    const auto& list = i < _nbPlayer ? _racePlaces : _chasePlaces;
    const int index = i < _nbPlayer ? i - 1 : i - _nbPlayer;
    if (index < static_cast<int>(list.size()) && list[index]) return list[index].Get();
    Engine::Debug::LogError("[PlayerController] No " + std::string(i < _nbPlayer ? "start-line" : "chase") +
                            " place for runner " + std::to_string(i) + ": it stays where it is.");
    return nullptr;
}

void PlayerController::Init(const Patterns& patternSpawneds) {
    _chaseMode = true;
    if (_nameController) _nameController->Init();
    const bool newSensibility = [] {
        MyABTestController* ab = MyABTestController::Instance();
        return ab && ab->NewSensibility();
    }();
    _patternSpawneds = patternSpawneds;
    _nbPlayer = static_cast<std::int32_t>(_playerBehaviours.size());
    _nbChasePlayer = static_cast<std::int32_t>(_playerBehavioursChase.size());
    _nbAllPlayer = _nbPlayer;
    // Assigned afresh rather than appended to, so a repeated Init does not list a runner twice.
    // The race group has to come before the chasers, because PlaceOf tells them apart by index.
    _allPlayers = _playerBehaviours;
    if (_chasedEnemiesGo) _chasedEnemiesGo->SetActive(_chaseMode);
    if (PlayerBehaviour* player = Player()) player->SetABControl(!newSensibility);
    const int stage = CurrentStage();
    // Emptied before the chase points are built, so the first stage collects none from its
    // patterns.
    if (stage <= 1) _patternSpawneds.clear();
    if (_chaseMode) {
        _nbAllPlayer = _nbPlayer + _nbChasePlayer;
        if (!_patternSpawneds.empty()) BuildChaseSpawns(_patternSpawneds);
        _allPlayers.insert(_allPlayers.end(), _playerBehavioursChase.begin(), _playerBehavioursChase.end());
    }
    ShufflePlaces();
    PlayerBehaviour* player = Player();
    if (!player) {
        Engine::Debug::LogError("[PlayerController] No player runner: the roster is empty.");
        return;
    }
    // The player gets start-line point 0, or stays where it is when that point is missing.
    player->Init(
        _raceSpawns.empty() || !_raceSpawns[0] ? player->transform()->position() : _raceSpawns[0]->position(),
        false);
    if (stage >= 2) {
        for (int i = 1; i < _nbAllPlayer; ++i) {
            PlayerBehaviour* runner = _allPlayers[i].Get();
            if (!runner) continue;
            Engine::Transform* place = PlaceOf(i);
            runner->Init(place ? place->position() : runner->transform()->position(), true);
        }
        // Ranks come from the runners' z, so this has to follow the placing above. SetIAName also
        // dresses the opponents.
        CheckPositions();
        SetIAName();
    } else {
        if (_raceEnemiesGo) _raceEnemiesGo->SetActive(false);
        if (_chasedEnemiesGo) _chasedEnemiesGo->SetActive(false);
        // With both groups hidden the opponents still get an Init, at the origin, so their cached
        // components and start values are ready when a later Reset brings them in.
        for (int i = 1; i < _nbAllPlayer; ++i)
            if (PlayerBehaviour* runner = _allPlayers[i].Get()) runner->Init(glm::vec3(0.0f), true);
        CheckPositions();
    }
}

void PlayerController::BeforePlay() {
    if (PlayerBehaviour* player = Player()) player->BeforePlay();
}

void PlayerController::Play() {
    // The first ranking of the race falls one full period after the start, and clearing the finish
    // list lets each runner report again.
    _timer = Engine::Time::time();
    _finished.clear();
    for (auto& runner : _allPlayers)
        if (runner) runner->Play();
}

void PlayerController::PlayersUpdate() {
    for (auto& runner : _allPlayers)
        if (runner) runner->UpdatePlayer();
    // CheckPositions restarts _timer itself. From a timer of 10.0 the next ranking comes in the
    // first update after 10.34.
    if (Engine::Time::time() > _timer + RankingPeriod) CheckPositions();
}

void PlayerController::PlayersFixedUpdate() {
    for (auto& runner : _allPlayers)
        if (runner) runner->FixedUpdatePlayer();
}

// Reads the slider back, so the value is as old as the last CheckPositions, and stays 0 when no
// slider is set.
float PlayerController::GetProgress() const {
    return _sliderPlayerZ ? _sliderPlayerZ->value() : 0.0f;
}

void PlayerController::CheckPositions() {
    // Restarted before the early return, so a roster without a player does not retry on each
    // update.
    _timer = Engine::Time::time();
    PlayerBehaviour* player = Player();
    if (!player) return;
    if (CurrentStage() < 2) {
        player->SetPlace(1);
        player->SetCourroneFalseTuto();
    } else {
        // Sorts a copy because index 0 of _allPlayers must stay the player. Null entries go first,
        // since the comparison dereferences both sides.
        _playerOrderBy = _allPlayers;
        std::erase_if(_playerOrderBy, [](const auto& r) { return !r; });
        // Larger z ranks first, and a stable sort leaves ties in roster order, so the player wins
        // them. For z of 40 (player), 55 and 40, the places are 2, 1 and 3.
        std::stable_sort(_playerOrderBy.begin(), _playerOrderBy.end(),
                         [](const auto& a, const auto& b) { return a->GetZPosition() > b->GetZPosition(); });
        for (size_t k = 0; k < _playerOrderBy.size(); ++k)
            _playerOrderBy[k]->SetPlace(static_cast<int>(k) + 1);
        // Each opponent receives the player's z after the ranking and sets its own speed from it;
        // the player is left out.
        const float playerZ = player->GetZPosition();
        for (size_t i = 1; i < _allPlayers.size(); ++i)
            if (_allPlayers[i]) _allPlayers[i]->SetSpeedBasedOnPlayerPosition(playerZ);
    }
    if (_textPlayerRank) _textPlayerRank->SetText(PlaceText(player->GetPlace()));
    if (_sliderPlayerZ) {
        // No finish ahead of the start gives no progress rather than a division by zero.
        const float finish = _patternController ? _patternController->GetEndGameZPosition() : 0.0f;
        _sliderPlayerZ->SetValue(finish > 0.0f ? player->GetZPosition() / finish : 0.0f);
    }
}

void PlayerController::ApplyNerf() {
    for (size_t i = 1; i < _allPlayers.size(); ++i)
        if (_allPlayers[i]) _allPlayers[i]->ApplyNerf(true);
}

void PlayerController::PassFinishLine(PlayerBehaviour* runner) {
    if (!runner) return;
    // One report per runner and race: a second collider or a re-entry changes nothing.
    if (std::any_of(_finished.begin(), _finished.end(), [&](const auto& r) { return r.Get() == runner; }))
        return;
    _finished.emplace_back(runner);
    // An opponent's finish just runs its own routine. The race goes on until the player arrives.
    if (runner != Player()) {
        StartRoutine(runner->EnemyWin());
        return;
    }
    const int stage = CurrentStage();
    // The last periodic ranking may be up to a period old, so the places are refreshed before
    // GetPlace goes to EndGame below. Below stage 2 the place is reported as 1 regardless.
    if (stage >= 2) CheckPositions();
    _routine = StartRoutine(runner->Win());
    if (GameController* game = _gameController ? _gameController.Get() : GameController::Instance())
        game->EndGame(stage < 2 ? 1 : runner->GetPlace());
    // Stops the opponents of the start-line group. The loop starts at 1 to spare the player, whose
    // Win routine is still moving it, and the chasers are not touched.
    for (size_t i = 1; i < _playerBehaviours.size(); ++i)
        if (_playerBehaviours[i]) _playerBehaviours[i]->Death();
}

void PlayerController::Reset(const Patterns& patternSpawneds, bool dailyMode) {
    // Comes first, so that a Win or EnemyWin routine still running from the last race does not go
    // on while the runners are being placed.
    StopAllRoutines();
    _finished.clear();
    const int stage = CurrentStage();
    _patternSpawneds = stage <= 1 ? Patterns{} : patternSpawneds;
    // Stage 2 is the first with opponents. Init hid both groups if the session began below it, so
    // they are shown again here.
    if (stage == 2) {
        if (_raceEnemiesGo) _raceEnemiesGo->SetActive(true);
        if (_chasedEnemiesGo) _chasedEnemiesGo->SetActive(_chaseMode);
    }
    if (_chaseMode && !_patternSpawneds.empty()) BuildChaseSpawns(_patternSpawneds);
    ShufflePlaces();
    PlayerBehaviour* player = Player();
    if (!player) return;
    if (!_raceSpawns.empty() && _raceSpawns[0]) player->Reset(_raceSpawns[0]->position());
    // Without patterns, as on stage 1, just the player is reset. Ranking, names and looks are left
    // alone.
    if (_patternSpawneds.empty()) return;
    for (int i = 1; i < _nbAllPlayer && i < static_cast<int>(_allPlayers.size()); ++i) {
        PlayerBehaviour* runner = _allPlayers[i].Get();
        if (!runner) continue;
        Engine::Transform* place = PlaceOf(i);
        runner->Reset(place ? place->position() : runner->transform()->position());
    }
    CheckPositions();
    SetIAName();
    // Runs last because it moves the chasers off the classic points they were just given and onto
    // those of the daily pattern.
    if (dailyMode) ReplacePlayer(true);
}

// Switches the chasers between the daily pattern's points and those of the classic stage. The
// daily pattern has to be set through SetDailyPattern beforehand; without it the chase list is
// empty, PlaceOf logs an error for each chaser and they stay put.
void PlayerController::ReplacePlayer(bool dailyRace) {
    if (dailyRace) {
        _chaseSpawns = _dailyPattern ? _dailyPattern->GetPlayerSpawnTransform()
                                     : std::vector<Engine::Ref<Engine::Transform>>{};
    } else {
        BuildChaseSpawns(_patternSpawneds);
        // The classic finish lies at the end of the third pattern, index 2. With fewer patterns
        // the finish position is left as it was.
        if (_patternSpawneds.size() >= 3 && _patternSpawneds[2] && _patternController)
            _patternController->SetEndGameZPosition(_patternSpawneds[2]->GetEndPointPosition());
        else
            Engine::Debug::LogError(
                "[PlayerController] The classic stage has fewer than 3 patterns: the finish stays.");
    }
    ShufflePlaces();
    if (PlayerBehaviour* player = Player(); player && !_raceSpawns.empty() && _raceSpawns[0])
        player->SpawnAtPosition(_raceSpawns[0]->position());
    // Index 5 is the first chaser when the start-line group holds five runners, so that group's
    // opponents keep the places they have.
    for (int i = 5; i < _nbAllPlayer && i < static_cast<int>(_allPlayers.size()); ++i)
        if (PlayerBehaviour* runner = _allPlayers[i].Get())
            if (Engine::Transform* place = PlaceOf(i)) runner->SpawnAtPosition(place->position());
    SetActivePlayers(true);
}

void PlayerController::SetIAName() {
    if (_nameController) {
        const std::vector<std::string> names = _nameController->GetEnemyNames();
        // Name i goes to runner i + 1, as the player takes none. Surplus names are dropped, and
        // with too few the remaining runners keep theirs.
        for (size_t i = 0; i < names.size() && i + 1 < _allPlayers.size(); ++i)
            if (_allPlayers[i + 1]) _allPlayers[i + 1]->SetName(names[i]);
    }
    EquipEnemies();
}

// Gives more opponents a randomly drawn look as the stage rises, and the first skin and tag to the
// rest. Opponents are drawn from a pool and removed, so each is dressed once.
void PlayerController::EquipEnemies() {
    _drawnLookCount = 0;
    const int stage = CurrentStage();
    if (stage < 2) return;
    Ports::IShopItems* shop = Ports::IShopItems::Instance();
    if (!shop) return;
    const std::vector<Item> items = shop->Items();
    const std::vector<Item> skins = OfCategory(items, "Skins");
    const std::vector<Item> tags = OfCategory(items, "Tags");
    if (skins.empty() || tags.empty()) {
        Engine::Debug::LogError(
            "[PlayerController] The shop has no skin or no tag: the opponents keep their looks.");
        return;
    }
    // With 10 runners on stage 12, m is 10 and nine picks are made. If a is 5, picks 5 to 7 (a to
    // a + 10 / 5) get the default look and the other six are drawn. On stage 2, m is 2, so one
    // opponent gets a drawn look.
    const int a = _nbAllPlayer <= 3 ? 3 : Engine::Random::Range(3, _nbAllPlayer);
    const int m = std::min(_nbAllPlayer, stage);
    std::vector<Engine::Ref<PlayerBehaviour>> pool(
        _allPlayers.begin() + std::min<size_t>(1, _allPlayers.size()), _allPlayers.end());
    // A skin without a model leaves the runner as it is. The null trail makes EquipSkin put the
    // two player materials into the matching colour slots.
    auto dress = [&](PlayerBehaviour* runner, const Item& skin, const Item& tag) {
        if (runner && skin.model)
            runner->EquipSkin(*skin.model, nullptr, tag.previewImage, _matPlayer1, _matPlayer2);
    };
    for (int j = 1; j <= m - 1 && !pool.empty(); ++j) {
        const int k = Engine::Random::Range(0, static_cast<std::int32_t>(pool.size()));
        PlayerBehaviour* runner = pool[k].Get();
        if (j < a || j > a + m / 5) {
            const Item& skin = skins[Engine::Random::Range(0, static_cast<std::int32_t>(skins.size()))];
            const Item& tag = tags[Engine::Random::Range(0, static_cast<std::int32_t>(tags.size()))];
            dress(runner, skin, tag);
            ++_drawnLookCount;
        } else {
            dress(runner, skins.front(), tags.front());
        }
        pool.erase(pool.begin() + k);
    }
    // Whoever the loop above did not reach gets the default look, which is how low stages stay
    // mostly uniform.
    while (!pool.empty()) {
        const int k = Engine::Random::Range(0, static_cast<std::int32_t>(pool.size()));
        dress(pool[k].Get(), skins.front(), tags.front());
        pool.erase(pool.begin() + k);
    }
}

// The skin is required, while trail and tag are optional. The local items hold shared ownership of
// the templates, so the raw pointers passed on stay valid for the call.
void PlayerController::EquipPlayer() {
    PlayerBehaviour* player = Player();
    Ports::IShopItems* shop = Ports::IShopItems::Instance();
    if (!player || !shop) return;
    const std::optional<Item> skin = shop->GetSelectedItem("Skins");
    if (!skin || !skin->model) {
        Engine::Debug::LogError("[PlayerController] No selected skin: the player keeps its look.");
        return;
    }
    const std::optional<Item> trail = shop->GetSelectedItem("Trails");
    const std::optional<Item> tag = shop->GetSelectedItem("Tags");
    player->EquipSkin(*skin->model, trail && trail->trail ? trail->trail.get() : nullptr,
                      tag ? tag->previewImage : std::nullopt, _matPlayer1, _matPlayer2);
}

// Puts the first skin and tag on the whole roster. The first trail goes to index 0 alone; the
// opponents pass null and are recoloured instead.
void PlayerController::ResetAllSkin() {
    Ports::IShopItems* shop = Ports::IShopItems::Instance();
    if (!shop) return;
    const std::vector<Item> items = shop->Items();
    const std::vector<Item> skins = OfCategory(items, "Skins");
    const std::vector<Item> tags = OfCategory(items, "Tags");
    const std::vector<Item> trails = OfCategory(items, "Trails");
    if (skins.empty() || !skins.front().model) return;
    const std::optional<Engine::Sprite> tag = tags.empty() ? std::nullopt : tags.front().previewImage;
    for (size_t i = 0; i < _allPlayers.size(); ++i) {
        const Engine::Template* trail = i == 0 && !trails.empty() ? trails.front().trail.get() : nullptr;
        if (_allPlayers[i])
            _allPlayers[i]->EquipSkin(*skins.front().model, trail, tag, _matPlayer1, _matPlayer2);
    }
}

void PlayerController::SetActivePlayers(bool active) {
    for (size_t i = 1; i < _allPlayers.size(); ++i)
        if (_allPlayers[i]) _allPlayers[i]->gameObject()->SetActive(active);
}

// Flips a flag that starts as true, so the first call applies the alternative tuning.
void PlayerController::SwitchABTestControl() {
    _controlNormal = !_controlNormal;
    if (PlayerBehaviour* player = Player()) player->SetABControl(_controlNormal);
}

void PlayerController::SetDailyPattern(PatternBehaviour* pattern) {
    _dailyPattern = pattern;
}

void PlayerController::RegisterType(Engine::TypeRegistry& registry) {
    // A repeated call returns here, so the type is registered once. The strings below name the
    // serialized fields and have to match the saved scene data.
    if (registry.Of<PlayerController>()) return;
    using P = PlayerController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<P>("PlayerController")
                    .Component()
                    .Field("_gameController", &P::_gameController, Private)
                    .Field("_patternController", &P::_patternController, Private)
                    .Field("_nameController", &P::_nameController, Private)
                    .Field("_playerBehaviours", &P::_playerBehaviours, Private)
                    .Field("_playerBehavioursChase", &P::_playerBehavioursChase, Private)
                    .Field("_raceSpawns", &P::_raceSpawns, Private)
                    .Field("_textPlayerRank", &P::_textPlayerRank, Private)
                    .Field("_sliderPlayerZ", &P::_sliderPlayerZ, Private)
                    .Field("_chasedEnemiesGo", &P::_chasedEnemiesGo, Private)
                    .Field("_raceEnemiesGo", &P::_raceEnemiesGo, Private)
                    .Field("_matPlayer1", &P::_matPlayer1, Private)
                    .Field("_matPlayer2", &P::_matPlayer2, Private);
    type.AddableComponent();
}

}  // namespace Game
