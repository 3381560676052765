/*
 * Answers GET "/" with a Date header the test controls. The setters choose the source of the date
 * and Answer reads it at each request: an omitted date outranks a raw text, then come a fixed
 * time, a followed clock and last the system clock. Both sides share this state under _lock.
 */
#include "tests/fakes/FakeTimeServer.h"

#include <ctime>

namespace Fakes {

FakeTimeServer::FakeTimeServer() {
    _http.SetHandler("GET", "/", [this](const RecordedRequest&) { return Answer(); });
}

void FakeTimeServer::SetServerTime(TimePoint time) {
    std::lock_guard<std::mutex> guard(_lock);
    _fixed = time;
    _follow = {};
    _raw.reset();
    _omit = false;
}

void FakeTimeServer::FollowClock(ClockReader reader, std::chrono::milliseconds offset) {
    std::lock_guard<std::mutex> guard(_lock);
    _follow = std::move(reader);
    _offset = offset;
    _fixed.reset();
    _raw.reset();
    _omit = false;
}

void FakeTimeServer::SetRawDate(std::string text) {
    std::lock_guard<std::mutex> guard(_lock);
    _raw = std::move(text);
    _omit = false;
}

void FakeTimeServer::OmitDate() {
    std::lock_guard<std::mutex> guard(_lock);
    // Sets only the flag, so the chosen source stays stored; the next SetServerTime, FollowClock
    // or SetRawDate brings the header back.
    _omit = true;
}

void FakeTimeServer::SetStatus(int status) {
    std::lock_guard<std::mutex> guard(_lock);
    _status = status;
}

void FakeTimeServer::NoteArrivals(ClockReader reader) {
    std::lock_guard<std::mutex> guard(_lock);
    _arrivalReader = std::move(reader);
}

std::vector<FakeTimeServer::TimePoint> FakeTimeServer::Arrivals() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _arrivals;
}

std::string FakeTimeServer::FormatImfFixdate(TimePoint time) {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // floor rounds towards the past even before 1970, where a plain cast would turn half a second
    // before the epoch into 0.
    auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    // tm_mon counts from 0 and tm_year from 1900, so 10 and 94 print as Nov 1994. The fixed name
    // tables keep the text independent of the locale.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

FakeReply FakeTimeServer::Answer() {
    std::lock_guard<std::mutex> guard(_lock);
    // This reader and the followed clock run with _lock held, so they must not call methods of
    // this object that lock.
    if (_arrivalReader) _arrivals.push_back(_arrivalReader());
    FakeReply reply = FakeReply::Text("ok", _status);
    if (_omit) return reply;
    if (_raw) return std::move(reply).WithHeader("Date", *_raw);
    TimePoint now = _fixed ? *_fixed : _follow ? _follow() + _offset : std::chrono::system_clock::now();
    return std::move(reply).WithHeader("Date", FormatImfFixdate(now));
}

}  // namespace Fakes
