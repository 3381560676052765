/*
 * Answers the consent post for three kinds of path, where "player" is served and "public" and
 * "signed" get a 401. A served request first meets any scripted reply for its path, then the token
 * check, then the field checks. A bad token changes the answer, while a badly shaped field just
 * adds a note and still gets the success reply, so a test must look at the notes to see it.
 */
#include <algorithm>

#include "engine/reflection/RecordSerializer.h"
#include "tests/fakes/FakeBackend.h"

// The consent route of the fake backend, apart from the other routes.
namespace Fakes {

// Digits are not range checked: 2024-99-99T99:99:99.0000000+99:99 passes, while a "Z" suffix fails
// on length.
bool FakeBackend::IsAnswerDate(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm, checked by shape: 'd' is a digit, '+' either sign.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd.ddddddd+dd:dd";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        char c = text[i];
        bool ok = shape[i] == 'd'   ? c >= '0' && c <= '9'
                  : shape[i] == '+' ? c == '+' || c == '-'
                                    : c == shape[i];
        if (!ok) return false;
    }
    return true;
}

const std::vector<std::string>& FakeBackend::ConsentFieldNames() {
    static const std::vector<std::string> names = {"user_consent", "popup_version", "lat_user", "answer_date",
                                                   "language"};
    return names;
}

void FakeBackend::AddConsentRoute() {
    for (const char* kind : {"public", "player", "signed"}) {
        std::string k = kind;
        // The kind is captured by value because the loop's string is gone when a request arrives.
        _server.SetHandler("POST", Path(k, "consent/set"), [this, k](const RecordedRequest& request) {
            if (k != "player")
                return FakeReply::Json(
                    R"({"status":4,"errors":[{"code":401,"message":"consent needs a player"}]})", 401);
            return AnswerConsent(request);
        });
    }
}

FakeReply FakeBackend::AnswerConsent(const RecordedRequest& request) {
    {
        // The guard ends with this block, so the calls below run without _lock held. A scripted
        // reply skips every check, token included.
        std::lock_guard<std::mutex> guard(_lock);
        auto script = _scripts.find(request.Path);
        if (script != _scripts.end()) return script->second;
    }
    CheckCommon(request, ConsentFieldNames(), "token");
    std::string token = request.FormField("token").value_or("");
    auto tokens = IssuedTokens();
    if (std::find(tokens.begin(), tokens.end(), token) == tokens.end())
        return FakeReply::Json(R"({"status":4,"errors":[{"code":401,"message":"unknown token"}]})", 401);

    std::string lat = request.FormField("lat_user").value_or("");
    if (lat != "true" && lat != "false") Note(request.Path + ": lat_user is '" + lat + "'");
    std::string answerDate = request.FormField("answer_date").value_or("");
    if (!IsAnswerDate(answerDate)) Note(request.Path + ": answer_date '" + answerDate + "'");
    auto consent = Engine::RecordSerializer::Parse(request.FormField("user_consent").value_or(""), nullptr);
    // The order matters: the type and both keys are confirmed before indexing, and both arrays
    // before their sizes are compared. Two keys with one value is noted.
    if (!consent || !consent->is_object() || !consent->contains("keys") || !consent->contains("values") ||
        !(*consent)["keys"].is_array() || !(*consent)["values"].is_array() ||
        (*consent)["keys"].size() != (*consent)["values"].size())
        Note(request.Path + ": user_consent is not {\"keys\":[...],\"values\":[...]}");
    return FakeReply::Json(R"({"status":1,"data":{},"errors":[]})");
}

}  // namespace Fakes
