#pragma once
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace Zarvex::Logging {

#if defined(__cpp_lib_source_location)
using CallerLocation = std::source_location;
#else
// Compilers whose library lacks std::source_location (clang 14 over libstdc++ 12, used for
// the fuzz build) get the same interface from the builtins; the function name is then the
// bare name, so emitter ids inferred from it fall back to the default.
class CallerLocation {
public:
    static constexpr CallerLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            unsigned line = __builtin_LINE()) noexcept {
        CallerLocation location;
        location._file = file;
        location._function = function;
        location._line = line;
        return location;
    }
    constexpr const char* file_name() const noexcept { return _file; }
    constexpr const char* function_name() const noexcept { return _function; }
    constexpr unsigned line() const noexcept { return _line; }
    constexpr unsigned column() const noexcept { return 0; }

private:
    const char* _file = "";
    const char* _function = "";
    unsigned _line = 0;
};
#endif

}  // namespace Zarvex::Logging
