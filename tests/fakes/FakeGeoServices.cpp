/*
 * Serves a public address lookup and a location lookup from one HTTP server. The address route is
 * a fixed reply, while the location route runs a handler that validates the query, then takes a
 * queued answer or falls back to the standing one. The location answers and the problem list are
 * shared between the test and the server threads under _lock.
 */
#include "tests/fakes/FakeGeoServices.h"

#include <arpa/inet.h>

namespace Fakes {
namespace {

// inet_pton parses numeric addresses without resolving names, so "localhost" or an address with a
// port fails. Sixteen bytes hold the larger, IPv6 result.
bool IsAddressLiteral(const std::string& text) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

}  // namespace

FakeGeoServices::FakeGeoServices() {
    _server.SetReply("GET", IpPath, FakeReply::Text(std::string(DefaultAddress) + "\n"));
    // The standing answer is set before the route exists, because the server is already running
    // and could call the handler at once.
    _locationAnswer = FakeReply::Json(LocationJson("FR", "France"));
    _server.SetHandler("GET", LocationPath,
                       [this](const RecordedRequest& request) { return AnswerLocation(request); });
}

void FakeGeoServices::SetIpAnswer(FakeReply reply) {
    _server.SetReply("GET", IpPath, std::move(reply));
}

void FakeGeoServices::SetLocationAnswer(FakeReply reply) {
    std::lock_guard<std::mutex> guard(_lock);
    _locationAnswer = std::move(reply);
}

void FakeGeoServices::QueueLocationAnswer(FakeReply reply) {
    std::lock_guard<std::mutex> guard(_lock);
    _queued.push_back(std::move(reply));
}

FakeReply FakeGeoServices::AnswerLocation(const RecordedRequest& request) {
    std::vector<RecordedRequest::Field> fields = request.QueryFields();
    std::lock_guard<std::mutex> guard(_lock);
    if (fields.size() != 1 || fields[0].first != "ip" || !IsAddressLiteral(fields[0].second)) {
        _problems.push_back("lookup with query '" + request.Query + "'");
        return FakeReply::Json(R"({"geoplugin_status":404})", 404);
    }
    if (!_queued.empty()) {
        FakeReply next = std::move(_queued.front());
        _queued.pop_front();
        return next;
    }
    return _locationAnswer;
}

// Arguments are spliced in without JSON escaping, so they must not contain quotes or backslashes.
// The currency, time zone and region code stay the same whatever country is given, and the request
// address is DefaultAddress. Backslashes in the raw literals reach the client as JSON escapes.
std::string FakeGeoServices::LocationJson(const std::string& countryCode, const std::string& countryName,
                                          const std::string& region, const std::string& city) {
    return std::string(R"({"geoplugin_request":")") + DefaultAddress +
           R"(","geoplugin_status":200,"geoplugin_delay":"2ms","geoplugin_credit":"test data",)" +
           R"("geoplugin_city":")" + city + R"(","geoplugin_region":")" + region +
           R"(","geoplugin_regionCode":"IDF","geoplugin_regionName":")" + region +
           R"(","geoplugin_areaCode":"","geoplugin_dmaCode":"","geoplugin_countryCode":")" + countryCode +
           R"(","geoplugin_countryName":")" + countryName +
           R"(","geoplugin_inEU":1,"geoplugin_euVATrate":20,"geoplugin_continentCode":"EU",)" +
           R"("geoplugin_continentName":"Europe","geoplugin_latitude":"48.8582","geoplugin_longitude":"2.3387",)" +
           R"("geoplugin_locationAccuracyRadius":"500","geoplugin_timezone":"Europe\/Paris",)" +
           R"("geoplugin_currencyCode":"EUR","geoplugin_currencySymbol":"&#8364;",)" +
           R"("geoplugin_currencySymbol_UTF8":"\u20ac","geoplugin_currencyConverter":0.9213})";
}

// Reads the server's record, so the "ip" values of rejected lookups appear as well.
std::vector<std::string> FakeGeoServices::LookedUpAddresses() const {
    std::vector<std::string> addresses;
    for (const RecordedRequest& request : _server.Requests(LocationPath)) {
        for (const auto& [name, value] : request.QueryFields())
            if (name == "ip") addresses.push_back(value);
    }
    return addresses;
}

std::vector<std::string> FakeGeoServices::Problems() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _problems;
}

}  // namespace Fakes
