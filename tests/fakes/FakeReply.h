#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Fakes {

// One scripted answer of a fake peer. The body goes out byte for byte, so a
// test can send broken JSON or nothing at all.
struct FakeReply {
    int Status = 200;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    // Empty: no Content-Type field.
    std::string ContentType = "text/plain";
    // Sent in chunks with no Content-Length, as streaming servers do.
    bool Chunked = false;

    static FakeReply Text(std::string body, int status = 200) {
        return {status, {}, std::move(body), "text/plain", false};
    }
    static FakeReply Json(std::string body, int status = 200) {
        return {status, {}, std::move(body), "application/json", false};
    }
    static FakeReply Empty(int status) { return {status, {}, {}, {}, false}; }

    FakeReply&& WithHeader(std::string name, std::string value) && {
        Headers.emplace_back(std::move(name), std::move(value));
        return std::move(*this);
    }
    FakeReply&& InChunks() && {
        Chunked = true;
        return std::move(*this);
    }
};

}  // namespace Fakes
