#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/providers/AnalyticsProvider.h"
#include "analytics/providers/IAnalyticsEventEmitter.h"
#include "analytics/providers/IAnalyticsPropertyEmitter.h"
#include "analytics/providers/IAnalyticsTransactionEmitter.h"
#include "analytics/record/AnalyticsParameters.h"
#include "analytics/zarlytics/TokenMetaData.h"
#include "analytics/zarlytics/ZarlyticsConfig.h"
#include "engine/reflection/OrderedJson.h"
#include "foundation/batching/BatchManager.h"
#include "foundation/json/SerializableJSONNode.h"
#include "foundation/reflection/SerializableJSONNodeValueTraits.h"
#include "playerdata/backend/AsyncResult.h"
#include "playerdata/backend/BasicApiClient.h"
#include "playerdata/backend/ExponentialBackOffAsync.h"

namespace Engine {
class TypeRegistry;
}
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}
namespace Zarvex::ApplicationId {
class ApplicationIdService;
}
namespace Zarvex::Identity {
class IdentityManager;
}
namespace Zarvex::IDFA {
class IdfaManager;
}
namespace Zarvex::GeoLocation {
class GeoLocationService;
}
namespace Zarvex::Abtesting {
class ABTestingDataStorage;
}
namespace Zarvex::Login {
class ZarLogin;
}
namespace Zarvex::Analytics {
class SessionUtilities;
}

namespace Zarvex::Zarlytics {

class ZarlyticsDataCache;

// The maker's analytics client: every event becomes a Pub/Sub message of text attributes kept
// in persisted batches (up to 61 each) and published to the "user_event" topic every few
// seconds, on focus loss and after a purchase; user properties go to "user_property" as one
// message. Publishing needs the service account's access token. A failed publish keeps its
// batch. HTTP runs on the engine's HTTP thread; everything else on the main thread.
class ZarlyticsClient : public Analytics::AnalyticsProviderOf<ZarlyticsConfig>,
                        public Analytics::IAnalyticsEventEmitter,
                        public Analytics::IAnalyticsPropertyEmitter,
                        public Analytics::IAnalyticsTransactionEmitter {
public:
    using Message = Json::SerializableJSONNode;
    using EventBatch = Batching::Batch<Message>;
    using BATCH_RESPONSE = Batching::BATCH_RESPONSE;

    static constexpr const char* NAME = "ZarlyticsClient";
    static constexpr const char* CLASS_NAME = "ZarlyticsClient";
    static constexpr std::size_t MAX_ATTRIBUTE_CHARACTERS = 800;
    // Pub/Sub refuses an attribute value above this many bytes.
    static constexpr std::size_t MAX_ATTRIBUTE_BYTES = 1024;
    static constexpr float TOKEN_RETRY_SECONDS = 15;
    static constexpr int TOKEN_ATTEMPT_TIMEOUT_MS = 10000;

    // Its stored and settings types, and its entry in the hub's provider table.
    static void RegisterType(Engine::TypeRegistry& registry);
    static void Install();

    ZarlyticsClient();
    ~ZarlyticsClient() override;

    bool IsReady() const override { return HasBeenSetup(); }
    std::string Name() const override { return NAME; }
    std::string LogEmitterId() const override { return NAME; }
    bool CanRunOnPlatform() const override { return true; }
    void Reset() override;

    // The batcher's process function: one publish call for the whole batch.
    Engine::Task<BATCH_RESPONSE> ProcessEventsBatch(EventBatch& batch);
    // Publishes one body: STOP_PROCESSING_QUEUE without token or network, RETRY on failure.
    Engine::Task<BATCH_RESPONSE> PushMessage(std::string body, std::string address);
    // False (and a token fetch started unless one runs) when the token is missing or ends soon.
    bool IsTokenValid();
    Engine::Task<> SendPendingUserProp();
    // One batch pass now.
    Engine::Task<> FlushEvents();

    // {"attributes": texts of the parameters}: empty values left out, values cut to 800
    // characters (and 1024 bytes) and named in "trimmed_attributes".
    static Engine::OrderedJson GenerateMessageAttributesFromDictionary(
        const Analytics::AnalyticsParameters& map);
    // Round to the nearest cent, clamped to the 32-bit range.
    static std::int32_t ToCents(double amount);

    const TokenMetaData& Token() const { return _tokenMetaData; }
    bool HasPendingUserProperties();
    Batching::BatchManager<Message>* EventBatcher() { return _eventBatchManager.get(); }
    void OnAppFocusChanged(bool focusIsOn);

protected:
    void BridgeProcessor(Analytics::AnalyticsObject::Item record) override;
    void Setup() override;
    void PostInit() override;

private:
    struct Collaborators;

    Engine::Task<> PostInitAsync(Engine::CancellationToken token);
    bool CacheAndCheckDependencies();
    void TokenSetup();
    Engine::Task<BackOff::AsyncResult> RetrieveToken();
    void CompleteSendingEvent(const std::string& name, float value,
                              const Analytics::AnalyticsParameters& parameters);
    void CompleteSendingTransaction(const Analytics::AnalyticsObject& record);
    void CompleteSendingProperty(const Analytics::AnalyticsObject& record);
    void UpdateEventPayloadWithMandatoryParameters(Analytics::AnalyticsParameters& map,
                                                   bool keepExistingKeys);
    void SetupAbTestData();
    Analytics::AnalyticsParameters GenerateUserPropPayload();
    void BuildPendingUserProperties();
    void StoreUserProps();
    void StartInBackground(Engine::Task<> task);

    std::unique_ptr<Collaborators> _services;
    std::shared_ptr<ZarlyticsDataCache> _zarlyticsDataCache;
    std::unique_ptr<Batching::BatchManager<Message>> _eventBatchManager;
    std::string _liveTestNames;
    std::string _liveGroupNames;
    TokenMetaData _tokenMetaData;
    bool _retrievingToken = false;
    std::unique_ptr<BackOff::ExponentialBackOffAsync> _fetchTokenBackOff;
    Api::BasicApiClient _basicApiClient;
    std::mutex _lockUserProp;
    std::map<std::string, std::string> _userProps;
    std::optional<std::string> _pendingUserProperties;
    std::uint64_t _focusRegistration = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Zarvex::Zarlytics
