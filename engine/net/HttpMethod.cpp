/*
 * Maps each request method to its HTTP verb.
 */
#include "engine/net/HttpMethod.h"

namespace Engine {

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "GET";
}

}  // namespace Engine
