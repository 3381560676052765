/*
 * Keeps one race's state of the day, turns a finishing time into a percentage, points and reward
 * tiers, and stores the state under keys that end in the race's Id. Init loads the stored state
 * and wipes it when the day differs. After that each finish goes through GetPourcentWithTime,
 * which may replace the true percentage on the first two tries and updates the try count and best
 * score. Save writes CanPlay and the values of ToArray, so the last time, last percentage and best
 * time do not outlive the run.
 */
#include "game/daily/DailyRace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "foundation/services/ServicesManager.h"
#include "game/ports/IShopItems.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Game {

namespace {

std::string TwoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

// Searches linearly and appends a zero entry for an unknown key, which keeps the first-written
// order. The returned reference holds only until the next new key, since appending can move the
// entries.
std::int32_t& DailyRaceArray::operator[](std::string key) {
    for (auto& entry : _entries)
        if (entry.first == key) return entry.second;
    _entries.emplace_back(std::move(key), 0);
    return _entries.back().second;
}

// Unlike operator[], this never adds an entry, and the empty result lets Init choose a default for
// each key.
std::optional<std::int32_t> DailyRaceArray::Get(const std::string& key) const {
    for (const auto& entry : _entries)
        if (entry.first == key) return entry.second;
    return std::nullopt;
}

Zarvex::DataCacheNS::DataCacheLocal* DailyRace::Store() {
    // A store given through SetDataCacheLocal wins over the registry's. A failed lookup is not
    // remembered, so the next call tries again.
    if (!_dataCacheLocal)
        if (auto* registry = Zarvex::Services::ServicesManager::Instance())
            _dataCacheLocal = registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>();
    return _dataCacheLocal;
}

bool DailyRace::IsRewardUnlocked(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(ShopItems.size())) return false;
    auto* shop = Ports::IShopItems::Instance();
    if (!shop) return false;
    // The first shop item with the slot's id decides.
    for (const auto& item : shop->Items())
        if (item.id == ShopItems[slot]) return item.unlocked;
    return false;
}

// Reports only the first problem, in the order city, reward items, track; the controller's
// Validate turns a non-empty text into a switched-off daily race.
std::string DailyRace::Problem() const {
    if (TownType < Game::TownType::NewYork || TownType > Game::TownType::Shanghai)
        return "its city " + std::to_string(static_cast<int>(TownType)) + " is not one of the five cities";
    if (ShopItems.size() < 3) return "it has " + std::to_string(ShopItems.size()) + " reward items, not 3";
    if (!Pattern) return "it has no track";
    return {};
}

// Loads the stored day or defaults, then adopts `dayIndex` through Reset if it differs. In
// between, the reward count climbs over owned items slot by slot: from 0 with slots 0 and 1 owned
// it ends at 2, while owning only slot 2 leaves it at 0.
void DailyRace::Init(std::int32_t dayIndex) {
    // The last time is not stored. At 0, the second try's "faster than last time" case cannot
    // apply after a reload.
    PlayerLastTime = 0.0f;
    PlayerLastPourcent = 0.0f;
    auto* store = Store();
    CanPlay = store ? store->GetBool(std::string(SaveCanPlayKey) + Id, true) : true;
    std::shared_ptr<DailyRaceArray> stored =
        store ? store->GetDictionary<DailyRaceArray>(std::string(SaveArrayKey) + Id) : nullptr;
    if (stored) {
        // A stored state without a day gets -1, which differs from a normal day index and so leads
        // to Reset below.
        DayIndex = stored->Get("DayIndex").value_or(-1);
        CurrentNbTry = stored->Get("CurrentNbTry").value_or(0);
        PlayerPoint = stored->Get("PlayerPoint").value_or(0);
        // Stored as whole hundredths: 9873 is read back as 98.73.
        PlayerBestScore = static_cast<float>(stored->Get("PlayerBestScore").value_or(0)) / 100.0f;
        NbRewardGet = stored->Get("NbRewardGet").value_or(0);
        NbSkinGet = stored->Get("NbSkinGet").value_or(0);
        NbCoinsReward = stored->Get("NbCoinsReward").value_or(0);
    } else {
        PlayerBestScore = 0.0f;
        PlayerPoint = 0;
        NbRewardGet = 0;
        NbSkinGet = 0;
        CurrentNbTry = 0;
        NbCoinsReward = 0;
        DayIndex = -1;
        CanPlay = true;
    }
    // Rewards owned meanwhile count as reached.
    for (int slot = 0; slot < 3; ++slot)
        if (NbRewardGet == slot && IsRewardUnlocked(slot)) NbRewardGet = slot + 1;
    if (dayIndex != DayIndex) {
        DayIndex = dayIndex;
        Reset();
    }
}

