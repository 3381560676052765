/*
 * Forwards the rate-us dialog and the rating-page request straight to Platform::RateDialog,
 * keeping no state of its own.
 */
#include "meta/misc/AndroidNative.h"

#include "meta/misc/AndroidRateUsPopUp.h"
#include "platform/RateDialog.h"

namespace Zarvex {

void AndroidNative::ShowRateUsPopUp(const std::string& title, const std::string& message,
                                    const std::string& rate, const std::string& remind,
                                    const std::string& declined) {
    // The braced texts are matched by position, so a swapped pair of strings would still compile.
    Platform::RateDialog::ShowRatePopup({title, message, rate, remind, declined},
                                        AndroidRateUsPopUp::ObjectName);
}

void AndroidNative::RedirectToAppStoreRatingPage(const std::string& appLink) {
    Platform::RateDialog::OpenAppRatingPage(appLink);
}

}  // namespace Zarvex
