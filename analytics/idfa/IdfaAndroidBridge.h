#pragma once
#include "analytics/idfa/AbstractIdfaBridge.h"

namespace Zarvex::IDFA {

// The bridge over the native component (platform/IdfaRetriever). The id and the consent are
// fetched once per run and cached, an error answer included; IsUserLat asks anew every time.
class IdfaAndroidBridge : public AbstractIdfaBridge {
public:
    static constexpr const char* DefaultIdfa = "00000000-0000-0000-0000-000000000000";

    Engine::Task<USER_CONSENT> AskUserConsent() override;
    std::string GetIdfa() override;
    bool IsUserLat() override { return RetrieveUserConsent() != USER_CONSENT::Authorized; }
    bool IsDefaultIdfa(std::string_view idfa) const override { return idfa.empty() || idfa == DefaultIdfa; }
    USER_CONSENT GetUserConsent() override;

    // Forgets the run's cache (a new run of the program, tests).
    static void ClearCache();

private:
    static std::string RetrieveAdvertisingId();
    static USER_CONSENT RetrieveUserConsent();
};

}  // namespace Zarvex::IDFA
