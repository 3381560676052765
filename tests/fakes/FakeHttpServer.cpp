/*
 * Runs an httplib server on its own threads and sends every supported request through one
 * function, State::Serve. That function records the request, waits if its path is held, looks up
 * the route, runs the handler and writes the reply. Routes, holds and the record sit behind one
 * mutex, and one condition variable announces their changes to held requests and waiting tests.
 * Routing is done here and not by httplib, so tests can change routes while the server runs.
 */
#include "tests/fakes/FakeHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace Fakes {

struct FakeHttpServer::State {
    httplib::Server server;
    std::thread thread;

    mutable std::mutex lock;
    // Waiters with different conditions share this variable, which is why it is signalled with
    // notify_all: waking just one could pick a thread whose condition is still false.
    mutable std::condition_variable changed;
    // Once set, current holds end and new requests no longer enter one.
    bool stopping = false;
    // Key: method + " " + path; an empty method matches any.
    std::map<std::string, Handler> routes;
    std::set<std::string> heldPaths;
    Milliseconds holdLimit = DefaultHoldLimit;
    // Requests inside the hold wait of Serve, counted up and down under the lock.
    std::size_t heldNow = 0;
    std::vector<RecordedRequest> requests;

    static std::string Key(const std::string& method, const std::string& path) { return method + " " + path; }

    void Serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader) {
        RecordedRequest recorded;
        recorded.Method = req.method;
        recorded.Path = req.path;
        size_t question = req.target.find('?');
        if (question != std::string::npos) recorded.Query = req.target.substr(question + 1);
        for (const auto& [name, value] : req.headers) {
            // The server adds its own notes on the peer; they did not come over the wire.
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
                name == "LOCAL_PORT") {
                continue;
            }
            recorded.Headers.emplace_back(name, value);
        }
        // For multipart, the first callback opens a part and the second may run several times with
        // pieces of its data, so pieces are appended to the latest part. Body stays empty in this
        // case.
        if (reader && req.is_multipart_form_data()) {
            (*reader)(
                [&](const httplib::MultipartFormData& part) {
                    recorded.Parts.push_back({part.name, part.filename, part.content_type, {}});
                    return true;
                },
                [&](const char* data, size_t length) {
                    if (!recorded.Parts.empty()) recorded.Parts.back().Data.append(data, length);
                    return true;
                });
        } else if (reader) {
            (*reader)([&](const char* data, size_t length) {
                recorded.Body.append(data, length);
                return true;
            });
        } else {
            // GET and OPTIONS arrive without a reader.
            recorded.Body = req.body;
        }

        Handler handler;
        {
            std::unique_lock<std::mutex> guard(lock);
            // Recording happens before the hold and the handler, so WaitForRequests can return
            // while the reply is still pending.
            requests.push_back(recorded);
            changed.notify_all();
            if (heldPaths.count(recorded.Path) && !stopping) {
                ++heldNow;
                changed.notify_all();
                // The limit is read once here; a later SetHoldLimit does not move the deadline of
                // a request already waiting.
                auto deadline = std::chrono::steady_clock::now() + holdLimit;
                // The wait gives up the lock, so other requests and Release can proceed. When the
                // limit passes, the request simply goes on to its normal answer.
                changed.wait_until(guard, deadline,
                                   [&] { return stopping || !heldPaths.count(recorded.Path); });
                --heldNow;
                changed.notify_all();
            }
            // The lookup follows the hold, so a reply set while the request was held is the one
            // used. An entry for the exact method wins over one for any method.
            auto route = routes.find(Key(recorded.Method, recorded.Path));
            if (route == routes.end()) route = routes.find(Key("", recorded.Path));
            // The handler is copied to run outside the lock. It may then call this server's own
            // methods, and a slow one does not block other requests.
            if (route != routes.end()) handler = route->second;
        }

        FakeReply reply = FakeReply::Text("no route", 404);
        if (handler) {
            // An exception is turned into a 500 so that it shows up in the client's reply instead
            // of escaping into httplib.
            try {
                reply = handler(recorded);
            } catch (const std::exception& e) {
                reply = FakeReply::Text(std::string("fake handler threw: ") + e.what(), 500);
            } catch (...) {
                reply = FakeReply::Text("fake handler threw", 500);
            }
        }
        res.status = reply.Status;
        // The header map allows duplicates, so a name given twice is sent twice.
        for (const auto& [name, value] : reply.Headers) res.headers.emplace(name, value);
        if (reply.Chunked) {
            // The provider runs after Serve has returned, so the body needs shared ownership to
            // stay alive.
            auto body = std::make_shared<std::string>(std::move(reply.Body));
            res.set_chunked_content_provider(reply.ContentType, [body](size_t, httplib::DataSink& sink) {
                // Several chunks, so a client sees the body arrive in pieces.
                for (size_t at = 0; at < body->size(); at += 1000) {
                    if (!sink.write(body->data() + at, std::min<size_t>(1000, body->size() - at)))
                        return false;
                }
                sink.done();
                return true;
            });
            return;
        }
        res.body = std::move(reply.Body);
        if (!reply.ContentType.empty()) res.set_header("Content-Type", reply.ContentType);
        // Always framed, so a client never waits for the connection to close.
        if (!res.has_header("Content-Length"))
            res.set_header("Content-Length", std::to_string(res.body.size()));
    }
};

