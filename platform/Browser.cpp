/*
 * Checks an address, then starts the opener program with it and reports whether that start
 * succeeded. OpenURL runs IsAllowed first and passes the argument vector to the launcher set by
 * SetLauncher, or to Spawn when there is none. The launcher is the only shared state and is
 * guarded by a mutex.
 */
#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"

extern char** environ;

namespace Platform {
namespace {

std::mutex g_lock;
Browser::Launcher g_launcher;

bool Spawn(const std::vector<std::string>& argv) {
    // The pointers refer into argv, so argv must outlive the spawn call. The list has to end in a
    // null pointer; the const_cast only satisfies the C signature.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The program is looked up through PATH. Success means that it started; its exit status is
    // collected later and not reported.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener hands the address on and exits; reap it off the main thread so a slow one
    // never holds a frame and none is left as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool Browser::IsAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // The bare scheme, 8 characters with no host, is refused as well; the check also keeps the
    // loop below within the text.
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

bool Browser::OpenURL(std::string_view url) {
    if (!IsAllowed(url)) {
        Engine::Debug::LogError("[Browser] Refused to open '" + std::string(url) +
                                "': only https addresses are opened.");
        return false;
    }
    // The launcher is copied under the lock and called after its release, so it may itself call
    // SetLauncher without a deadlock.
    Launcher launcher;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        launcher = g_launcher;
    }
    std::vector<std::string> argv = {OpenerProgram, std::string(url)};
    bool started = launcher ? launcher(argv) : Spawn(argv);
    if (!started)
        Engine::Debug::LogError("[Browser] Could not open '" + std::string(url) + "' with " + OpenerProgram +
                                ".");
    return started;
}

void Browser::SetLauncher(Launcher launcher) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_launcher = std::move(launcher);
}

}  // namespace Platform
