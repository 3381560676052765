#pragma once
#include <vector>

#include "foundation/services/ServiceType.h"

namespace Zarvex::Services {

// The service types to start before this one, in that order.
class IServiceWithDependencies {
public:
    virtual ~IServiceWithDependencies() = default;
    virtual std::vector<ServiceType> GetDependencyClasses() = 0;
};

}  // namespace Zarvex::Services
