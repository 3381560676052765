#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fakes/FakeHttpServer.h"

namespace Fakes {

// The chat service's Web API on 127.0.0.1: the message post, file upload, users list, channels
// list and channel join, each checking the bot token in its "token" part. Members and channels
// are scripted; a channel may be one the bot has not joined ("not_in_channel" on upload, until a
// join). Requests are recorded with their multipart parts in the order they came over the wire.
class FakeChatService {
public:
    static constexpr const char* DefaultToken =
        "test-bot-123456789012-1234567890123-abcdefghijklmnopqrstuvwx";
    static constexpr const char* PostMessage = "/api/chat.postMessage";
    static constexpr const char* Upload = "/api/files.upload";
    static constexpr const char* UsersList = "/api/users.list";
    static constexpr const char* ChannelsList = "/api/conversations.list";
    static constexpr const char* Join = "/api/conversations.join";

    explicit FakeChatService(std::string token = DefaultToken);
    ~FakeChatService();
    FakeChatService(const FakeChatService&) = delete;
    FakeChatService& operator=(const FakeChatService&) = delete;

    bool IsRunning() const { return _server.IsRunning(); }
    std::string BaseUrl() const { return _server.BaseUrl(); }
    FakeHttpServer& Server() { return _server; }

    void AddMember(std::string name, std::string id);
    void AddChannel(std::string name, std::string id, bool joined = true);
    // The nth call (from 1) of a route answers with this HTTP status / this refusal code.
    void FailWithStatus(std::string path, int nth, int status);
    void RefuseWith(std::string path, int nth, std::string errorCode);
    // Every call of a route answers with this body (broken JSON, say).
    void AnswerWithBody(std::string path, std::string body);

    std::vector<RecordedRequest> Requests(std::string_view path) const { return _server.Requests(path); }
    std::size_t Count(std::string_view path) const { return _server.RequestCount(path); }
    // The names of a request's parts, in order, and one part's data.
    static std::vector<std::string> PartNames(const RecordedRequest& request);
    static std::optional<std::string> Part(const RecordedRequest& request, std::string_view name);
    // The channel each message post went to, in order, with its thread time stamp.
    std::vector<std::pair<std::string, std::string>> Posts() const;

private:
    struct State;
    std::shared_ptr<State> _state;
    FakeHttpServer _server;
};

}  // namespace Fakes
