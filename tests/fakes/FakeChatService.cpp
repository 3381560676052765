/*
 * Plays a chat Web API whose five POST routes share one handler body and one locked state. Each
 * call is counted for its route, then passes scripted statuses, scripted bodies, the token check
 * and scripted refusals in that order before the route's own logic runs. Tests fill the state
 * through the setters, even while requests are being served, and read back what clients sent from
 * the HTTP server's record.
 */
#include "tests/fakes/FakeChatService.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

namespace Fakes {

// Shared by the setters on the test's thread and the handlers on server threads, so each access
// after construction takes the lock.
struct FakeChatService::State {
    struct Channel {
        std::string name, id;
        bool joined = true;
    };
    std::mutex lock;
    std::string token;
    std::vector<std::pair<std::string, std::string>> members;  // name, id
    std::vector<Channel> channels;
    std::map<std::string, int> calls;                             // per route
    // A pair that is absent means no scripted failure for that call. With (Upload, 2) set to 500,
    // the first upload is handled normally, the second gets 500 and the third is normal again.
    std::map<std::pair<std::string, int>, int> statuses;          // (route, nth) -> HTTP status
    std::map<std::pair<std::string, int>, std::string> refusals;  // (route, nth) -> code
    std::map<std::string, std::string> bodies;
    int nextTs = 1;
};

namespace {

FakeReply Ok(nlohmann::json body) {
    body["ok"] = true;
    return FakeReply::Json(body.dump());
}
// The refusal is carried in the JSON body by "ok" and "error"; unlike a scripted status, no HTTP
// error code is passed here.
FakeReply Refuse(const std::string& code) {
    return FakeReply::Json(nlohmann::json{{"ok", false}, {"error", code}}.dump());
}

}  // namespace

FakeChatService::FakeChatService(std::string token) : _state(std::make_shared<State>()) {
    _state->token = std::move(token);
    for (const char* path : {PostMessage, Upload, UsersList, ChannelsList, Join}) {
        std::string route = path;
        // The handler holds its own reference to the state and needs no pointer to this object.
        _server.SetHandler("POST", route, [state = _state, route](const RecordedRequest& request) {
            std::lock_guard<std::mutex> guard(state->lock);
            // Counting comes before every check, so calls that end in a failure or a wrong token
            // also use up a number.
            int nth = ++state->calls[route];
            if (auto it = state->statuses.find({route, nth}); it != state->statuses.end())
                return FakeReply::Text("scripted failure", it->second);
            // This precedes the token check, so a scripted body goes out whatever token was sent,
            // and it hides refusals scripted for the same route.
            if (auto it = state->bodies.find(route); it != state->bodies.end())
                return FakeReply::Json(it->second);
            // A missing token part is an empty optional, which differs from any string and is
            // therefore refused too.
            if (Part(request, "token") != state->token) return Refuse("invalid_auth");
            if (auto it = state->refusals.find({route, nth}); it != state->refusals.end())
                return Refuse(it->second);
            // Accepts an id or a name with "#" in front. The pointer leads into the vector, which
            // AddChannel may reallocate, so it must not outlive the lock.
            auto findChannel = [&](const std::string& key) -> State::Channel* {
                for (auto& channel : state->channels)
                    if (channel.id == key || "#" + channel.name == key) return &channel;
                return nullptr;
            };
            auto isMember = [&](const std::string& id) {
                for (const auto& [name, memberId] : state->members)
                    if (memberId == id) return true;
                return false;
            };
            if (route == PostMessage) {
                std::string channel = Part(request, "channel").value_or("");
                // Posting takes a known channel or member id and does not ask whether the channel
                // was joined; that matters for uploads.
                if (!findChannel(channel) && !isMember(channel)) return Refuse("channel_not_found");
                // Accepted posts get distinct, rising stamps: the first is 1700000000.100001, the
                // next 1700000000.100002.
                std::string ts = "1700000000." + std::to_string(100000 + state->nextTs++);
                return Ok({{"channel", channel}, {"ts", ts}, {"message", {{"text", "posted"}}}});
            }
            if (route == Upload) {
                std::string id = Part(request, "channels").value_or("");
                // Members are tried first because a direct upload has no joined state to check.
                if (isMember(id)) return Ok({{"file", {{"id", "F1"}}}});
                State::Channel* channel = findChannel(id);
                if (!channel) return Refuse("channel_not_found");
                if (!channel->joined) return Refuse("not_in_channel");
                return Ok({{"file", {{"id", "F1"}}}});
            }
            if (route == Join) {
                State::Channel* channel = findChannel(Part(request, "channel").value_or(""));
                if (!channel) return Refuse("channel_not_found");
                // Later uploads to this channel now pass the joined test. Joining twice does no
                // harm.
                channel->joined = true;
                return Ok({{"channel", {{"id", channel->id}}}});
            }
            // Starting from an explicit array makes an empty list go out as [] and not null. Users
            // and channels are the two routes left here, and unjoined channels are listed like the
            // others.
            nlohmann::json list = nlohmann::json::array();
            if (route == UsersList) {
                for (const auto& [name, id] : state->members) list.push_back({{"id", id}, {"name", name}});
                return Ok({{"members", list}});
            }
            for (const auto& channel : state->channels)
                list.push_back({{"id", channel.id}, {"name", channel.name}});
            return Ok({{"channels", list}});
        });
    }
}

// Members are destroyed in reverse order, so _server stops and joins its listening thread before
// _state is released.
FakeChatService::~FakeChatService() = default;

void FakeChatService::AddMember(std::string name, std::string id) {
    std::lock_guard<std::mutex> guard(_state->lock);
    _state->members.emplace_back(std::move(name), std::move(id));
}

void FakeChatService::AddChannel(std::string name, std::string id, bool joined) {
    std::lock_guard<std::mutex> guard(_state->lock);
    _state->channels.push_back({std::move(name), std::move(id), joined});
}

// Setting the same path and call number again replaces the earlier status. A number already passed
// has no effect, since the counter does not go back.
void FakeChatService::FailWithStatus(std::string path, int nth, int status) {
    std::lock_guard<std::mutex> guard(_state->lock);
    _state->statuses[{std::move(path), nth}] = status;
}

void FakeChatService::RefuseWith(std::string path, int nth, std::string errorCode) {
    std::lock_guard<std::mutex> guard(_state->lock);
    _state->refusals[{std::move(path), nth}] = std::move(errorCode);
}

void FakeChatService::AnswerWithBody(std::string path, std::string body) {
    std::lock_guard<std::mutex> guard(_state->lock);
    _state->bodies[std::move(path)] = std::move(body);
}

std::vector<std::string> FakeChatService::PartNames(const RecordedRequest& request) {
    std::vector<std::string> names;
    for (const auto& part : request.Parts) names.push_back(part.Name);
    return names;
}

// With repeated names the first part wins; nullopt tells a missing part from an empty one.
std::optional<std::string> FakeChatService::Part(const RecordedRequest& request, std::string_view name) {
    for (const auto& part : request.Parts)
        if (part.Name == name) return part.Data;
    return std::nullopt;
}

// Built from the recorded requests, so refused and failed posts are included. A missing channel or
// thread stamp shows as empty text.
std::vector<std::pair<std::string, std::string>> FakeChatService::Posts() const {
    std::vector<std::pair<std::string, std::string>> posts;
    for (const auto& request : _server.Requests(PostMessage))
        posts.emplace_back(Part(request, "channel").value_or(""), Part(request, "thread_ts").value_or(""));
    return posts;
}

}  // namespace Fakes
