/*
 * Sends the player's consent answers to the backend and writes the date they were given in ISO
 * form with the zone's offset. SendData fills the request body, taking AnswerDateNow when the
 * caller brings no date; AnswerDateNow finds the local offset and leaves the layout to
 * FormatAnswerDate.
 */
#include "playerdata/consent/GdprConsentClient.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/core/Time.h"
#include "playerdata/backend/SecretRedactor.h"
#include "playerdata/consent/GdprConsent.h"
#include "playerdata/consent/GdprConsentSettings.h"

namespace Zarvex::GDPR {

std::string GdprConsentClient::BaseUrl() const {
    // The optional remembers an empty host as well, so a missing asset is looked up once per
    // client.
    if (!_baseUrl) {
        auto settings = GdprConsentSettings::Load();
        _baseUrl = settings ? settings->_baseUrl : std::string();
    }
    return *_baseUrl;
}

std::string GdprConsentClient::FormatAnswerDate(std::chrono::system_clock::time_point utc,
                                                long offsetSeconds) {
    using namespace std::chrono;
    // Ticks are 100 ns, hence nanoseconds / 100, and one second of offset is 10,000,000 ticks.
    auto localTicks = duration_cast<nanoseconds>(utc.time_since_epoch()).count() / 100 +
                      static_cast<std::int64_t>(offsetSeconds) * 10'000'000;
    auto date = Dates::DateTime(Dates::DateTime::UnixEpochTicks + localTicks, Dates::DateTimeKind::Local);
    std::int64_t fraction = date.Ticks() % Dates::TimeSpan::TicksPerSecond;
    // The sign is printed apart, so the minutes come from the magnitude: -12600 s gives 210
    // minutes and ends as "-03:30".
    long offsetMinutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02ld:%02ld", date.Year(),
                  date.Month(), date.Day(), date.Hour(), date.Minute(), date.Second(),
                  static_cast<long long>(fraction), offsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return text;
}

std::string GdprConsentClient::AnswerDateNow() {
    auto now = Engine::Time::UtcNow();
    std::time_t moment = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&moment, &local);
    // tm_gmtoff is the offset in force at that very moment, daylight saving included.
    return FormatAnswerDate(now, local.tm_gmtoff);
}

// The strings are taken by value, so they live in the coroutine while the request is awaited.
Engine::Task<bool> GdprConsentClient::SendData(std::string consentMap, std::string popupVersion, bool lat,
                                               std::string language, std::optional<std::string> answerDate) {
    auto body = GetRequestBody();
    body->Set("user_consent", consentMap);
    body->Set("popup_version", popupVersion);
    body->Set("lat_user", lat ? "true" : "false");
    body->Set("answer_date", answerDate ? *answerDate : AnswerDateNow());
    body->Set("language", language);
    auto reply = co_await SendRequest<GdprConsent>(Api::AuthType::PLAYER, Route, std::move(body));
    if (reply->Status() != Api::ResponseStatus::SUCCESS)
        throw std::runtime_error("Failed to get data, response: " +
                                 Api::SecretRedactor::ForLog(reply->ToString()));
    co_return true;
}

}  // namespace Zarvex::GDPR
