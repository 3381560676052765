/*
 * Answers the advertising id and the consent state from a process-wide cache, asking the native
 * retriever only when the cache holds nothing. Failures become marker values instead of
 * exceptions.
 */
#include "analytics/idfa/IdfaAndroidBridge.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Tasks.h"
#include "platform/IdfaRetriever.h"

namespace Zarvex::IDFA {
namespace {

// One process, one device: the cache is shared by every bridge.
std::string g_idfa;
// NotSubmitted marks the consent as not fetched yet. RetrieveUserConsent never returns it, so one
// call fills the cache until ClearCache.
USER_CONSENT g_userConsent = USER_CONSENT::NotSubmitted;

}  // namespace

void IdfaAndroidBridge::ClearCache() {
    g_idfa.clear();
    g_userConsent = USER_CONSENT::NotSubmitted;
}

Engine::Task<USER_CONSENT> IdfaAndroidBridge::AskUserConsent() {
    return Engine::Tasks::FromResult(GetUserConsent());
}

std::string IdfaAndroidBridge::GetIdfa() {
    // An empty string means not fetched. The ENGINE_ERROR marker is not empty, so a failed call is
    // cached too and is not retried before ClearCache.
    if (g_idfa.empty()) g_idfa = RetrieveAdvertisingId();
    return g_idfa;
}

USER_CONSENT IdfaAndroidBridge::GetUserConsent() {
    if (g_userConsent == USER_CONSENT::NotSubmitted) g_userConsent = RetrieveUserConsent();
    return g_userConsent;
}

std::string IdfaAndroidBridge::RetrieveAdvertisingId() {
    try {
        return Platform::IdfaRetriever::getGaid();
    } catch (const std::exception& failure) {
        Engine::Debug::LogException(failure.what());
        return EngineErrorIdfa;
    }
}

USER_CONSENT IdfaAndroidBridge::RetrieveUserConsent() {
    int answer = 0;
    try {
        answer = Platform::IdfaRetriever::getUserConsent();
    } catch (const std::exception& failure) {
        Engine::Debug::LogException(failure.what());
        // Cached like any other answer, so this failure also lasts until ClearCache.
        return USER_CONSENT::EngineError;
    }
    switch (answer) {
        case -3:
            return USER_CONSENT::NativeError;
        case 2:
            return USER_CONSENT::Denied;
        case 3:
            return USER_CONSENT::Authorized;
        default:
            return USER_CONSENT::NotDetermined;  // -2..1 and anything unknown
    }
}

}  // namespace Zarvex::IDFA
