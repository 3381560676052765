#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflection/OrderedJson.h"
#include "tests/fakes/FakeHttpServer.h"

namespace Fakes {

// The two Pub/Sub publish calls of one project on 127.0.0.1, checking each as the real peer
// would: a Bearer token the token fake issued, a JSON body whose "messages" is an array of at
// most 1000 messages ("user_event") or one message ("user_property"), every attribute a text of
// at most 1024 bytes, at most 100 attributes, no empty message. An accepted body is kept;
// a refused one gets 400 (401 for a bad token). Scripted statuses answer the next calls.
class FakePubSubServer {
public:
    using TokenCheck = std::function<bool(const std::string& token)>;

    FakePubSubServer(std::string project, TokenCheck tokenIsValid);

    FakeHttpServer& Http() { return _http; }
    std::string BaseUrl() const { return _http.BaseUrl(); }
    std::string EventPath() const { return "/v1/projects/" + _project + "/topics/user_event:publish"; }
    std::string UserPropertyPath() const {
        return "/v1/projects/" + _project + "/topics/user_property:publish";
    }

    // The next calls (either topic) answer these statuses, in order, before the checks.
    void QueueStatuses(std::vector<int> statuses);
    // Accepted bodies, parsed, in arrival order.
    std::vector<Engine::OrderedJson> Events() const;
    std::vector<Engine::OrderedJson> UserProperties() const;
    std::vector<std::string> RawBodies() const;
    std::string LastRefusal() const;

private:
    FakeReply Answer(const RecordedRequest& request, bool events);

    std::string _project;
    TokenCheck _tokenIsValid;
    mutable std::mutex _lock;
    std::deque<int> _statuses;
    std::vector<Engine::OrderedJson> _events;
    std::vector<Engine::OrderedJson> _userProperties;
    std::vector<std::string> _raw;
    std::string _lastRefusal;
    // Last, so it is destroyed first: its threads are joined before the state they touch goes.
    FakeHttpServer _http;
};

}  // namespace Fakes
