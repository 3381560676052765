#pragma once
#include <string>

namespace Zarvex::Logging {

// A class that logs under a fixed emitter id (usually its class name).
class ILogEmitter {
public:
    virtual ~ILogEmitter() = default;
    virtual std::string LogEmitterId() const = 0;
};

}  // namespace Zarvex::Logging
