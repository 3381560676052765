/*
 * Sends the chat service's Web API requests and looks up ids in JSON reply bodies. Each request
 * method builds a list of form fields and passes it to Post, which fills the form, sends it, waits
 * and turns a failure into a warning and a null reply. FindUserID and FindChannelID both work
 * through FindId and turn its misses and exceptions into "-1" plus an error text. The object keeps
 * only the base address, so the token comes in with each call.
 */
#include "ingame_editor/chat/SlackWebApi.h"

#include <exception>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/MultipartForm.h"
#include "foundation/json/JSON.h"
#include "foundation/json/JSONException.h"
#include "foundation/json/JSONNode.h"
#include "foundation/json/JSONValue.h"
#include "ingame_editor/console/LogSystem.h"
#include "playerdata/backend/WebRequestAwaiter.h"

namespace Zarvex::IngameEditor::Chat {
namespace {

// Each form part names its charset, so log text beyond ASCII is declared as UTF-8.
constexpr const char* PlainText = "text/plain; charset=utf-8";

}  // namespace

// Keeps two kinds of miss apart: an absent list or name gives nullopt, while a body that is not an
// object, or a list value that is not an array, throws. With
// {"members":[{"name":"ann","id":"U1"}]}, the key "members" and the name "ann" give "U1".
std::optional<std::string> SlackWebApi::FindId(const std::string& listKey, const std::string& name,
                                               const std::string& content) {
    Json::JSONValue root = Json::JSON::Parse(content);
    if (!root.IsObject()) throw Json::JSONException("the reply is not a JSON object");
    Json::JSONValue list = root.Node()->Get(listKey);
    if (list.IsNullLike()) return std::nullopt;  // no list: nothing matches
    if (!list.IsArray()) throw Json::JSONException("the value under \"" + listKey + "\" is not an array");
    for (int i = 0; i < list.Node()->Count(); ++i) {
        Json::JSONValue element = list.Node()->Get(i);
        // An element that is not an object is skipped, so it does not hide a later match.
        if (!element.IsObject()) continue;
        Json::JSONValue elementName = element.Node()->Get("name");
        if (elementName.IsString() && elementName.Node()->Value() == name) {
            Json::JSONValue id = element.Node()->Get("id");
            // The first match ends the search. One without an id gives an empty string, which
            // callers treat as found, unlike nullopt.
            return id.IsNullLike() ? std::string() : id.Node()->Value();
        }
    }
    return std::nullopt;
}

bool SlackWebApi::IsAllowedBaseAddress(const std::string& address) {
    if (address.rfind("https://", 0) == 0) return address.size() > 8;
    // Each prefix ends in ':' or '/', so a longer host name that merely starts with "localhost"
    // does not match.
    for (const char* local :
         {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
        if (address.rfind(local, 0) == 0) return true;
    // The same two hosts with neither port nor path, which the prefixes above cannot match.
    return address == "http://127.0.0.1" || address == "http://localhost";
}

// Drops trailing slashes because every request path starts with one: "host//" and
// "/api/users.list" join as "host/api/users.list".
SlackWebApi::SlackWebApi(std::string baseAddress) : _baseAddress(std::move(baseAddress)) {
    while (!_baseAddress.empty() && _baseAddress.back() == '/') _baseAddress.pop_back();
}

std::string SlackWebApi::Redact(std::string text, const std::string& token) {
    // An empty token would be found at position 0 each time, and the loop below would never end.
    if (token.empty()) return text;
    for (std::size_t at; (at = text.find(token)) != std::string::npos;)
        text.replace(at, token.size(), "[token]");
    return text;
}

// Takes its strings and fields by value because a coroutine's reference parameters could dangle
// once it suspends. The object itself is not copied, so it must still exist when the body reads
// _baseAddress.
Engine::Task<SlackWebApi::Reply> SlackWebApi::Post(std::string path, std::vector<Field> fields,
                                                   std::string token, std::string failureText) const {
    std::string prefix = std::string(Console::LogSystem::debugLogID) + failureText;
    try {
        Engine::MultipartForm form;
        for (const Field& field : fields) form.AddField(field.name, field.value, PlainText);
        auto request = Engine::HttpRequest::Post(_baseAddress + path);
        request->SetMultipartBody(std::move(form));
        request->SetTimeout(TimeoutSeconds);
        request->Send();
        Reply done = co_await Api::WebRequestAwaiter(request);
        // A protocol error still carries a server reply, so it is returned like a success and the
        // caller must look at the status itself.
        switch (done->Result()) {
            case Engine::HttpResult::Success:
            case Engine::HttpResult::ProtocolError:
                co_return done;
            default:
                break;
        }
        // Some failures may bring no error text; the name of the result then stands in, so the
        // warning is not blank.
        std::string error = done->Error().empty() ? Engine::ToString(done->Result()) : done->Error();
        Engine::Debug::LogWarning(prefix + Redact(error, token));
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(prefix + Redact(e.what(), token));
    }
    // Both failure paths end here, after their warning, so a null reply means the problem is
    // already logged.
    co_return nullptr;
}

Engine::Task<SlackWebApi::Reply> SlackWebApi::SendCurlSlackRequest(std::string asUser,
                                                                   std::string logsListStr,
                                                                   std::string channel, std::string token,
                                                                   std::string threadTs) const {
    // The token is copied into the form, not moved, because Post needs it again to mask error
    // texts.
    std::vector<Field> fields{{"as_user", std::move(asUser)},
                              {"text", std::move(logsListStr)},
                              {"token", token},
                              {"channel", std::move(channel)}};
    // Without a thread timestamp the field is left out, and the text is posted to the channel
    // itself.
    if (!threadTs.empty()) fields.push_back({"thread_ts", std::move(threadTs)});
    return Post("/api/chat.postMessage", std::move(fields), token, "Exception when sending HTTP request: ");
}

Engine::Task<SlackWebApi::Reply> SlackWebApi::SendFileToSlack(std::string content, std::string channelID,
                                                              std::string token, std::string filename,
                                                              std::string threadTs) const {
    // The title is the bare name and the file gets an extension: "log" gives title "log" and
    // filename "log.txt".
    std::vector<Field> fields{{"title", filename},
                              {"token", token},
                              {"channels", std::move(channelID)},
                              {"content", std::move(content)},
                              {"filename", filename + ".txt"},
                              {"thread_ts", std::move(threadTs)}};
    return Post("/api/files.upload", std::move(fields), token, "Exception when sending HTTP request: ");
}

Engine::Task<SlackWebApi::Reply> SlackWebApi::GetSlackMember(std::string token) const {
    return Post("/api/users.list", {{"token", token}}, token, "Exception when sending HTTP request: ");
}

Engine::Task<SlackWebApi::Reply> SlackWebApi::GetSlackChannels(std::string token) const {
    // Asks for up to 1000 channels in a single request, with archived ones left out.
    return Post("/api/conversations.list",
                {{"token", token}, {"exclude_archived", "true"}, {"limit", "1000"}}, token,
                "Exception when sending HTTP request get channels information. Exception: ");
}

Engine::Task<SlackWebApi::Reply> SlackWebApi::JoinSlackChannel(std::string token,
                                                               std::string channelID) const {
    // Built before channelID is moved into the field list below; afterwards the id could be gone
    // from the message.
    std::string failure =
        "Exception when sending HTTP request for joining channelID: " + channelID + ". Exception: ";
    return Post("/api/conversations.join", {{"token", token}, {"channel", std::move(channelID)}}, token,
                std::move(failure));
}

std::string SlackWebApi::FindUserID(const std::string& userName, const std::string& content,
                                    std::string& error) {
    // Cleared first, so text left from an earlier call is not taken for a failure of this one.
    error.clear();
    try {
        if (auto id = FindId("members", userName, content)) return *id;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(Console::LogSystem::debugLogID) +
                                "Invalid parsing from slack response when finding user id. " + e.what());
        error = "invalid parsing from slack response";
        return "-1";
    }
    Engine::Debug::LogError(std::string(Console::LogSystem::debugLogID) +
                            "No corresponding user ID found with this user name: " + userName);
    error = "no corresponding user ID for " + userName;
    return "-1";
}

// Works as FindUserID does, on the "channels" list. Names are compared exactly, so a leading '#'
// matches only if the reply's name has it too.
std::string SlackWebApi::FindChannelID(const std::string& channelName, const std::string& content,
                                       std::string& error) {
    error.clear();
    try {
        if (auto id = FindId("channels", channelName, content)) return *id;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(Console::LogSystem::debugLogID) +
                                "Invalid parsing from slack response when finding channel ID. " + e.what());
        error = "invalid parsing from slack response for channel ID";
        return "-1";
    }
    Engine::Debug::LogError(std::string(Console::LogSystem::debugLogID) +
                            "No corresponding channel ID found with this channel name: " + channelName);
    error = "no corresponding channel ID for " + channelName;
    return "-1";
}

}  // namespace Zarvex::IngameEditor::Chat
