/*
 * Plays the two publish calls of one project and keeps the bodies that pass. Both routes lead to
 * Answer, whose flag tells the event topic, with an array of messages, from the user property
 * topic, with a single one. A queued status goes out first; otherwise token, content type, body
 * and messages are checked in that order, and the first failure decides the reply and LastRefusal.
 * The server's threads and the test share the results under _lock.
 */
#include "tests/fakes/FakePubSubServer.h"

namespace Fakes {
namespace {

// Empty when the message passes.
std::string CheckMessage(const Engine::OrderedJson& message) {
    if (!message.is_object()) return "message not an object";
    auto attributes = message.find("attributes");
    if (attributes == message.end() || !attributes->is_object() || attributes->empty())
        return "message without attributes";
    if (attributes->size() > 100) return "more than 100 attributes";
    for (const auto& [key, value] : attributes->items()) {
        if (!value.is_string()) return "attribute " + key + " is not a string";
        // size() counts bytes, not characters: 512 two-byte UTF-8 characters make 1024 and pass,
        // one more byte fails.
        if (value.get<std::string>().size() > 1024) return "attribute " + key + " over 1024 bytes";
        if (key.size() > 256) return "attribute name over 256 bytes";
    }
    return {};
}

}  // namespace

FakePubSubServer::FakePubSubServer(std::string project, TokenCheck tokenIsValid)
    : _project(std::move(project)), _tokenIsValid(std::move(tokenIsValid)) {
    _http.SetHandler("POST", EventPath(), [this](const RecordedRequest& r) { return Answer(r, true); });
    _http.SetHandler("POST", UserPropertyPath(),
                     [this](const RecordedRequest& r) { return Answer(r, false); });
}

void FakePubSubServer::QueueStatuses(std::vector<int> statuses) {
    std::lock_guard<std::mutex> guard(_lock);
    for (int status : statuses) _statuses.push_back(status);
}

std::vector<Engine::OrderedJson> FakePubSubServer::Events() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _events;
}

std::vector<Engine::OrderedJson> FakePubSubServer::UserProperties() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _userProperties;
}

std::vector<std::string> FakePubSubServer::RawBodies() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _raw;
}

std::string FakePubSubServer::LastRefusal() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _lastRefusal;
}

FakeReply FakePubSubServer::Answer(const RecordedRequest& request, bool events) {
    std::lock_guard<std::mutex> guard(_lock);
    // Each queued status serves one call and skips the checks, so the body is not kept, even for a
    // 200, and LastRefusal does not change.
    if (!_statuses.empty()) {
        int status = _statuses.front();
        _statuses.pop_front();
        return FakeReply::Json(R"({"error":{"code":)" + std::to_string(status) + "}}", status);
    }
    auto refuse = [&](std::string why, int status = 400) {
        _lastRefusal = std::move(why);
        return FakeReply::Json(R"({"error":{"code":)" + std::to_string(status) + "}}", status);
    };
    std::string authorization = request.Header("Authorization").value_or("");
    // "Bearer " is 7 characters, so substr(7) is the bare token. The check runs with _lock held,
    // so it must not call this server's accessors, which take the same lock.
    if (!authorization.starts_with("Bearer ") || !_tokenIsValid(authorization.substr(7)))
        return refuse("token", 401);
    if (request.Header("Content-Type").value_or("").find("application/json") == std::string::npos)
        return refuse("content type");
    auto body = Engine::OrderedJson::parse(request.Body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return refuse("body not a JSON object");
    auto messages = body.find("messages");
    if (messages == body.end()) return refuse("no messages");
    if (events) {
        if (!messages->is_array() || messages->empty()) return refuse("messages not a non-empty array");
        if (messages->size() > 1000) return refuse("more than 1000 messages");
        // One bad message refuses the whole batch, and nothing of it is kept.
        for (const auto& message : *messages)
            if (auto why = CheckMessage(message); !why.empty()) return refuse(why);
        // Stored as a copy, since messages still points into body and is read again for the ids.
        _events.push_back(body);
    } else {
        if (auto why = CheckMessage(*messages); !why.empty()) return refuse(why);
        _userProperties.push_back(body);
    }
    _raw.push_back(request.Body);
    std::string ids = "[";
    // An id joins the number of bodies accepted so far on both topics with the message's index: a
    // second body with two messages gets "2-0" and "2-1". A single message is an object, whose
    // size() would count its fields, so it is taken as 1.
    for (std::size_t i = 0; i < (messages->is_array() ? messages->size() : 1); ++i)
        ids += (i ? ",\"" : "\"") + std::to_string(_raw.size()) + "-" + std::to_string(i) + "\"";
    return FakeReply::Json(R"({"messageIds":)" + ids + "]}");
}

}  // namespace Fakes
