/*
 * Keeps four process-wide lists of keyed handlers and runs a list when its Raise function is
 * called. Subscribing goes through Add, which holds one entry for each key; raising goes through
 * Raise, which calls the handlers one by one under a guard. Instantiated and initialised are
 * lasting states as well as events, so those two subscriptions first ask the live registry and may
 * run the handler on the spot. Raising does not empty a list: an entry stays until its key is
 * removed or replaced, or Clear is called.
 */
#include "foundation/services/ServicesManagerEvents.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"
#include "foundation/services/ServicesManager.h"

namespace Zarvex::Services {
namespace {

using List = std::vector<ServicesManagerEvents::Entry>;

List g_onServicesInstantiatedDelegates;
List g_onServicesInitializedDelegates;
List g_onServicesResetDelegates;
List g_onForceNewSession;

void Remove(List& list, const std::string& key) {
    std::erase_if(list, [&](const ServicesManagerEvents::Entry& e) { return e.key == key; });
}

// Removing first keeps the key unique and moves a renewed subscription to the end: with a and b
// held, adding a again leaves b, a, and the earlier handler of a is dropped.
void Add(List& list, const std::string& key, ServicesManagerEvents::Handler handler) {
    Remove(list, key);
    list.push_back({key, std::move(handler)});
}

// Immediate runs and raised runs both come through here, so a throwing handler is reported the
// same way on either path.
void RunGuarded(const ServicesManagerEvents::Handler& handler, const char* eventName) {
    Engine::GuardedCall([&] { handler(); },
                        [&] { return std::string("[ServicesManager] A handler of ") + eventName + " threw"; },
                        ".");
}

// The pass follows the list as it was at the start: a handler removed by an earlier one still runs
// this time, and one added to the list meanwhile waits for the next raise.
void Raise(const List& list, const char* eventName) {
    List copy = list;  // handlers may subscribe or unsubscribe while running
    for (const auto& entry : copy) RunGuarded(entry.handler, eventName);
}

}  // namespace

void ServicesManagerEvents::AddOnServicesInstantiated(const std::string& key, Handler handler) {
    ServicesManager* registry = ServicesManager::Instance();
    // Without a registry the handler is stored and waits. The immediate path does not touch the
    // list, so an entry already held under this key stays there.
    if (registry && registry->IsInstantiated()) {
        RunGuarded(handler, "OnServicesInstantiated");
        return;
    }
    Add(g_onServicesInstantiatedDelegates, key, std::move(handler));
}
void ServicesManagerEvents::RemoveOnServicesInstantiated(const std::string& key) {
    Remove(g_onServicesInstantiatedDelegates, key);
}
void ServicesManagerEvents::AddOnServicesInitialized(const std::string& key, Handler handler) {
    ServicesManager* registry = ServicesManager::Instance();
    // This is a separate flag from the instantiated one, so between the two stages a handler is
    // stored here while its counterpart above would run at once.
    if (registry && registry->IsInitialized()) {
        RunGuarded(handler, "OnServicesInitialized");
        return;
    }
    Add(g_onServicesInitializedDelegates, key, std::move(handler));
}
void ServicesManagerEvents::RemoveOnServicesInitialized(const std::string& key) {
    Remove(g_onServicesInitializedDelegates, key);
}
void ServicesManagerEvents::AddOnServicesReset(const std::string& key, Handler handler) {
    // A reset is a moment and not a state, so there is nothing to catch up on: a handler added
    // after one waits for the next.
    Add(g_onServicesResetDelegates, key, std::move(handler));
}
void ServicesManagerEvents::RemoveOnServicesReset(const std::string& key) {
    Remove(g_onServicesResetDelegates, key);
}
void ServicesManagerEvents::AddOnForceNewSession(const std::string& key, Handler handler) {
    Add(g_onForceNewSession, key, std::move(handler));
}
void ServicesManagerEvents::RemoveOnForceNewSession(const std::string& key) {
    Remove(g_onForceNewSession, key);
}

void ServicesManagerEvents::RaiseOnServicesInstantiated() {
    Raise(g_onServicesInstantiatedDelegates, "OnServicesInstantiated");
}
void ServicesManagerEvents::RaiseOnServicesInitialized() {
    Raise(g_onServicesInitializedDelegates, "OnServicesInitialized");
}
void ServicesManagerEvents::RaiseOnServicesReset() {
    Raise(g_onServicesResetDelegates, "OnServicesReset");
}
void ServicesManagerEvents::RaiseOnForceNewSession() {
    Raise(g_onForceNewSession, "OnForceNewSession");
}

void ServicesManagerEvents::Clear() {
    g_onServicesInstantiatedDelegates.clear();
    g_onServicesInitializedDelegates.clear();
    g_onServicesResetDelegates.clear();
    g_onForceNewSession.clear();
}

}  // namespace Zarvex::Services
