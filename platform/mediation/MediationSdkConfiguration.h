#pragma once
#include <string>

namespace Platform {

// Handed to the initialised callback.
struct MediationSdkConfiguration {
    enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
};

}  // namespace Platform
