#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Engine {
class HttpRequest;
}

namespace Zarvex::IngameEditor::Chat {

// The five Web API calls log sharing makes, each a multipart POST of plain UTF-8 parts with the
// bot token in the form field "token". A call completes with the HTTP reply whatever its status,
// or with null when nothing came back (after a warning); TLS peers are verified.
class SlackWebApi {
public:
    using Reply = std::shared_ptr<Engine::HttpRequest>;
    static constexpr int TimeoutSeconds = 30;

    // The service's base address (scheme and host), from the settings.
    explicit SlackWebApi(std::string baseAddress);

    Engine::Task<Reply> SendCurlSlackRequest(std::string asUser, std::string logsListStr, std::string channel,
                                             std::string token, std::string threadTs) const;
    Engine::Task<Reply> SendFileToSlack(std::string content, std::string channelID, std::string token,
                                        std::string filename, std::string threadTs) const;
    Engine::Task<Reply> GetSlackMember(std::string token) const;
    Engine::Task<Reply> GetSlackChannels(std::string token) const;
    Engine::Task<Reply> JoinSlackChannel(std::string token, std::string channelID) const;

    // The "id" of the first member or channel of that exact name, else "-1" with `error` set.
    static std::string FindUserID(const std::string& userName, const std::string& content,
                                  std::string& error);
    static std::string FindChannelID(const std::string& channelName, const std::string& content,
                                     std::string& error);

    // The "id" of the first element of the list under `listKey` named `name`; none when no name
    // matches (a reply without the list has none). Throws when the reply cannot be read.
    static std::optional<std::string> FindId(const std::string& listKey, const std::string& name,
                                             const std::string& content);
    // https, or plain http to this machine only (local test peers): the token never travels in clear.
    static bool IsAllowedBaseAddress(const std::string& address);

    // The text with every occurrence of the token masked, for anything that may reach a log line.
    static std::string Redact(std::string text, const std::string& token);

private:
    struct Field {
        const char* name;
        std::string value;
    };
    Engine::Task<Reply> Post(std::string path, std::vector<Field> fields, std::string token,
                             std::string failureText) const;

    std::string _baseAddress;
};

}  // namespace Zarvex::IngameEditor::Chat