// Changes memory only; the new day reaches the store with the next Save.
void DailyRace::SetDay(std::int32_t dayIndex) {
    if (dayIndex == DayIndex) return;
    DayIndex = dayIndex;
    Reset();
}

void DailyRace::Reset() {
    CurrentNbTry = 0;
    CanPlay = true;
    PlayerLastTime = 0.0f;
    PlayerLastPourcent = 0.0f;
    PlayerBestScore = 0.0f;
    PlayerPoint = 0;
    NbRewardGet = 0;
    NbSkinGet = 0;
    // A new day has no best time yet: the first fast finish earns the personal-best draw.
    PlayerBestTime = std::numeric_limits<float>::infinity();
    for (int slot = 0; slot < 3; ++slot)
        if (IsRewardUnlocked(slot)) ++NbSkinGet;
    // The number of reward items owned at the reset: with one of three owned it is 1, and
    // DisplayItemRender then draws one leading slot as coins.
    NbCoinsReward = NbSkinGet;
}

// Interpolates linearly between the reward times, which are expected in ascending order. With the
// defaults 20, 25, 30 and 40, a time of 22.5 gives 94.5, 27.5 gives 82.5, 35 gives 62.5 and 60
// gives 25.
float DailyRace::GetTruePourcentWithTime(float playerTime) {
    const float b1 = BestRewardTime, b2 = SecondRewardTime, b3 = ThirdRewardTime, b4 = FourthRewardTime;
    // Capping at twice the fourth time stops the last formula at 0 instead of letting it go
    // negative: with 40, any time from 80 up gives 0.
    const float t = std::min(playerTime, 2.0f * b4);
    // A time equal to the best counts as a best too. With a best score of 99.5 such a run draws
    // from 99.5 to 99.88, a slower one from 99 to 99.72.
    if (t <= b1) {
        // Never under 99 % at or under the best reward time, whatever the day's best score.
        if (t <= PlayerBestTime)
            return Engine::Random::Range(std::clamp(PlayerBestScore, 99.0f, 99.88f), 99.88f);
        return Engine::Random::Range(99.0f, 99.72f);
    }
    if (t <= b2) return 90.0f + (b2 - t) / (b2 - b1) * 9.0f;
    if (t <= b3) return 75.0f + (b3 - t) / (b3 - b2) * 15.0f;
    if (t <= b4) return 50.0f + (b4 - t) / (b4 - b3) * 25.0f;
    return 50.0f * (2.0f * b4 - t) / (2.0f * b4 - b4);
}

float DailyRace::GetPourcentWithTime(float playerTime) {
    const float t = playerTime;
    // Lowered before the percentage is computed, so that a new best time already takes the
    // personal-best draw.
    if (t <= PlayerBestTime) PlayerBestTime = t;
    float p = GetTruePourcentWithTime(t);
    Engine::Debug::Log("True pourcent : " + TwoDecimals(p));
    const int n = CurrentNbTry;
    // On the day's first try a time over the third reward time is lifted to 75 or more, enough for
    // the first tier, and one at or under the best reward time is held below the 99 of the top
    // tier. Times in between keep their true percentage.
    if (n == 0) {
        if (t > ThirdRewardTime) p = Engine::Random::Range(75.0f, 78.4f);
        if (t <= BestRewardTime) p = Engine::Random::Range(96.0f, 98.8f);
    } else if (n == 1) {
        // On the second try a slow finish is lifted only if it beats the last one. With the
        // default times, 38 after 45 draws from 75 to 77.8, while 38 after 35 keeps its true 55.
        if (ThirdRewardTime < t && t < PlayerLastTime)
            p = Engine::Random::Range(75.0f, 77.8f);
        else if (t <= BestRewardTime)
            p = Engine::Random::Range(std::max(PlayerBestScore, 95.0f), 98.8f);
    }
    // Written only now, because the second-try case above compares with the previous finish.
    PlayerLastTime = t;
    CurrentNbTry = n + 1;
    PlayerLastPourcent = p;
    Engine::Debug::Log("Fake pourcent : " + TwoDecimals(p));
    // The best score follows the adjusted percentage, not the true one from the log.
    if (p > PlayerBestScore) PlayerBestScore = p;
    return p;
}

std::int32_t DailyRace::GetNbRewardByPourcent(float p) {
    // Each comparison adds 0 or 1, so 92 counts two rewards.
    return (p >= 75.0f) + (p >= 90.0f) + (p >= 99.0f);
}

