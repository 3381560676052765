#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fakes/FakeHttpServer.h"

namespace Fakes {

// Plays the maker's backend on 127.0.0.1 over FakeHttpServer. It checks what arrives and
// notes every fault in Problems(): app fields in their order read from the raw body, a
// SIGNED request's signature recomputed with the test salt over a timestamp it issued, a
// PLAYER request's token among those it issued, no Cookie header. It answers as the real peer:
// "timestamp" with its clock, "player/login" with an id and a fresh token, "alias/setup" with
// the id, and the player-data routes over a per-player store (keyed by the player id of the
// token): "data/get/all" lists it, "data/save/multiple" writes every member of "data" (texts as
// they are, other values as their JSON text), "data/remove/user" empties it. A scripted reply
// per route replaces the answer (status and raw body).
class FakeBackend {
public:
    explicit FakeBackend(std::string salt, std::string entityId = "api");

    bool IsRunning() const { return _server.IsRunning(); }
    std::string BaseUrl() const { return _server.BaseUrl(); }
    FakeHttpServer& Server() { return _server; }

    // The path of a route: "/" + entity + "/" + kind segment + "/" + route.
    std::string Path(const std::string& kind, const std::string& route) const;

    // Replaces the peer's answer of a route ("signed", "player/login") by a fixed reply.
    void Script(const std::string& kind, const std::string& route, FakeReply reply);
    void Unscript(const std::string& kind, const std::string& route) {
        std::lock_guard<std::mutex> guard(_lock);
        _scripts.erase(Path(kind, route));
    }
    void Hold(const std::string& kind, const std::string& route) { _server.Hold(Path(kind, route)); }
    void Release(const std::string& kind, const std::string& route) { _server.Release(Path(kind, route)); }

    // What the peer answers: ids are "player-" + the auth id, tokens "tok-" + a counter.
    std::string PlayerIdFor(const std::string& authId) const { return "player-" + authId; }
    std::vector<std::string> IssuedTokens() const;
    std::int64_t ServerTime() const { return _serverTime; }

    // Values the backend holds for a player before the test starts (or after a save).
    void Seed(const std::string& playerId, const std::string& key, const std::string& data);
    // The stored values of a player, in first-save order.
    std::vector<std::pair<std::string, std::string>> PlayerData(const std::string& playerId) const;

    std::vector<std::string> Problems() const;

    // ---- consent route: PLAYER "consent/set" ----
    // Answers SUCCESS to a request with the consent fields in order and an issued token.
    static const std::vector<std::string>& ConsentFieldNames();
    // Whether a text has the shape of the consent's "answer_date".
    static bool IsAnswerDate(std::string_view text);
    std::vector<RecordedRequest> Requests(const std::string& kind, const std::string& route) const {
        return _server.Requests(Path(kind, route));
    }

    // The fields the client adds after the caller's ones, in order.
    static const std::vector<std::string>& AppFieldNames();
    static std::vector<std::string> Names(const std::vector<RecordedRequest::Field>& fields);

private:
    FakeReply Answer(const std::string& kind, const std::string& route, const RecordedRequest& request);
    void AddConsentRoute();
    FakeReply AnswerConsent(const RecordedRequest& request);
    void Note(std::string problem);
    void CheckCommon(const RecordedRequest& request, const std::vector<std::string>& callerFields,
                     const std::string& credentialKind);

    std::string _salt;
    std::string _entityId;
    std::int64_t _serverTime = 1'700'000'000'000;
    mutable std::mutex _lock;
    std::vector<std::string> _problems;
    std::vector<std::string> _tokens;
    std::map<std::string, FakeReply> _scripts;
    std::map<std::string, std::string> _playerByToken;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> _playerData;
    FakeHttpServer _server;
};

}  // namespace Fakes
