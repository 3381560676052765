#pragma once
#include <functional>
#include <string>

namespace Game::Ports {

// What the game flow needs of the rate-us prompt (meta/misc/RatingPopUp, above this layer): ask
// it, with the dialog's title and message, without waiting for the answer. The prompt installs
// the provider; without one nothing is asked. Main thread only.
class IRatingPrompt {
public:
    virtual ~IRatingPrompt() = default;
    virtual void ShowRatePopUp(const std::string& location, const std::string& title,
                               const std::string& message) = 0;

    static IRatingPrompt* Instance();
    static void SetProvider(std::function<IRatingPrompt*()> provider);
};

}  // namespace Game::Ports
