#pragma once
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "tests/fakes/FakeHttpServer.h"

namespace Fakes {

// A web server that plays the trusted-time peer on 127.0.0.1: every GET of "/" answers 200 with a
// "Date" field. The date is the test's server time, set directly or as an offset from a clock
// the test gives; faults: no Date field, a raw Date text, an error status.
class FakeTimeServer {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using ClockReader = std::function<TimePoint()>;

    FakeTimeServer();

    FakeHttpServer& Http() { return _http; }
    std::string Url() const { return _http.Url("/"); }
    std::size_t RequestCount() const { return _http.RequestCount("/"); }

    // The Date field shows this instant (to the second, rounded down).
    void SetServerTime(TimePoint time);
    // The Date field shows reader() + offset at each request (reader runs on a server thread).
    void FollowClock(ClockReader reader, std::chrono::milliseconds offset);
    // The Date field carries this text as it is.
    void SetRawDate(std::string text);
    void OmitDate();
    // Answers this status (with a Date field) until ClearStatus.
    void SetStatus(int status);
    // Every request also notes reader() at its arrival.
    void NoteArrivals(ClockReader reader);
    std::vector<TimePoint> Arrivals() const;

    // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT".
    static std::string FormatImfFixdate(TimePoint time);

private:
    FakeReply Answer();

    FakeHttpServer _http;
    mutable std::mutex _lock;
    std::optional<TimePoint> _fixed;
    ClockReader _follow;
    std::chrono::milliseconds _offset{0};
    std::optional<std::string> _raw;
    bool _omit = false;
    int _status = 200;
    ClockReader _arrivalReader;
    std::vector<TimePoint> _arrivals;
};

}  // namespace Fakes
