#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Task.h"
#include "playerdata/backend/AbstractApiClient.h"
#include "playerdata/backend/AnalyticsLevels.h"
#include "playerdata/backend/AuthType.h"
#include "playerdata/backend/AuthTypeComparer.h"
#include "playerdata/backend/SecretRedactor.h"
#include "playerdata/backend/TimestampData.h"
#include "playerdata/backend/ZarApiResponse.h"

namespace Zarvex::Api {

// The maker's backend protocol: a form POST to BaseUrl/entity/auth-kind/route carrying the
// caller's fields, the credential (token, or bcrypt signature and timestamp), the app fields
// and a local timestamp; the reply is the envelope {"status", "data", "errors"}. No backend
// failure reaches the caller as an error: every outcome is a ResponseStatus.
class ZarApiClient : public AbstractApiClient {
public:
    static constexpr const char* PLAYER_AUTH_TOKEN_DATACACHE_KEY = "ZarvexAuthToken";
    static constexpr const char* MEMBER_AUTH_TOKEN_DATACACHE_KEY = "MemberAuthToken";
    static constexpr const char* DEFAULT_ENTITY_ID = "api";

    // The service's base URL without a trailing "/".
    virtual std::string BaseUrl() const = 0;
    // The app's bcrypt salt ("$2a$10$" + 22 characters), from the settings asset.
    virtual std::string Salt() const;
    virtual AnalyticsLevels DefaultAnalyticsLevel() const { return AnalyticsLevels::None; }

    // The body passes to the client. The caller never puts in a name the client adds
    // ("token", "signature", "platform", "app_version", "appBuildNumber", "timezoneDiff",
    // nor "timestamp" for SIGNED): that faults the task with std::invalid_argument.
    template <class T>
    Engine::Task<std::shared_ptr<const ZarApiResponse<T>>> SendRequest(AuthType authType, std::string route,
                                                                       Dictionary body = nullptr);

    // The request URL; none (and `problem` set) when base, entity and route make no usable address.
    std::optional<std::string> GetUriFromCache(AuthType authType, const std::string& route,
                                               const TextDictionary& body, std::string* problem = nullptr);
    std::optional<std::string> BuildUri(AuthType authType, const std::string& route,
                                        const std::string& entityId, std::string* problem = nullptr);

    const std::string& EntityId();
    const std::string& BaseUrlWithEntityId();
    const std::string& AppVersion();
    std::int32_t AppBuildNumber();
    static constexpr const char* Platform() { return "android"; }
    const std::string& TimeZoneDiff();
    AnalyticsLevels CurrentAnalyticsLevel();

    // (local hour - UTC hour + 36) mod 24 - 12 at the given moment.
    static int ComputeTimeZoneDiff(std::int64_t unixSeconds);
    // The device clock's local wall time in milliseconds since 1970.
    static std::int64_t LocalTimestampMilliseconds();

    // Sends one request-analytics event when the level allows it (no hub is present, so none
    // leaves the app yet); a flag that names no event writes its line.
    void SendAnalyticsEvent(AnalyticsLevels flag, const std::string& uri, const std::string& requestId,
                            const std::string& errorMessage);

protected:
    ZarApiClient() = default;

    // One error line through the client's logger (dropped while there is none).
    void LogError(const std::string& line);

private:
    enum class OutcomeKind { AuthRequired, IdRequired, Retry, Reply };
    struct Outcome {
        OutcomeKind Kind = OutcomeKind::Retry;
        std::string Body;
        long HttpCode = 0;
        bool ProtocolError = false;
    };
    static Outcome Answer(OutcomeKind kind) {
        Outcome outcome;
        outcome.Kind = kind;
        return outcome;
    }
    // Everything but reading the envelope; the request is disposed before it answers.
    Engine::Task<Outcome> SendCore(AuthType authType, std::string route, Dictionary body);

    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    std::mutex _uriByRouteCacheLock;
    std::map<std::string, std::unordered_map<AuthType, std::string, AuthTypeComparer, AuthTypeComparer>,
             CaseInsensitiveLess>
        _uriByRouteCache;
    bool _entityIdFixed = false;
    std::string _entityId;
    std::string _baseUrlWithEntityId;
    std::string _appVersion;
    std::int32_t _appBuildNumber = -1;
    std::string _timeZoneDiff;
    int _currentAnalyticsLevel = -1;
};

template <class T>
Engine::Task<std::shared_ptr<const ZarApiResponse<T>>> ZarApiClient::SendRequest(AuthType authType,
                                                                                 std::string route,
                                                                                 Dictionary body) {
    using Response = ZarApiResponse<T>;
    std::weak_ptr<void> life = Life();
    Outcome outcome = co_await SendCore(authType, route, std::move(body));
    switch (outcome.Kind) {
        case OutcomeKind::AuthRequired:
            co_return Response::AuthRequiredResponse();
        case OutcomeKind::IdRequired:
            co_return Response::IdRequiredResponse();
        case OutcomeKind::Retry:
            co_return Response::RetryResponse();
        case OutcomeKind::Reply:
            break;
    }
    if (life.expired()) co_return Response::RetryResponse();
    std::string error;
    std::optional<Response> parsed = Response::Parse(outcome.Body, &error);
    if (!parsed) {
        // The parser's message quotes what it last read, which may be a credential.
        error = error.substr(0, error.find("; last read"));
        LogError("Failed to parse response from " + route +
                 "!\nresponseContent: " + SecretRedactor::ForLog(outcome.Body) + "\n" + error);
        co_return Response::RetryResponse();
    }
    if (outcome.ProtocolError) {
        for (auto& entry : parsed->errors)
            if (entry.httpStatus == 0) entry.httpStatus = static_cast<std::int32_t>(outcome.HttpCode);
    }
    co_return std::make_shared<const Response>(std::move(*parsed));
}

}  // namespace Zarvex::Api
