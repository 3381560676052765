/*
 * Judges whether an address may be used for backend requests by letting libcurl parse it and then
 * checking its host and scheme. The answer is a reason in words, and empty text means the address
 * is accepted.
 */
#include "playerdata/backend/BackendUrl.h"

#include <curl/curl.h>

namespace Zarvex::Api {
namespace {

// libcurl allocates the text it hands out, so it is copied and then released with curl_free. A
// missing part gives an empty string.
std::string Part(CURLU* handle, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string text = value;
    curl_free(value);
    return text;
}

}  // namespace

bool BackendUrl::IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    return host.substr(0, 4) == "127." && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

std::string BackendUrl::Problem(std::string_view url) {
    if (url.empty()) return "the address is empty";
    CURLU* handle = curl_url();
    if (!handle) return "the address could not be parsed";
    std::string problem;
    std::string text(url);
    // Without flags libcurl guesses no scheme, so example.com/api fails here.
    CURLUcode code = curl_url_set(handle, CURLUPART_URL, text.c_str(), 0);
    if (code != CURLUE_OK) {
        problem = std::string("not an absolute address (") + curl_url_strerror(code) + ")";
    } else {
        std::string scheme = Part(handle, CURLUPART_SCHEME);
        std::string host = Part(handle, CURLUPART_HOST);
        if (host.empty()) {
            problem = "the address names no host";
        } else if (scheme == "http") {
            if (!IsLoopbackHost(host)) problem = "plain http is refused except to loopback hosts";
        } else if (scheme != "https") {
            problem = "unsupported scheme '" + scheme + "'";
        }
    }
    curl_url_cleanup(handle);
    return problem;
}

}  // namespace Zarvex::Api
