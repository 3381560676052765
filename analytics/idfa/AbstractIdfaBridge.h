#pragma once
#include <string>
#include <string_view>

#include "analytics/idfa/USER_CONSENT.h"
#include "engine/core/Task.h"

namespace Zarvex::IDFA {

// The platform side of the advertising-id service.
class AbstractIdfaBridge {
public:
    // The id answered when the call into the native component fails on the game side.
    static constexpr const char* EngineErrorIdfa = "ENGINE_ERROR";
    // The id a native component answers for its own failure.
    static constexpr const char* NativeErrorIdfa = "NATIVE_ERROR";

    virtual ~AbstractIdfaBridge() = default;
    virtual void InitNative() {}
    virtual Engine::Task<USER_CONSENT> AskUserConsent() = 0;
    virtual std::string GetIdfa() = 0;
    virtual bool IsUserLat() = 0;
    virtual bool IsDefaultIdfa(std::string_view idfa) const = 0;
    virtual USER_CONSENT GetUserConsent() = 0;

    static bool IsErrorMarker(std::string_view idfa) {
        return idfa == EngineErrorIdfa || idfa == NativeErrorIdfa;
    }
};

}  // namespace Zarvex::IDFA