FakeHttpServer::FakeHttpServer() : _state(std::make_shared<State>()) {
    // The callbacks below are stored inside the server that State owns, so capturing the shared
    // pointer would form a cycle and keep State alive for good. The raw pointer holds because the
    // destructor joins the listening thread first.
    State* state = _state.get();
    auto& server = state->server;
    // Enough threads for many parallel clients and held replies. One request per
    // connection: an idle kept-alive connection would tie up a thread and delay
    // the server's stop by the keep-alive time.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(5);
    server.set_write_timeout(5);

    // The pattern matches any path, which leaves the 404 for unknown routes to Serve.
    const std::string everything = ".*";
    auto plain = [state](const httplib::Request& req, httplib::Response& res) {
        state->Serve(req, res, nullptr);
    };
    auto withBody = [state](const httplib::Request& req, httplib::Response& res,
                            const httplib::ContentReader& reader) { state->Serve(req, res, &reader); };
    server.Get(everything, plain);
    server.Options(everything, plain);
    server.Post(everything, withBody);
    server.Put(everything, withBody);
    server.Patch(everything, withBody);
    server.Delete(everything, withBody);

    // Binding is done here, before the thread starts, so the port is known when the constructor
    // returns.
    _port = server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        _port = -1;
        // No thread was started, so IsRunning stays false and the destructor has nothing to join.
        return;
    }
    state->thread = std::thread([state] { state->server.listen_after_bind(); });
    // Waits until the listener is up, so that a test can connect right after construction. After
    // five seconds it returns anyway, and IsRunning tells the outcome.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Holds must be released before the server is stopped. Otherwise a worker waiting in Serve would
// keep the shutdown waiting until its hold limit, 15 seconds by default.
FakeHttpServer::~FakeHttpServer() {
    {
        std::lock_guard<std::mutex> guard(_state->lock);
        _state->stopping = true;
        _state->heldPaths.clear();
    }
    _state->changed.notify_all();
    _state->server.stop();
    if (_state->thread.joinable()) _state->thread.join();
}

bool FakeHttpServer::IsRunning() const {
    return _port > 0 && _state->server.is_running();
}

std::string FakeHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

std::string FakeHttpServer::Url(std::string_view pathAndQuery) const {
    return BaseUrl() + std::string(pathAndQuery);
}

void FakeHttpServer::SetReply(std::string path, FakeReply reply) {
    SetReply("", std::move(path), std::move(reply));
}