std::int32_t DailyRace::GetNbRewardByPoint(std::int32_t points) {
    // Counts the thresholds reached: 650 points give 1 and 700 give 2.
    return (points >= 300) + (points >= 700) + (points >= 2000);
}

std::int32_t DailyRace::TierOf(float p) {
    return p >= 99.0f ? 3 : p >= 90.0f ? 2 : p >= 75.0f ? 1 : 0;
}

std::int32_t DailyRace::PointsOfTier(std::int32_t tier) {
    static constexpr std::int32_t points[] = {200, 300, 400, 2000};
    // The clamp keeps the index inside the four-entry table for any tier passed in.
    return points[std::clamp(tier, 0, 3)];
}

std::int32_t DailyRace::GetPointByPourcent(float pourcent) {
    const std::int32_t points = PointsOfTier(TierOf(pourcent));
    // Only the running total is capped, not the result: 1800 plus a tier 2 finish stores 2000 and
    // still returns 400.
    PlayerPoint = std::min(PlayerPoint + points, MaxPoints);
    return points;
}

void DailyRace::SetNbReward(std::int32_t count) {
    NbRewardGet = count;
    // Only ever raised here, since items owned at the reset may already have put it above `count`.
    if (NbSkinGet < count) NbSkinGet = count;
}

// The keys must match those that Init reads; a renamed one would load as its default.
DailyRaceArray DailyRace::ToArray() const {
    DailyRaceArray array;
    array["DayIndex"] = DayIndex;
    array["CurrentNbTry"] = CurrentNbTry;
    array["PlayerPoint"] = PlayerPoint;
    // Truncating never lifts a score over a reward threshold: 74.999 is stored as 7499, not 7500.
    array["PlayerBestScore"] = static_cast<std::int32_t>(std::trunc(PlayerBestScore * 100.0f));
    array["NbRewardGet"] = NbRewardGet;
    array["NbSkinGet"] = NbSkinGet;
    array["NbCoinsReward"] = NbCoinsReward;
    return array;
}

void DailyRace::Save() {
    auto* store = Store();
    if (!store) {
        Engine::Debug::LogError("[DailyRace] No local store: race " + Id + " is not saved.");
        return;
    }
    store->SetBool(std::string(SaveCanPlayKey) + Id, CanPlay);
    store->SetDictionary(std::string(SaveArrayKey) + Id, std::make_shared<DailyRaceArray>(ToArray()));
}

void DailyRace::CheckSave() {
    auto* store = Store();
    const std::string key = std::string(SaveArrayKey) + Id;
    std::shared_ptr<DailyRaceArray> stored = store ? store->GetDictionary<DailyRaceArray>(key) : nullptr;
    // Without a store or a stored entry nothing is logged.
    if (!stored) return;
    for (const auto& [name, value] : *stored)
        Engine::Debug::Log("Save : " + name + " Value: " + std::to_string(value));
}

void DailyRace::TestCalcul() {
    // Leaves the race's state as it is.
    GetTruePourcentWithTime(DebugTime);
}

void DailyRace::FakeTestCalcul() {
    // Runs the full scoring, so it counts as a try and can raise the best score and lower the best
    // time.
    GetPourcentWithTime(DebugTime);
}

void DailyRace::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<DailyRace>()) return;
    using D = DailyRace;
    registry.Class<D>("DailyRace")
        .Field("Id", &D::Id)
        .Field("TownType", &D::TownType)
        .Field("Pattern", &D::Pattern)
        .Field("BestRewardTime", &D::BestRewardTime)
        .Field("SecondRewardTime", &D::SecondRewardTime)
        .Field("ThirdRewardTime", &D::ThirdRewardTime)
        .Field("FourthRewardTime", &D::FourthRewardTime)
        .Field("ShopItems", &D::ShopItems)
        .Field("DebugTime", &D::DebugTime)
        .Field("DayIndex", &D::DayIndex)
        .Field("CurrentNbTry", &D::CurrentNbTry)
        .Field("PlayerPoint", &D::PlayerPoint)
        .Field("PlayerBestScore", &D::PlayerBestScore)
        .Field("NbRewardGet", &D::NbRewardGet)
        .Field("NbSkinGet", &D::NbSkinGet)
        .Field("NbCoinsReward", &D::NbCoinsReward)
        .Field("CanPlay", &D::CanPlay)
        .Field("PlayerLastTime", &D::PlayerLastTime)
        .Field("PlayerLastPourcent", &D::PlayerLastPourcent);
}

}  // namespace Game
