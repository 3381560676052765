/*
 * Drives all transfers on one thread through a curl multi handle. Start queues a transfer under
 * _lock and wakes the thread; a pass of Run takes over the queue, ends aborted transfers, lets
 * curl move data, ends completed ones and then waits. Every path out of the loop calls Finish, so
 * an outcome is handed on whether the transfer ran, failed to start, was aborted or came after the
 * stop.
 */
#include "engine/net/HttpTransferLoop.h"

#include <atomic>

#include "engine/core/EngineLoop.h"

namespace Engine {
namespace {
// Upper bound of one wait; a wake-up ends it sooner.
constexpr int kPollMilliseconds = 500;
// The shared loop once made, for StopShared.
std::atomic<HttpTransferLoop*> g_shared{nullptr};
}  // namespace

HttpTransferLoop& HttpTransferLoop::Shared() {
    static HttpTransferLoop loop;
    // The program's end stops the transfer thread before the pool and the main-thread queue.
    [[maybe_unused]] static const bool stopAtExit = [] {
        EngineLoop::AddThreadStopper(&HttpTransferLoop::StopShared);
        return true;
    }();
    g_shared.store(&loop);
    return loop;
}

void HttpTransferLoop::StopShared() {
    if (HttpTransferLoop* loop = g_shared.load()) loop->Stop();
}

HttpTransferLoop::HttpTransferLoop() {
    // curl's global state is left in place at exit: other threads' handles may outlive this loop.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    _thread = std::thread([this] { Run(); });
}

HttpTransferLoop::~HttpTransferLoop() {
    Stop();
    if (g_shared.load() == this) g_shared.store(nullptr);
    if (_multi) curl_multi_cleanup(_multi);
}

void HttpTransferLoop::Stop() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _stopping = true;
    }
    Wake();
    // _joinLock lets two callers stop at once: the second waits, then finds the thread no longer
    // joinable. It is separate from _lock, which the ending thread still needs.
    std::lock_guard<std::mutex> guard(_joinLock);
    if (_thread.joinable()) _thread.join();
    // Whatever came in after the thread's last look ends here.
    std::vector<std::unique_ptr<HttpTransfer>> late;
    {
        std::lock_guard<std::mutex> lateGuard(_lock);
        late.swap(_incoming);
    }
    for (auto& transfer : late)
        transfer->Finish({HttpResult::ConnectionError, "The HTTP client has shut down", {}});
}

void HttpTransferLoop::Start(std::unique_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_stopping) {
            _incoming.push_back(std::move(transfer));
            transfer = nullptr;
        }
    }
    if (transfer) {
        transfer->Finish({HttpResult::ConnectionError, "The HTTP client has shut down", {}});
        return;
    }
    Wake();
}

void HttpTransferLoop::Wake() {
    if (_multi) curl_multi_wakeup(_multi);
}

void HttpTransferLoop::Run() {
    for (;;) {
        bool stopping;
        {
            std::lock_guard<std::mutex> guard(_lock);
            // Read before the queue is taken: once it is true here, Start accepts nothing more, so
            // this last pass takes and ends everything still queued.
            stopping = _stopping;
        }
        StartIncoming();
        // Comes ahead of curl_multi_perform, so a transfer aborted while queued ends without any
        // network traffic.
        EndAborted(stopping);
        if (stopping) return;
        int running = 0;
        curl_multi_perform(_multi, &running);
        EndCompleted();
        // A wake-up that arrives while the thread is busy is remembered by curl and ends this wait
        // at once.
        curl_multi_poll(_multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void HttpTransferLoop::StartIncoming() {
    std::vector<std::unique_ptr<HttpTransfer>> incoming;
    {
        std::lock_guard<std::mutex> guard(_lock);
        incoming.swap(_incoming);
    }
    for (auto& transfer : incoming) {
        std::string error;
        if (!transfer->Prepare(error) || curl_multi_add_handle(_multi, transfer->Easy()) != CURLM_OK) {
            if (error.empty()) error = "Could not start the HTTP transfer";
            transfer->Finish({HttpResult::ConnectionError, error, {}});
            continue;
        }
        CURL* easy = transfer->Easy();
        _active.emplace(easy, std::move(transfer));
    }
}

void HttpTransferLoop::EndAborted(bool stopping) {
    for (auto it = _active.begin(); it != _active.end();) {
        if (!stopping && !it->second->AbortRequested()) {
            ++it;
            continue;
        }
        // The easy handle has to leave the multi handle before erase destroys the transfer and
        // frees it.
        curl_multi_remove_handle(_multi, it->first);
        it->second->Finish({HttpResult::Aborted, "Request aborted", {}});
        it = _active.erase(it);
    }
}

void HttpTransferLoop::EndCompleted() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto it = _active.find(easy);
        // Removing the handle invalidates message, which is why its fields were copied first; the
        // easy handle itself lives until erase, so Classify can still query it.
        curl_multi_remove_handle(_multi, easy);
        if (it == _active.end()) continue;
        it->second->Finish(it->second->Classify(code));
        _active.erase(it);
    }
}

}  // namespace Engine