// A fixed reply is stored as a handler that returns a new copy for each request, so it can be
// served any number of times.
void FakeHttpServer::SetReply(std::string method, std::string path, FakeReply reply) {
    SetHandler(std::move(method), std::move(path),
               [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void FakeHttpServer::SetHandler(std::string path, Handler handler) {
    SetHandler("", std::move(path), std::move(handler));
}

// Replacing a route does not disturb a request that already copied the old handler.
void FakeHttpServer::SetHandler(std::string method, std::string path, Handler handler) {
    std::lock_guard<std::mutex> guard(_state->lock);
    _state->routes[State::Key(method, path)] = std::move(handler);
}

// The hold covers the path for all methods and affects requests that arrive from now on.
void FakeHttpServer::Hold(std::string path) {
    std::lock_guard<std::mutex> guard(_state->lock);
    _state->heldPaths.insert(std::move(path));
}

// Lets go of every request waiting on this path; those on other held paths wake, find their path
// still held and wait on.
void FakeHttpServer::Release(const std::string& path) {
    {
        std::lock_guard<std::mutex> guard(_state->lock);
        _state->heldPaths.erase(path);
    }
    _state->changed.notify_all();
}

void FakeHttpServer::ReleaseAll() {
    {
        std::lock_guard<std::mutex> guard(_state->lock);
        _state->heldPaths.clear();
    }
    _state->changed.notify_all();
}

void FakeHttpServer::SetHoldLimit(Milliseconds limit) {
    std::lock_guard<std::mutex> guard(_state->lock);
    _state->holdLimit = limit;
}

std::size_t FakeHttpServer::HeldCount() const {
    std::lock_guard<std::mutex> guard(_state->lock);
    return _state->heldNow;
}

// Returns false if the limit passes first. The count covers all held paths together.
bool FakeHttpServer::WaitForHeld(std::size_t count, Milliseconds limit) const {
    std::unique_lock<std::mutex> guard(_state->lock);
    return _state->changed.wait_for(guard, limit, [&] { return _state->heldNow >= count; });
}

std::vector<RecordedRequest> FakeHttpServer::Requests() const {
    std::lock_guard<std::mutex> guard(_state->lock);
    return _state->requests;
}

// The matches are copies, so later requests or ClearRequests do not change a list already
// returned.
std::vector<RecordedRequest> FakeHttpServer::Requests(std::string_view path) const {
    std::lock_guard<std::mutex> guard(_state->lock);
    std::vector<RecordedRequest> matching;
    for (const auto& request : _state->requests) {
        if (request.Path == path) matching.push_back(request);
    }
    return matching;
}

std::size_t FakeHttpServer::RequestCount() const {
    std::lock_guard<std::mutex> guard(_state->lock);
    return _state->requests.size();
}

std::size_t FakeHttpServer::RequestCount(std::string_view path) const {
    return Requests(path).size();
}

std::optional<RecordedRequest> FakeHttpServer::LastRequest() const {
    std::lock_guard<std::mutex> guard(_state->lock);
    if (_state->requests.empty()) return std::nullopt;
    return _state->requests.back();
}

// Counts what is in the record now, so after ClearRequests the count starts again from zero.
bool FakeHttpServer::WaitForRequests(std::size_t count, Milliseconds limit) const {
    std::unique_lock<std::mutex> guard(_state->lock);
    return _state->changed.wait_for(guard, limit, [&] { return _state->requests.size() >= count; });
}

void FakeHttpServer::ClearRequests() {
    std::lock_guard<std::mutex> guard(_state->lock);
    _state->requests.clear();
}

int FakeHttpServer::ClosedPort() {
    // Bind an ephemeral port and let it go: nothing listens there afterwards.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 9;  // discard port; closed on any test machine
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free port, which getsockname then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 9;
    // The socket is bound without listening. If either call fails, the fallback port 9 is
    // returned.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// Each call picks a port anew, so two URLs may differ in their port.
std::string FakeHttpServer::ClosedUrl(std::string_view pathAndQuery) {
    return "http://127.0.0.1:" + std::to_string(ClosedPort()) + std::string(pathAndQuery);
}

}  // namespace Fakes
