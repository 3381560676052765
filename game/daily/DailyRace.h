#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/daily/TownType.h"

namespace Engine {
class Template;
class TypeRegistry;
}  // namespace Engine
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Game {

// The stored state of one race's day: text keys to 32-bit integers, kept in the order they were
// first written (the stored form lists them in that order).
class DailyRaceArray {
public:
    using key_type = std::string;
    using mapped_type = std::int32_t;
    using value_type = std::pair<std::string, std::int32_t>;

    std::int32_t& operator[](std::string key);
    std::optional<std::int32_t> Get(const std::string& key) const;
    std::vector<value_type>::const_iterator begin() const { return _entries.begin(); }
    std::vector<value_type>::const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }

private:
    std::vector<value_type> _entries;
};

// One city race of the daily rotation (a settings asset): its city, track, reward times and
// reward items, and the player's state of the day for it with its load, reset, scoring and save.
// Main thread only.
class DailyRace {
public:
    static constexpr const char* SaveCanPlayKey = "SaveDailyRaceCanPlay";
    static constexpr const char* SaveArrayKey = "SaveDailyRaceArray";
    static constexpr std::int32_t MaxPoints = 2000;

    // Authored.
    std::string Id = "0";
    Game::TownType TownType = Game::TownType::Default;
    std::shared_ptr<const Engine::Template> Pattern;
    float BestRewardTime = 20.0f;
    float SecondRewardTime = 25.0f;
    float ThirdRewardTime = 30.0f;
    float FourthRewardTime = 40.0f;
    // Ids of the three reward items, slot 0 first.
    std::vector<std::string> ShopItems;
    float DebugTime = 0.0f;

    // The day's state.
    std::int32_t DayIndex = -1;
    std::int32_t CurrentNbTry = 0;
    std::int32_t PlayerPoint = 0;
    float PlayerBestScore = 0.0f;
    std::int32_t NbRewardGet = 0;
    std::int32_t NbSkinGet = 0;
    std::int32_t NbCoinsReward = 0;
    bool CanPlay = true;  // a try is available
    float PlayerLastTime = 200.0f;
    float PlayerLastPourcent = 50.0f;  // percentage of the last finish
    // Best finishing time since start-up; +inf until the first finish of the day.
    float PlayerBestTime = std::numeric_limits<float>::infinity();

    void Init(std::int32_t dayIndex);
    void SetDay(std::int32_t dayIndex);
    void Reset();
    float GetPourcentWithTime(float playerTime);
    float GetTruePourcentWithTime(float playerTime);
    static std::int32_t GetNbRewardByPourcent(float pourcent);
    static std::int32_t GetNbRewardByPoint(std::int32_t points);
    // The points of a finish, added to PlayerPoint (capped).
    std::int32_t GetPointByPourcent(float pourcent);
    // The tier of a percentage: 3 (99 %), 2 (90 %), 1 (75 %) or 0, and its points.
    static std::int32_t TierOf(float pourcent);
    static std::int32_t PointsOfTier(std::int32_t tier);
    void SetNbReward(std::int32_t count);
    void SetCanPlay(bool canPlay) { CanPlay = canPlay; }
    void QuickSave() { Save(); }
    void Save();
    void CheckSave();
    void TestCalcul();
    void FakeTestCalcul();

    // The reward item of slot i is owned (false without a shop or an item).
    bool IsRewardUnlocked(int slot) const;
    // The stored form of the day's state, in its fixed order.
    DailyRaceArray ToArray() const;
    // Why the race cannot run, or empty when it can.
    std::string Problem() const;

    // A local store given directly instead of the registry's (tests, tools).
    void SetDataCacheLocal(Zarvex::DataCacheNS::DataCacheLocal* store) { _dataCacheLocal = store; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Zarvex::DataCacheNS::DataCacheLocal* Store();

    Zarvex::DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
};

}  // namespace Game
