/*
 * Answers the client's POST requests as a backend would and keeps a list of what was wrong with
 * them. The constructor binds the routes to Answer, which returns a scripted reply if there is
 * one, and otherwise checks the request and works on the token and player-data maps. Login must
 * come first: it issues the token that the data and alias routes look up. Most form faults are
 * only noted through CheckCommon and still get a normal answer, so a test has to read Problems()
 * as well. The shared maps and lists are guarded by _lock, which is not recursive, so Answer holds
 * it in short blocks and releases it before calling helpers that lock.
 */
#include "tests/fakes/FakeBackend.h"

#include <nlohmann/json.hpp>

#include "platform/Bcrypt.h"

namespace Fakes {
namespace {

// The data is spliced in as it stands, so it must already be JSON text.
std::string Envelope(int status, const std::string& data) {
    return "{\"status\":" + std::to_string(status) + ",\"data\":" + data + ",\"errors\":[]}";
}

// The message is not escaped; callers pass plain text without quotes or backslashes.
std::string ErrorEnvelope(int status, int code, const std::string& message) {
    return "{\"status\":" + std::to_string(status) + ",\"errors\":[{\"code\":" + std::to_string(code) +
           ",\"message\":\"" + message + "\"}]}";
}

}  // namespace

FakeBackend::FakeBackend(std::string salt, std::string entityId)
    : _salt(std::move(salt)), _entityId(std::move(entityId)) {
    // Routes are bound under all three kinds, even those they do not belong to, so that a request
    // of the wrong kind reaches Answer and is judged there.
    for (const char* kind : {"public", "player", "signed"}) {
        for (const char* route : {"timestamp", "player/login", "alias/setup", "data/get/all",
                                  "data/save/multiple", "data/remove/user"}) {
            std::string k = kind;
            std::string r = route;
            // The lambda owns copies of the kind and route, since the loop variables are gone when
            // a request arrives. It also holds this; _server is declared last in the class and so
            // is destroyed before the state the handlers use.
            _server.SetHandler("POST", Path(k, r), [this, k, r](const RecordedRequest& request) {
                return Answer(k, r, request);
            });
        }
    }
    AddConsentRoute();
}

// For example "/api/signed/player/login". The same text binds the handler, keys the script and is
// compared with the request's path, so all of them must be built here.
std::string FakeBackend::Path(const std::string& kind, const std::string& route) const {
    return "/" + _entityId + "/" + kind + "/" + route;
}

// The order matters: CheckCommon compares the field names as a sequence.
const std::vector<std::string>& FakeBackend::AppFieldNames() {
    static const std::vector<std::string> names = {"platform", "app_version", "appBuildNumber",
                                                   "timezoneDiff"};
    return names;
}

std::vector<std::string> FakeBackend::Names(const std::vector<RecordedRequest::Field>& fields) {
    std::vector<std::string> names;
    for (const auto& field : fields) names.push_back(field.first);
    return names;
}

// The reply stays until Unscript and bypasses the checks and the state: a scripted login issues no
// token and notes no problem.
void FakeBackend::Script(const std::string& kind, const std::string& route, FakeReply reply) {
    std::lock_guard<std::mutex> guard(_lock);
    _scripts[Path(kind, route)] = std::move(reply);
}

std::vector<std::string> FakeBackend::IssuedTokens() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _tokens;
}

// Stored as a list so that first-save order survives: saving a, b and then a again leaves a, b,
// with the new value in a's place.
void FakeBackend::Seed(const std::string& playerId, const std::string& key, const std::string& data) {
    std::lock_guard<std::mutex> guard(_lock);
    auto& values = _playerData[playerId];
    for (auto& entry : values)
        if (entry.first == key) {
            entry.second = data;
            return;
        }
    values.emplace_back(key, data);
}

std::vector<std::pair<std::string, std::string>> FakeBackend::PlayerData(const std::string& playerId) const {
    std::lock_guard<std::mutex> guard(_lock);
    auto found = _playerData.find(playerId);
    // A lookup with find leaves the map unchanged, so asking for an unknown player gives an empty
    // list and creates no entry.
    return found == _playerData.end() ? std::vector<std::pair<std::string, std::string>>{} : found->second;
}

std::vector<std::string> FakeBackend::Problems() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _problems;
}

// Takes _lock itself, so it must not be called while the caller holds it.
void FakeBackend::Note(std::string problem) {
    std::lock_guard<std::mutex> guard(_lock);
    _problems.push_back(std::move(problem));
}

// Builds the exact sequence of field names and notes any difference, extra and repeated fields
// included. A signed login must read id, signature, timestamp, then the app fields; a save must
// read data, token, the app fields, then timestamp. It never refuses a request; that is up to
// Answer.
void FakeBackend::CheckCommon(const RecordedRequest& request, const std::vector<std::string>& callerFields,
                              const std::string& credentialKind) {
    if (request.HasHeader("Cookie")) Note(request.Path + ": a Cookie header arrived");
    auto contentType = request.Header("Content-Type").value_or("");
    // Only the start is compared, so a charset parameter may follow; a missing header reads as
    // empty text and is noted.
    if (contentType.rfind("application/x-www-form-urlencoded", 0) != 0)
        Note(request.Path + ": content type '" + contentType + "'");
    std::vector<std::string> expected = callerFields;
    if (credentialKind == "token") expected.push_back("token");
    if (credentialKind == "signature") {
        expected.push_back("signature");
        expected.push_back("timestamp");
    }
    for (const auto& name : AppFieldNames()) expected.push_back(name);
    if (credentialKind != "signature") expected.push_back("timestamp");
    std::vector<std::string> got = Names(request.FormFields());
    if (got != expected) {
        std::string text;
        for (const auto& name : got) text += name + ",";
        Note(request.Path + ": fields out of order or missing: " + text);
    }
    if (request.FormField("platform").value_or("") != "android")
        Note(request.Path + ": platform is not android");
}

