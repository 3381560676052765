/*
 * Maps each request outcome to its enumerator's name as fixed text, so callers never free the
 * returned pointer.
 */
#include "engine/net/HttpResult.h"

namespace Engine {

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
        case HttpResult::Aborted:
            return "Aborted";
    }
    // Reached only by a value outside the enumerators, which then reads as InProgress.
    return "InProgress";
}

}  // namespace Engine
