#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Api {

// One error of a reply envelope.
class ZarApiError {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::int32_t code = 0;
    // 0 when the server sent none.
    std::int32_t httpStatus = 0;
    std::string message;

    std::int32_t HttpStatus() const { return httpStatus; }
    // "[ZarApiError] code: 7, httpStatus: 401, message: ..."
    std::string ToString() const;
};

}  // namespace Zarvex::Api
