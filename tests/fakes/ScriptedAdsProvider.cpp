/*
 * Plays back a scripted ads SDK: the constructor copies the script left by SetNextScript(), and
 * Init, Load and Display answer from that copy after the scripted delays. Each coroutine that
 * waits takes a weak pointer to _life first and tests it afterwards, because the provider can be
 * destroyed during the wait; no member may be touched before that test. Payments run as tasks of
 * their own beside the display and go out through the Unit of their ad type.
 */
#include "tests/fakes/ScriptedAdsProvider.h"

#include <stdexcept>

#include "ads/funnel/AdsEvents.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/tasks/TasksExtensions.h"

namespace Fakes {

namespace {

// The script stays here after a provider has copied it, so later instances get the same one until
// SetNextScript() replaces it.
ScriptedAdsProvider::Script& NextScript() {
    static ScriptedAdsProvider::Script script;
    return script;
}

// Returned by reference so that the constructor and destructor can assign the pointer.
ScriptedAdsProvider*& CurrentInstance() {
    static ScriptedAdsProvider* current = nullptr;
    return current;
}

}  // namespace

class ScriptedAdsProvider::Unit : public Zarvex::Ads::AbstractAdMechanism {
public:
    void Pay(const AdResponse& paid) { TriggerOnAdPaid(paid); }
};

ScriptedAdsProvider::Script::Script() {
    // Indexing the map creates a default entry for each type. The provider's constructor walks
    // these entries, so a type absent from the map would get no Unit and GetAdMechanism() would
    // answer null for it.
    for (AD_TYPE type : {AD_TYPE::REWARDED, AD_TYPE::INTERSTITIAL, AD_TYPE::BANNER}) types[type];
    types[AD_TYPE::REWARDED].outcome = Outcome::Reward;
}

void ScriptedAdsProvider::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ScriptedAdsProvider>()) return;
    registry.Class<ScriptedAdsProvider>("Fakes.ScriptedAdsProvider").Base<Zarvex::Ads::AbstractAdsProvider>();
}

void ScriptedAdsProvider::SetNextScript(Script script) {
    NextScript() = std::move(script);
}

ScriptedAdsProvider* ScriptedAdsProvider::Current() {
    return CurrentInstance();
}

ScriptedAdsProvider::ScriptedAdsProvider() : _script(NextScript()) {
    for (auto& [type, script] : _script.types) {
        _ready[type] = script.readyAtStart;
        _units[type] = std::make_unique<Unit>();
    }
    CurrentInstance() = this;
}

