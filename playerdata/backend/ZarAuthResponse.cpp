/*
 * Flattens a backend envelope into the success flag, id, token and error text that the login code
 * works with.
 */
#include "playerdata/backend/ZarAuthResponse.h"

namespace Zarvex::Login {

ZarAuthResponse::ZarAuthResponse(const Api::ZarApiResponse<AuthResponse>& reply) {
    _success = reply.Status() == Api::ResponseStatus::SUCCESS;
    if (reply.Data()) {
        _userId = reply.Data()->Id();
        _token = reply.Data()->Token();
    }
    // The flag can be set while the list is empty; the text is then just the "[0]:" header.
    if (reply.hasErrors || !reply.Errors().empty()) {
        const auto& errors = reply.Errors();
        _error = "[" + std::to_string(errors.size()) + "]:\n";
        for (std::size_t i = 0; i < errors.size(); ++i) {
            if (i > 0) _error += ",\n";
            _error += "\t" + errors[i].ToString();
        }
    } else {
        // A successful reply without errors also ends up with this text, so callers must test
        // success(), not an empty error.
        _error = "Unknown error";
    }
    if (_success && (_userId.empty() || _token.empty())) {
        _success = false;
        _error = "The reply carries no id or no token";
    }
}

}  // namespace Zarvex::Login
