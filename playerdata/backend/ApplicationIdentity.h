#pragma once
#include <cstdint>
#include <string>

namespace Zarvex::Api {

// What the backend protocol needs of the application identity service.
struct ApplicationIdentity {
    std::string EntityId;
    std::string Version;
    std::int32_t BuildNumber = 0;
};

}  // namespace Zarvex::Api
