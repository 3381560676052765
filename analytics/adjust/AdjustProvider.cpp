/*
 * Runs the Adjust SDK for the analytics hub along two separate paths. Setup starts the SDK, and
 * PostInit polls until it is enabled and then opens the queue; transaction records reaching
 * BridgeProcessor become Adjust events. Ad revenue bypasses the queue: the mediation callbacks
 * build a record when revenue is paid and, except for banners, hold it until an ad of that format
 * closes. Those callbacks share only the Shared block, guarded by its lock, with the provider.
 */
#include "analytics/adjust/AdjustProvider.h"

#include <any>

#include "analytics/providers/AnalyticsProviderRegistry.h"
#include "analytics/providers/PurchaseValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationCanceledException.h"
#include "foundation/extensions/ObjectExtension.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/adjust/Adjust.h"
#include "platform/adjust/AdjustComponent.h"
#include "platform/adjust/AdjustEvent.h"
#include "playerdata/store/IdentityManager.h"

namespace Zarvex::Analytics {

using Logging::ZarLog;
using Platform::MediationSdk;

namespace {

// Process-wide, as the SDK is: the last set-up's config and session tag (main thread).
std::shared_ptr<AdjustAnalyticsConfig>& ConfigSlot() {
    static std::shared_ptr<AdjustAnalyticsConfig> config;
    return config;
}
std::string& UserIdConcatSlot() {
    static std::string tag;
    return tag;
}

std::string InvariantText(const std::any& value) {
    // A value without a text form becomes an empty string.
    return Extensions::ObjectExtension::ToStringInvariantCulture(value).value_or("");
}

}  // namespace

void AdjustProvider::Install() {
    AnalyticsProviderRegistry::Register<AdjustAnalyticsConfig, AdjustProvider>(
        AdjustAnalyticsConfig::CONFIG_TYPE, {CLASS_NAME});
}

AdjustProvider::AdjustProvider() = default;

AdjustProvider::~AdjustProvider() {
    _readyWait.Cancel();
    Unsubscribe();
}

bool AdjustProvider::IsReady() const {
    return Platform::Adjust::isEnabled();
}

std::string AdjustProvider::UserIdConcat() {
    return UserIdConcatSlot();
}

std::shared_ptr<AdjustAnalyticsConfig> AdjustProvider::LastConfig() {
    return ConfigSlot();
}

// ---- set-up ----

void AdjustProvider::Setup() {
    auto config = Config();
    // Stored before the check, so LastConfig returns even a config that is refused below.
    ConfigSlot() = config;
    if (!config || config->AppToken().empty()) {
        ZarLog::Error(LogEmitterId(),
                      "Failed to setup provider '" + Name() + "'. Adjust AppToken is missing!");
        return;
    }
    auto* holder = Engine::GameObject::Create("Adjust");
    // Inactive while the component is added, so startManually is already set when the holder
    // becomes active and the start is left to the call below.
    holder->SetActive(false);
    holder->AddComponent<Platform::AdjustComponent>()->startManually = true;
    holder->SetActive(true);
    Engine::GameObject::DontDestroyOnLoad(holder);
    try {
        Platform::AdjustConfig start = config->ToAdjustConfig();
        // The session tag is added before the start, so it is in place when the SDK begins.
        SetupUserId();
        Platform::Adjust::start(start);
    } catch (const std::exception& failure) {
        ZarLog::Error(LogEmitterId(), "Failed to setup provider '" + Name() +
                                          "'. Adjust could not be started! " + failure.what());
        return;
    }
    // Reached only when the start did not throw; the failure paths above return without the base
    // set-up.
    AnalyticsProviderOf::Setup();
}

void AdjustProvider::SetupUserId() {
    auto* registry = Services::ServicesManager::Instance();
    auto* identity = registry ? registry->GetService<Identity::IdentityManager>(true) : nullptr;
    // Without an identity the error is logged and the old tag stays, but Setup still goes on to
    // start the SDK.
    if (!identity) {
        ZarLog::Error(LogEmitterId(),
                      "Failed to initialize provider '" + Name() + "'. IdentityManager service is null");
        return;
    }
    // User "u1" on device "d1" gives "u1|d1"; a missing user id gives "|d1".
    UserIdConcatSlot() = identity->UserId().value_or("") + "|" + identity->DeviceIdentifier();
    Platform::Adjust::addSessionCallbackParameter(USER_ID_CONCAT_KEY, UserIdConcatSlot());
}

void AdjustProvider::PostInit() {
    // The wait has a source of its own: the set-up's is dropped once PostInit returns, and a
    // poll nobody ends would be left suspended when the engine stops.
    _readyWait.Cancel();
    // A cancelled source stays cancelled, so each wait needs a new one.
    _readyWait = Engine::CancellationTokenSource();
    Subscribe();
    Tasks::TasksExtensions::HandleBackgroundException(WaitForEnabled(_readyWait.Token()));
}

Engine::Task<> AdjustProvider::WaitForEnabled(Engine::CancellationToken token) {
    // Taken before the first suspension, because afterwards the provider may be gone and its
    // members must not be read until this is checked.
    std::weak_ptr<int> alive = _alive;
    try {
        auto answer = co_await Tasks::TasksExtensions::WaitUntilConditionIsTrue(
            [] { return Platform::Adjust::isEnabled(); }, ENABLED_POLL_MS, token);
        if (answer != Tasks::RESPONSE_TYPE::SUCCEED) co_return;
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    // A Reset since, or a newer PostInit, decides instead.
    if (alive.expired() || token.IsCancellationRequested()) co_return;
    OpenQueue();
}

void AdjustProvider::Reset() {
    CancelInitInProgressIfAny();
    // Cancelled before the queue is locked, so a poll that resumes later returns instead of
    // opening it again.
    _readyWait.Cancel();
    Unsubscribe();
    Platform::Adjust::removeSessionCallbackParameter(USER_ID_CONCAT_KEY);
    LockQueue();
}

void AdjustProvider::Subscribe() {
    // The handlers capture the shared block weakly and never the provider. A running handler keeps
    // the block alive until it ends; one called after the provider is destroyed does nothing.
    std::weak_ptr<Shared> weak = _shared;
    _subscriptions.Subscribe(
        [weak](const std::string&, const Platform::MediationAdInfo& adInfo) {
            if (auto shared = weak.lock()) RevenuePaid(*shared, adInfo);
        },
        [weak](const std::string&, const Platform::MediationAdInfo& adInfo) {
            if (auto shared = weak.lock()) Hidden(*shared, adInfo);
        });
}

void AdjustProvider::Unsubscribe() {
    _subscriptions.Clear();
}

// ---- ad revenue (the mediation SDK's thread) ----

void AdjustProvider::OnAdRevenuePaidEvent(const std::string&, const Platform::MediationAdInfo& adInfo) {
    RevenuePaid(*_shared, adInfo);
}

void AdjustProvider::OnAdClosed(const std::string&, const Platform::MediationAdInfo& adInfo) {
    Hidden(*_shared, adInfo);
}

void AdjustProvider::RevenuePaid(Shared& shared, const Platform::MediationAdInfo& adInfo) {
    Platform::AdjustAdRevenue record(AD_REVENUE_SOURCE);
    record.setRevenue(adInfo.revenue, "USD");
    record.setAdRevenueNetwork(adInfo.networkName);
    record.setAdRevenueUnit(adInfo.adUnitIdentifier);
    record.setAdRevenuePlacement(adInfo.placement);
    // Banner revenue is tracked at once and does not wait for Hidden.
    if (adInfo.adFormat == "BANNER") {
        Platform::Adjust::trackAdRevenue(record);
        return;
    }
    std::lock_guard lock(shared.lock);
    // One record waits per ad format; a newer payment of the same format replaces it.
    shared.lastParameterMap.insert_or_assign(adInfo.adFormat, std::move(record));
}

void AdjustProvider::Hidden(Shared& shared, const Platform::MediationAdInfo& adInfo) {
    std::optional<Platform::AdjustAdRevenue> record;
    {
        std::lock_guard lock(shared.lock);
        auto found = shared.lastParameterMap.find(adInfo.adFormat);
        if (found == shared.lastParameterMap.end()) return;
        // Taken out and erased under one lock, so two close events cannot send the same record.
        // The SDK call comes after the lock is released, which keeps other callbacks from waiting
        // on it.
        record.emplace(std::move(found->second));
        shared.lastParameterMap.erase(found);
    }
    Platform::Adjust::trackAdRevenue(*record);
}

// ---- records ----

void AdjustProvider::BridgeProcessor(AnalyticsObject::Item record) {
    if (record->Type == AnalyticsItemType::TRANSACTION) SendTransaction(*record);
    // Records of other types are not sent but still go back to the pool. This comes last, as the
    // move gives the record up.
    AnalyticsObject::POOL().ReturnOne(std::move(record));
}

void AdjustProvider::SendTransaction(const AnalyticsObject& record) {
    const auto& p = record.Parameters;
    double unitPrice = 0;
    std::int64_t quantity = 0;
    try {
        // Both numbers are required: if either cannot be read, the error is logged and no event is
        // sent.
        unitPrice = PurchaseValues::RequireNumber(p, "unit_price");
        quantity = PurchaseValues::RequireInteger(p, "quantity");
    } catch (const std::exception& failure) {
        ZarLog::Error(LogEmitterId(), std::string("The purchase report is not sent: ") + failure.what());
        return;
    }
    auto text = [&](const char* key) { return PurchaseValues::Text(p, key); };
    auto config = ConfigSlot();
    Platform::AdjustEvent event(config ? config->IAPEventToken() : std::string());
    std::string transactionId = text("iap_transaction_id").value_or("");
    if (!transactionId.empty()) {
        // Set on the event itself and repeated as a callback parameter; an empty id is left out of
        // both.
        event.setTransactionId(transactionId);
        event.addCallbackParameter("iap_transaction_id", transactionId);
    }
    std::string orderId = text("order_id").value_or("");
    if (!orderId.empty()) event.addCallbackParameter("order_id", orderId);
    for (const char* key : {"funnel_id", "product_id"})
        if (auto value = text(key)) event.addCallbackParameter(key, *value);
    event.addCallbackParameter("quantity", InvariantText(std::any(quantity)));
    event.addCallbackParameter("unit_price", InvariantText(std::any(unitPrice)));
    // Revenue reported by the server instead is flagged with anything but exactly "false".
    if (text("s2s_adjust_revenue").value_or("false") == "false")
        event.setRevenue(unitPrice * static_cast<double>(quantity), text("currency_code").value_or(""));
    Platform::Adjust::trackEvent(event);
}

}  // namespace Zarvex::Analytics
