#pragma once
#include <optional>
#include <string>

namespace Platform {

// Stand-in of the maker's native component that reads the device's advertising id and tracking
// consent. The desktop has no advertising id: it answers the all-zero id and consent 0 (nothing
// determined), unless the resource "IDFA/IdfaRetriever" ({"gaid": text, "userConsent": int,
// "failing": bool}, an overlay of --resources) or a test says otherwise. A failing component
// throws std::runtime_error from both calls. Main thread.
class IdfaRetriever {
public:
    static constexpr const char* PATH_IN_RESOURCES = "IDFA/IdfaRetriever";
    static constexpr const char* NO_ADVERTISING_ID = "00000000-0000-0000-0000-000000000000";

    struct Answers {
        std::string gaid = NO_ADVERTISING_ID;
        int userConsent = 0;
        bool failing = false;
    };

    static std::string getGaid();
    static int getUserConsent();

    // Replaces the resource's answers; none goes back to the resource.
    static void SetAnswers(std::optional<Answers> answers);
    // How often each call was made since the last SetAnswers.
    static int GaidCalls();
    static int ConsentCalls();

private:
    static Answers Current();
};

}  // namespace Platform
