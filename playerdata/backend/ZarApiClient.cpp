/*
 * Carries a request from route, auth kind and form body to an Outcome, which the SendRequest
 * template turns into a typed envelope. SendCore runs in a fixed order: credential, address,
 * credential fields, app fields, POST, then reading the transport result. A SIGNED request first
 * calls SendRequest again for the PUBLIC timestamp route, which needs no signature, so the
 * recursion stops after one level. The getters for entity, version, build number and time zone
 * compute on first use and keep the result in members. SendCore checks after each wait that the
 * client still exists before it touches them again.
 */
#include "playerdata/backend/ZarApiClient.h"

#include <ctime>
#include <stdexcept>

#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "platform/Bcrypt.h"
#include "playerdata/backend/AnalyticsLevelsExtensions.h"
#include "playerdata/backend/AuthTypeExtensions.h"
#include "playerdata/backend/BackendSeams.h"
#include "playerdata/backend/BackendUrl.h"
#include "playerdata/backend/Uuid.h"
#include "playerdata/backend/ZarApiSettings.h"

namespace Zarvex::Api {
namespace {

constexpr char PathSeparator = '/';

std::string StoredText(const char* key) {
    Engine::PreferenceStore* store = Engine::PreferenceStore::Instance();
    // A missing store or an entry of another kind yields empty text, which SendCore treats as not
    // being authenticated.
    if (!store || store->KindOf(key) != Engine::PreferenceStore::Kind::String) return {};
    return store->GetString(key);
}

// A caller's field with a name the client adds would be sent twice.
void AddOwn(TextDictionary& body, std::string_view name, std::string_view value, const std::string& route) {
    if (!body.TryAdd(name, value)) {
        throw std::invalid_argument("body of " + route + " already holds the field '" + std::string(name) +
                                    "', which the client adds itself");
    }
}

// bcrypt at cost 10 takes tens of milliseconds: a worker computes it. Built outside the
// coroutine, so the lambda's captures live in an ordinary frame.
Engine::Task<std::optional<std::string>> SignOffMainThread(std::string text, std::string salt) {
    return Engine::Tasks::Run(
        [text = std::move(text), salt = std::move(salt)] { return Platform::Bcrypt::Hash(text, salt); });
}

}  // namespace

// Orders the routes of the URI cache without regard to case: "Login" and "login" are neither less
// than the other, so they share one slot. When one text is a prefix of the other, the shorter
// comes first.
bool ZarApiClient::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

std::string ZarApiClient::Salt() const {
    auto settings = ZarApiSettings::Get();
    return settings ? settings->Salt() : std::string();
}

void ZarApiClient::LogError(const std::string& line) {
    if (Logging::ZarLogger* logger = Logger()) logger->LogError(Name(), line);
}

const std::string& ZarApiClient::EntityId() {
    // The first call settles the value for the client's lifetime, even when it had to fall back to
    // DEFAULT_ENTITY_ID. URLs built from it therefore stay consistent.
    if (!_entityIdFixed) {
        std::optional<ApplicationIdentity> identity = BackendSeams::Identity();
        _entityId = identity && !identity->EntityId.empty() ? identity->EntityId : DEFAULT_ENTITY_ID;
        _entityIdFixed = true;
    }
    return _entityId;
}

const std::string& ZarApiClient::BaseUrlWithEntityId() {
    if (_baseUrlWithEntityId.empty()) _baseUrlWithEntityId = BaseUrl() + PathSeparator + EntityId();
    return _baseUrlWithEntityId;
}

const std::string& ZarApiClient::AppVersion() {
    // Without an identity the text stays empty, so the next call asks again.
    if (_appVersion.empty()) {
        if (auto identity = BackendSeams::Identity()) _appVersion = identity->Version;
    }
    return _appVersion;
}

std::int32_t ZarApiClient::AppBuildNumber() {
    // -1 means not known yet; it is also what callers receive until an identity is present.
    if (_appBuildNumber == -1) {
        if (auto identity = BackendSeams::Identity()) _appBuildNumber = identity->BuildNumber;
    }
    return _appBuildNumber;
}

int ZarApiClient::ComputeTimeZoneDiff(std::int64_t unixSeconds) {
    std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    std::tm utc{};
    localtime_r(&moment, &local);
    gmtime_r(&moment, &utc);
    // Adding 36 keeps the dividend positive and the final subtraction brings the result into -12
    // to 11. Local 1 and UTC 23 give (1 - 23 + 36) % 24 - 12 = 2, so a date change between the two
    // clocks does no harm.
    return ((local.tm_hour - utc.tm_hour + 36) % 24) - 12;
}

const std::string& ZarApiClient::TimeZoneDiff() {
    // Computed once per client, so a later change of zone or daylight saving does not alter the
    // value sent.
    if (_timeZoneDiff.empty()) {
        _timeZoneDiff = std::to_string(ComputeTimeZoneDiff(Engine::Time::UtcNowUnixMilliseconds() / 1000));
    }
    return _timeZoneDiff;
}

std::int64_t ZarApiClient::LocalTimestampMilliseconds() {
    std::int64_t utcMs = Engine::Time::UtcNowUnixMilliseconds();
    std::time_t moment = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    localtime_r(&moment, &local);
    // tm_gmtoff is in seconds east of UTC: at two hours east, 7200 * 1000 adds 7,200,000 ms to the
    // UTC time.
    return utcMs + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

AnalyticsLevels ZarApiClient::CurrentAnalyticsLevel() {
    if (_currentAnalyticsLevel == -1) _currentAnalyticsLevel = static_cast<int>(DefaultAnalyticsLevel());
    return static_cast<AnalyticsLevels>(_currentAnalyticsLevel);
}

void ZarApiClient::SendAnalyticsEvent(AnalyticsLevels flag, const std::string& uri,
                                      const std::string& requestId, const std::string& errorMessage) {
    (void)requestId;
    (void)errorMessage;
    // Exactly one of the three event flags is accepted; None or a combination is logged and
    // dropped.
    if (flag != AnalyticsLevels::Sending && flag != AnalyticsLevels::Success &&
        flag != AnalyticsLevels::Failure) {
        LogError("Failed to send analytics event for " + uri + "!\nAnalytics level " +
                 std::to_string(static_cast<int>(flag)) + " is not supported!");
        return;
    }
    if (!AnalyticsLevelsExtensions::HasFlagNonAlloc(CurrentAnalyticsLevel(), flag)) return;
    // The analytics hub is not part of the program yet: with it the event would go out here
    // as "api_request_send" / "api_request_success" / "api_request_fail".
}

std::optional<std::string> ZarApiClient::BuildUri(AuthType authType, const std::string& route,
                                                  const std::string& entityId, std::string* problem) {
    // An empty entity or the client's own one uses the stored prefix; a different one gets a
    // prefix built for this call only.
    std::string entityPart = entityId.empty() || entityId == EntityId()
                                 ? BaseUrlWithEntityId()
                                 : BaseUrl() + PathSeparator + entityId;
    std::string uri = entityPart + PathSeparator + std::string(AuthTypeExtensions::ToStringForUrl(authType)) +
                      PathSeparator + route;
    std::string why = BackendUrl::Problem(uri);
    if (!why.empty()) {
        if (problem) *problem = why;
        return std::nullopt;
    }
    return uri;
}

std::optional<std::string> ZarApiClient::GetUriFromCache(AuthType authType, const std::string& route,
                                                         const TextDictionary& body, std::string* problem) {
    // A body that names its own entity bypasses the cache, whose key holds only route and auth
    // kind and could not tell two entities apart.
    if (auto entityId = body.TryGetValue("entityId")) return BuildUri(authType, route, *entityId, problem);
    // Held through the build as well, so two callers cannot fill the same slot at once. BuildUri
    // must not take this lock, since std::mutex is not recursive.
    std::lock_guard<std::mutex> guard(_uriByRouteCacheLock);
    auto& byKind = _uriByRouteCache[route];
    if (byKind.empty()) byKind.reserve(static_cast<std::size_t>(AuthTypeExtensions::GetEnumCount()));
    auto found = byKind.find(authType);
    if (found != byKind.end()) return found->second;
    std::optional<std::string> uri = BuildUri(authType, route, {}, problem);
    // Only usable addresses are stored; after a failure the next call builds and checks the
    // address again.
    if (uri) byKind.emplace(authType, *uri);
    return uri;
}

Engine::Task<ZarApiClient::Outcome> ZarApiClient::SendCore(AuthType authType, std::string route,
                                                           Dictionary body) {
    // A weak reference does not prolong the client's life. Once it has expired after a wait, the
    // coroutine answers Retry without using any member.
    std::weak_ptr<void> life = Life();

    // 1. Credential.
    std::string token;
    if (authType == AuthType::PLAYER) token = StoredText(PLAYER_AUTH_TOKEN_DATACACHE_KEY);
    if (authType == AuthType::ADMIN || authType == AuthType::APP_ADMIN || authType == AuthType::ORG_ADMIN)
        token = StoredText(MEMBER_AUTH_TOKEN_DATACACHE_KEY);
    // Checked before a body is fetched or an address built, so a missing token sends nothing. A
    // body the caller passed in is handed back first.
    if (AuthTypeExtensions::UsesToken(authType) && token.empty()) {
        if (body) ReturnRequestBody(std::move(body));
        LogError("Failed to send request to " + route +
                 ", as you are not authenticated!\nPlease wait for ZarLogin service to be initialized before "
                 "issuing "
                 "this request.");
        co_return Answer(OutcomeKind::AuthRequired);
    }
    // From here on the body is not null, and the early answers below hand it back before they
    // return.
    if (!body) body = GetRequestBody();

    // 2. Address. One that cannot be used answers at once rather than after a time-out.
    std::string problem;
    std::optional<std::string> uri = GetUriFromCache(authType, route, *body, &problem);
    if (!uri) {
        ReturnRequestBody(std::move(body));
        LogError("Failed to send request to " + route + ": the backend address is not usable: " + problem);
        co_return Answer(OutcomeKind::Retry);
    }

    // 3. Credential fields.
    if (!token.empty()) AddOwn(*body, "token", token, route);
    if (authType == AuthType::SIGNED) {
        // TryGetValue returns a copy, so the id remains usable across the waits below.
        std::optional<std::string> id = body->TryGetValue("id");
        if (!id) {
            ReturnRequestBody(std::move(body));
            LogError("Failed to send signed request to " + route +
                     ", as no 'id' has been found to sign the request with!");
            co_return Answer(OutcomeKind::IdRequired);
        }
        // Tested before the timestamp request, so a body that breaks the rule faults the task
        // without a round trip.
        if (body->ContainsKey("signature") || body->ContainsKey("timestamp")) {
            throw std::invalid_argument("body of " + route + " already holds 'signature' or 'timestamp'");
        }
        // The signature covers the server's time rather than the device clock's, so this request
        // has to finish before signing starts.
        auto timestamp = co_await SendRequest<TimestampData>(AuthType::PUBLIC, "timestamp");
        if (life.expired()) co_return Answer(OutcomeKind::Retry);
        if (timestamp->Status() != ResponseStatus::SUCCESS || !timestamp->Data()) {
            ReturnRequestBody(std::move(body));
            LogError("Failed to send signed request to " + route +
                     " because timestamp request failed with response:\n" +
                     SecretRedactor::ForLog(timestamp->ToString()));
            co_return Answer(OutcomeKind::Retry);
        }
        std::string stamp = std::to_string(timestamp->Data()->Timestamp());
        std::string salt = Salt();
        // The signed text is the id directly followed by the stamp: id "42" and stamp "1700" give
        // "421700". The same stamp must go out as the "timestamp" field, or the signature would
        // not belong to the fields sent.
        std::optional<std::string> signature = co_await SignOffMainThread(*id + stamp, salt);
        if (life.expired()) co_return Answer(OutcomeKind::Retry);
        if (!signature) {
            ReturnRequestBody(std::move(body));
            LogError("Failed to send signed request to " + route +
                     ": the signing salt of the settings asset is missing or not a $2a$ salt");
            co_return Answer(OutcomeKind::Retry);
        }
        AddOwn(*body, "signature", *signature, route);
        AddOwn(*body, "timestamp", stamp, route);
    }

    // 4. App fields, then the local time when the caller gave none.
    AddOwn(*body, "platform", Platform(), route);
    AddOwn(*body, "app_version", AppVersion(), route);
    AddOwn(*body, "appBuildNumber", std::to_string(AppBuildNumber()), route);
    AddOwn(*body, "timezoneDiff", TimeZoneDiff(), route);
    // SIGNED requests already hold the server's stamp here, and replacing it would break the match
    // with the signature. For other kinds a timestamp from the caller wins.
    if (!body->ContainsKey("timestamp"))
        body->TryAdd("timestamp", std::to_string(LocalTimestampMilliseconds()));

    std::string requestId;
    // An id is drawn only when some analytics level is on; otherwise it stays empty.
    if (CurrentAnalyticsLevel() != AnalyticsLevels::None) requestId = Uuid::NewHyphenated();
    SendAnalyticsEvent(AnalyticsLevels::Sending, *uri, requestId, {});

    WebRequest request = co_await SendPostRequest(*uri, std::move(body), nullptr);
    if (life.expired()) co_return Answer(OutcomeKind::Retry);

    // 5. Transport.
    bool disposed = IsDisposed(request);
    std::string error;
    if (disposed) {
        error = "Request has been disposed";
    } else if (request->Result() == Engine::HttpResult::Success) {
        SendAnalyticsEvent(AnalyticsLevels::Success, *uri, requestId, {});
    } else {
        error = request->Error();
    }
    if (disposed || request->Result() != Engine::HttpResult::Success) {
        SendAnalyticsEvent(AnalyticsLevels::Failure, *uri, requestId, error);
        // A ProtocolError means the server did answer, with an HTTP error status, so its body is
        // still passed on as a Reply. Other failures have no envelope to read: they cancel the
        // client's pending requests and answer Retry.
        if (disposed || request->Result() != Engine::HttpResult::ProtocolError) {
            LogError("Response from " + route + " returned with an error:\n" + error);
            CancelPendingRequests();
            co_return Answer(OutcomeKind::Retry);
        }
    }

    Outcome outcome = Answer(OutcomeKind::Reply);
    // Body and status are taken before DisposeRequest, so the outcome does not depend on the
    // request afterwards.
    outcome.Body = request->Response().Body();
    outcome.HttpCode = request->Response().StatusCode();
    // Lets SendRequest put the HTTP status into envelope errors that carry none of their own.
    outcome.ProtocolError = request->Result() == Engine::HttpResult::ProtocolError;
    DisposeRequest(request);
    co_return outcome;
}

}  // namespace Zarvex::Api
