#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "tests/fakes/FakeHttpServer.h"

namespace Fakes {

// Plays the two outside services of the location lookup on 127.0.0.1 over FakeHttpServer:
// "/ip" answers the caller's public address as plain text, "/json.gp?ip=ADDRESS" a JSON
// location record for it. It notes in Problems() a lookup whose "ip" is missing or not one
// plain address. Scripted answers replace either reply; queued location answers are used once
// each, in order, then the standing one.
class FakeGeoServices {
public:
    static constexpr const char* IpPath = "/ip";
    static constexpr const char* LocationPath = "/json.gp";
    static constexpr const char* DefaultAddress = "203.0.113.7";

    FakeGeoServices();

    bool IsRunning() const { return _server.IsRunning(); }
    FakeHttpServer& Server() { return _server; }
    // The addresses as the settings asset names them.
    std::string IpAddressUrl() const { return _server.Url(IpPath); }
    std::string LocationServiceUrl() const { return _server.BaseUrl(); }

    void SetIpAnswer(FakeReply reply);
    void SetLocationAnswer(FakeReply reply);
    void QueueLocationAnswer(FakeReply reply);

    // A record as the service writes it, for a country and region; the rest plausible.
    static std::string LocationJson(const std::string& countryCode, const std::string& countryName,
                                    const std::string& region = "Ile-de-France",
                                    const std::string& city = "Paris");

    std::size_t IpRequests() const { return _server.RequestCount(IpPath); }
    std::size_t LocationRequests() const { return _server.RequestCount(LocationPath); }
    // The "ip" values of the lookups, decoded, in arrival order.
    std::vector<std::string> LookedUpAddresses() const;
    std::vector<std::string> Problems() const;

private:
    FakeReply AnswerLocation(const RecordedRequest& request);

    FakeHttpServer _server;
    mutable std::mutex _lock;
    FakeReply _locationAnswer;
    std::deque<FakeReply> _queued;
    std::vector<std::string> _problems;
};

}  // namespace Fakes
