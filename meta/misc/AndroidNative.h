#pragma once
#include <string>

namespace Zarvex {

// The bridge to the device's native pop-up class: the rate-us dialog and the store's rating page.
// Main thread only.
class AndroidNative {
public:
    // The dialog's answer goes to the scene object named "AndroidRateUsPopUp".
    static void ShowRateUsPopUp(const std::string& title, const std::string& message, const std::string& rate,
                                const std::string& remind, const std::string& declined);
    static void RedirectToAppStoreRatingPage(const std::string& appLink);
};

}  // namespace Zarvex
