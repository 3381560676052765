#pragma once
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpTransfer.h"

namespace Engine {

// The engine's one HTTP thread: a curl multi loop that runs every transfer at
// once, so a slow peer never delays the others. Started at the first request;
// stopped at the program's end (or at exit), aborting what is still in flight.
// Stopping never waits for a host name lookup: curl leaves a lookup that is
// still running to finish on its own thread.
class HttpTransferLoop {
public:
    static HttpTransferLoop& Shared();
    // Stops the shared loop when it was started; later requests end at once as connection errors.
    static void StopShared();

    HttpTransferLoop();
    ~HttpTransferLoop();
    HttpTransferLoop(const HttpTransferLoop&) = delete;
    HttpTransferLoop& operator=(const HttpTransferLoop&) = delete;

    void Start(std::unique_ptr<HttpTransfer> transfer);
    // Aborts what is in flight (each outcome still goes to the main-thread queue) and joins the
    // thread. Idempotent.
    void Stop();
    // Makes the loop look at its abort flags now rather than at its next wake-up.
    void Wake();

private:
    void Run();
    void StartIncoming();
    void EndAborted(bool stopping);
    void EndCompleted();

    std::mutex _lock;
    std::mutex _joinLock;
    std::vector<std::unique_ptr<HttpTransfer>> _incoming;
    bool _stopping = false;

    // Only the loop's thread touches these.
    CURLM* _multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>> _active;

    std::thread _thread;
};

}  // namespace Engine
