/*
 * Builds a readable dotted type name from C++ run-time type information.
 */
#include "foundation/services/ServiceType.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Zarvex::Services {

std::string ServiceType::DottedName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // When demangling fails, the raw compiler name is used instead.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Both colons become one dot: A::B::C gives A.B.C.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

}  // namespace Zarvex::Services
