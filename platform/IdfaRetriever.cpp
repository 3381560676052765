/*
 * Answers the two device questions from a replaceable set of values and counts how often each was
 * asked. Both getters count first, then ask Current, which prefers the answers given to SetAnswers
 * and otherwise loads the JSON resource. Nothing is cached, so each call sees the present state.
 */
#include <nlohmann/json.hpp>

#include "platform/IdfaRetriever.h"

#include <stdexcept>

#include "engine/reflection/Resources.h"

namespace Platform {
namespace {

std::optional<IdfaRetriever::Answers>& Override() {
    static std::optional<IdfaRetriever::Answers> answers;
    return answers;
}
int g_gaidCalls = 0;
int g_consentCalls = 0;

}  // namespace

void IdfaRetriever::SetAnswers(std::optional<Answers> answers) {
    Override() = std::move(answers);
    // Both counts restart even when the override is being removed.
    g_gaidCalls = 0;
    g_consentCalls = 0;
}

int IdfaRetriever::GaidCalls() {
    return g_gaidCalls;
}

int IdfaRetriever::ConsentCalls() {
    return g_consentCalls;
}

IdfaRetriever::Answers IdfaRetriever::Current() {
    if (Override()) return *Override();
    Answers answers;
    auto json = Engine::Resources::LoadJson(PATH_IN_RESOURCES);
    // Without a JSON object the defaults stand.
    if (!json || !json->is_object()) return answers;
    // Each field is taken only if its type fits, independently of the others: with a "userConsent"
    // of "1" in quotes, consent stays at its default while a valid "gaid" is still used.
    if (auto it = json->find("gaid"); it != json->end() && it->is_string())
        answers.gaid = it->get<std::string>();
    if (auto it = json->find("userConsent"); it != json->end() && it->is_number_integer())
        answers.userConsent = it->get<int>();
    if (auto it = json->find("failing"); it != json->end() && it->is_boolean())
        answers.failing = it->get<bool>();
    return answers;
}

std::string IdfaRetriever::getGaid() {
    // Counted before the possible throw, so failing calls are included.
    ++g_gaidCalls;
    Answers answers = Current();
    if (answers.failing) throw std::runtime_error("IdfaRetriever.getGaid: the native component failed");
    return answers.gaid;
}

int IdfaRetriever::getUserConsent() {
    ++g_consentCalls;
    Answers answers = Current();
    if (answers.failing)
        throw std::runtime_error("IdfaRetriever.getUserConsent: the native component failed");
    return answers.userConsent;
}

}  // namespace Platform