ScriptedAdsProvider::~ScriptedAdsProvider() {
    // A newer instance may already have taken the slot: if B is built before A is destroyed, A
    // must leave B as the current one.
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

int ScriptedAdsProvider::LoadCalls(AD_TYPE type) const {
    // A lookup with find adds no entry, and a type that was never loaded counts as 0.
    auto found = _loadCalls.find(type);
    return found == _loadCalls.end() ? 0 : found->second;
}

int ScriptedAdsProvider::DisplayCalls(AD_TYPE type) const {
    auto found = _displayCalls.find(type);
    return found == _displayCalls.end() ? 0 : found->second;
}

Engine::Task<bool> ScriptedAdsProvider::Init(Zarvex::Ads::AdsManager& managerInstance) {
    std::weak_ptr<int> life = _life;
    SetupConfigurations(managerInstance);
    if (_script.initDelayMs > 0) co_await Engine::Tasks::Delay(_script.initDelayMs);
    // The script went with the provider, so the answer here is a plain false rather than
    // initAnswer.
    if (life.expired()) co_return false;
    if (_script.initFaults) throw std::runtime_error("the scripted SDK crashed while starting");
    _isReady = _script.initAnswer;
    co_return _script.initAnswer;
}

Zarvex::Ads::AdResponse ScriptedAdsProvider::Response(AD_TYPE type, AD_STATUS status) const {
    AdResponse response(status);
    response.adUnitIdentifier = "unit-" + Zarvex::Ads::AdTypeName(type);
    response.adFormat = Zarvex::Ads::AdTypeName(type, true);
    response.networkName = "ScriptedNetwork";
    response.networkPlacement = "scripted-placement";
    response.creativeIdentifier = "creative-1";
    if (!Game::Ports::IsSuccess(status)) {
        response.errorMessage = "scripted failure";
        response.errorCodeName = "NO_FILL";
        response.errorCode = 204;
    }
    return response;
}

Engine::Task<Zarvex::Ads::AdResponse> ScriptedAdsProvider::Load(AD_TYPE type) {
    std::weak_ptr<int> life = _life;
    ++_loadCalls[type];
    TypeScript& script = Type(type);
    // The step is copied because pop_front() destroys the queued one. With one queued failure at
    // 100 ms and an untouched default, the first load fails after 100 ms and the second succeeds
    // without a delay.
    LoadStep step = script.defaultLoad;
    if (!script.loads.empty()) {
        step = script.loads.front();
        script.loads.pop_front();
    }
    if (step.latencyMs > 0) co_await Engine::Tasks::Delay(step.latencyMs);
    if (life.expired()) co_return AdResponse(AD_STATUS::FAILURE_RETRYABLE);
    TypeScript& after = Type(type);
    // Readiness is scripted apart from the result, so a load can succeed and still leave the ad
    // not ready. The flags are read after the wait, so changes made through Type() meanwhile
    // count.
    _ready[type] = step.success ? after.readyAfterSuccess : after.readyAfterFailure;
    co_return Response(type, step.success ? AD_STATUS::SUCCESS : AD_STATUS::FAILURE_RETRYABLE);
}

Engine::Task<Zarvex::Ads::AdResponse> ScriptedAdsProvider::Display(AD_TYPE type) {
    std::weak_ptr<int> life = _life;
    ++_displayCalls[type];
    // A copy, so changes made through Type() during the display do not affect this run.
    TypeScript script = Type(type);
    // Showing an interstitial or rewarded ad uses it up until a load sets the flag again; a banner
    // stays ready.
    if (type != AD_TYPE::BANNER) _ready[type] = false;
    // Payments are not awaited. With displayMs 200 and a step at 500, the payment comes after the
    // display has ended, provided the instance still lives.
    for (const PaidStep& step : script.paid)
        Zarvex::Tasks::TasksExtensions::HandleBackgroundException(Pay(type, step));
    if (script.outcome == Outcome::Never) {
        // Only the provider holds the source, so its going cancels the display.
        Engine::Task<AdResponse> pending;
        {
            Engine::TaskCompletionSource<AdResponse> source;
            _pending[type].push_back(source);
            pending = source.GetTask();
        }
        co_return co_await pending;
    }
    if (script.displayMs > 0) co_await Engine::Tasks::Delay(script.displayMs);
    if (life.expired()) co_return AdResponse(AD_STATUS::FAILURE_RETRYABLE);
    switch (script.outcome) {
        case Outcome::Reward:
            co_return Response(type, AD_STATUS::SUCCESS_REWARD);
        case Outcome::Shown:
            co_return Response(type, AD_STATUS::SUCCESS);
        case Outcome::Fault:
            throw std::runtime_error("the scripted SDK crashed while showing");
        // Outcome::Fail lands here, as Never has already returned above.
        default:
            co_return Response(type, script.failStatus);
    }
}

bool ScriptedAdsProvider::CompleteDisplay(AD_TYPE type, AD_STATUS status) {
    auto& pending = _pending[type];
    if (pending.empty()) return false;
    // The oldest pending display is completed first. Its source is copied out and erased before
    // the result is set, since setting it may resume code that changes this list.
    auto source = pending.front();
    pending.erase(pending.begin());
    return source.TrySetResult(Response(type, status));
}

// The step is taken by value because this task can outlive the display whose script copy it came
// from.
Engine::Task<> ScriptedAdsProvider::Pay(AD_TYPE type, PaidStep step) {
    std::weak_ptr<int> life = _life;
    if (step.atMs > 0) co_await Engine::Tasks::Delay(step.atMs);
    if (life.expired()) co_return;
    AdResponse paid = Response(type, AD_STATUS::SUCCESS);
    paid.revenue = step.revenue;
    if (!step.networkName.empty()) paid.networkName = step.networkName;
    _units[type]->Pay(paid);
}

Engine::Task<Zarvex::Ads::AdResponse> ScriptedAdsProvider::HideBanner() {
    ++_hideCalls;
    return Engine::Tasks::FromResult(Response(AD_TYPE::BANNER, Type(AD_TYPE::BANNER).hideStatus));
}

Zarvex::Ads::AbstractAdMechanism* ScriptedAdsProvider::GetAdMechanism(AD_TYPE adType) {
    auto found = _units.find(adType);
    return found == _units.end() ? nullptr : found->second.get();
}

}  // namespace Fakes