FakeReply FakeBackend::Answer(const std::string& kind, const std::string& route,
                              const RecordedRequest& request) {
    {
        // The block ends the lock before the checks below, which reach Note.
        std::lock_guard<std::mutex> guard(_lock);
        auto script = _scripts.find(request.Path);
        if (script != _scripts.end()) return script->second;
    }
    if (route == "timestamp") {
        if (kind != "public") Note(request.Path + ": timestamp asked as " + kind);
        CheckCommon(request, {}, "");
        return FakeReply::Json(Envelope(1, "{\"timestamp\":" + std::to_string(_serverTime) + "}"));
    }
    if (route == "player/login") {
        if (kind != "signed") return FakeReply::Json(ErrorEnvelope(4, 401, "login must be signed"), 401);
        CheckCommon(request, {"id"}, "signature");
        std::string id = request.FormField("id").value_or("");
        std::string stamp = request.FormField("timestamp").value_or("");
        // The hash depends only on its text and salt, so repeating it over the id followed by the
        // timestamp must give the client's signature exactly. It uses the timestamp as sent, so a
        // wrong clock value is noted on its own, while a failed hash or a mismatch is refused with
        // 403.
        auto expected = Platform::Bcrypt::Hash(id + stamp, _salt);
        if (stamp != std::to_string(_serverTime)) Note(request.Path + ": timestamp is not the server's");
        if (!expected || request.FormField("signature").value_or("") != *expected) {
            Note(request.Path + ": signature does not verify");
            return FakeReply::Json(ErrorEnvelope(4, 403, "bad signature"), 403);
        }
        std::string token;
        {
            std::lock_guard<std::mutex> guard(_lock);
            // The count of tokens so far gives "tok-1", "tok-2" and so on. Older tokens stay
            // valid, and logins with the same id lead to the same player.
            token = "tok-" + std::to_string(_tokens.size() + 1);
            _tokens.push_back(token);
            _playerByToken[token] = PlayerIdFor(id);
        }
        return FakeReply::Json(
            Envelope(1, "{\"id\":\"" + PlayerIdFor(id) + "\",\"token\":\"" + token + "\"}"));
    }
    if (route.rfind("data/", 0) == 0) {
        if (kind != "player") return FakeReply::Json(ErrorEnvelope(4, 401, "data needs a player"), 401);
        std::string player;
        {
            std::lock_guard<std::mutex> guard(_lock);
            auto found = _playerByToken.find(request.FormField("token").value_or(""));
            if (found != _playerByToken.end()) player = found->second;
        }
        // A missing or unknown token leaves the player empty and ends here, before the form fields
        // are checked.
        if (player.empty()) return FakeReply::Json(ErrorEnvelope(4, 401, "unknown token"), 401);
        using Json = nlohmann::ordered_json;
        if (route == "data/get/all") {
            // Only the field's presence counts, to decide whether it belongs in the expected
            // sequence; the answer has the same shape either way.
            bool stringify = request.FormField("stringifyDataContent").has_value();
            CheckCommon(
                request,
                stringify ? std::vector<std::string>{"stringifyDataContent"} : std::vector<std::string>{},
                "token");
            Json data = {{"id", player},
                         {"token", request.FormField("token").value_or("")},
                         {"userData", Json::array()}};
            for (const auto& [key, value] : PlayerData(player))
                data["userData"].push_back({{"data_key", key}, {"data", value}});
            return FakeReply::Json(Envelope(1, data.dump()));
        }
        if (route == "data/save/multiple") {
            CheckCommon(request, {"data"}, "token");
            // With exceptions turned off, malformed text gives a discarded value, which is not an
            // object and so is refused below.
            Json values = Json::parse(request.FormField("data").value_or(""), nullptr, false);
            if (!values.is_object()) {
                Note(request.Path + ": \"data\" is not a JSON object");
                return FakeReply::Json(ErrorEnvelope(2, 400, "data is not an object"), 400);
            }
            // Saving {"a":"x","b":{"n":1}} stores x without quotes and {"n":1} as text. Keys that
            // are not sent keep their values.
            for (const auto& [key, value] : values.items())
                Seed(player, key, value.is_string() ? value.get<std::string>() : value.dump());
            return FakeReply::Json(Envelope(1, Json({{"id", player}, {"token", ""}}).dump()));
        }
        // Of the bound data routes only "data/remove/user" gets this far. The token stays known,
        // so a later "data/get/all" succeeds with an empty list.
        CheckCommon(request, {}, "token");
        {
            std::lock_guard<std::mutex> guard(_lock);
            _playerData.erase(player);
        }
        return FakeReply::Json(Envelope(1, Json({{"id", player}, {"token", ""}}).dump()));
    }
    // alias/setup
    if (kind != "player") return FakeReply::Json(ErrorEnvelope(4, 401, "alias needs a player"), 401);
    // Here the form is checked before the token, so faults are noted even for a request that is
    // then refused.
    CheckCommon(request, {"alias"}, "token");
    std::string token = request.FormField("token").value_or("");
    auto tokens = IssuedTokens();
    if (std::find(tokens.begin(), tokens.end(), token) == tokens.end()) {
        return FakeReply::Json(ErrorEnvelope(4, 401, "unknown token"), 401);
    }
    // The id is fixed and the alias is not stored, so this route changes no state.
    return FakeReply::Json(Envelope(1, "{\"id\":\"player-alias\",\"token\":\"" + token + "\"}"));
}

}  // namespace Fakes
