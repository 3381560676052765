/*
 * Takes the place of getaddrinfo so that chosen names block. Matching names go to Hold, which
 * waits on one shared state until ReleaseAll or the time limit; the rest pass to the next
 * definition. Waiting and WaitUntilWaiting let a test make sure that lookups are blocked before it
 * goes on.
 */
#include "tests/fakes/HangingResolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace Fakes {
namespace {
struct HeldLookups {
    std::mutex lock;
    std::condition_variable changed;
    int waiting = 0;
    // Counts ReleaseAll calls. A lookup waits for this to change, so a release frees those already
    // blocked and not later ones.
    unsigned long releases = 0;
};

// Never destroyed: a lookup thread left running by curl may still end during the exit.
HeldLookups& Held() {
    static HeldLookups* held = new HeldLookups();
    return *held;
}
}  // namespace

bool HangingResolver::Hangs(std::string_view host) {
    // The length test keeps the subtraction from wrapping and demands at least one character
    // before the suffix.
    return host.size() > Suffix.size() && host.substr(host.size() - Suffix.size()) == Suffix;
}

int HangingResolver::Waiting() {
    HeldLookups& held = Held();
    std::lock_guard<std::mutex> guard(held.lock);
    return held.waiting;
}

bool HangingResolver::WaitUntilWaiting(int count, std::chrono::milliseconds limit) {
    HeldLookups& held = Held();
    std::unique_lock<std::mutex> guard(held.lock);
    return held.changed.wait_for(guard, limit, [&] { return held.waiting >= count; });
}

void HangingResolver::ReleaseAll() {
    HeldLookups& held = Held();
    std::lock_guard<std::mutex> guard(held.lock);
    ++held.releases;
    held.changed.notify_all();
}

int HangingResolver::Hold(const char* host) {
    if (const char* mark = std::getenv("TRAVOR_HANG_RESOLVER_MARK"); mark && *mark)
        std::ofstream(mark, std::ios::app) << host << "\n";
    HeldLookups& held = Held();
    std::unique_lock<std::mutex> guard(held.lock);
    ++held.waiting;
    held.changed.notify_all();
    // Read under the lock that ReleaseAll takes, so no release can slip in between this and the
    // wait.
    unsigned long releases = held.releases;
    held.changed.wait_for(guard, std::chrono::seconds(HoldSeconds),
                          [&] { return held.releases != releases; });
    --held.waiting;
    held.changed.notify_all();
    return EAI_AGAIN;
}

}  // namespace Fakes

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** result) {
    if (node && Fakes::HangingResolver::Hangs(node)) return Fakes::HangingResolver::Hold(node);
    using Lookup = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    // RTLD_NEXT finds the definition after this one in the search order; calling getaddrinfo by
    // name would come back here.
    static const Lookup next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return next(node, service, hints, result);
}
