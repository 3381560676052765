/*
 * Sends the privacy options to one static method of the Android class. The two overloads differ
 * only in whether country and state go along as further arguments.
 */
#include "ads/applovin/AudienceNetwork.h"

#include "platform/AndroidJavaClass.h"

namespace Zarvex::Ads {

void AudienceNetwork::SetDataProcessingOptions(const std::vector<std::string>& options) {
    Platform::AndroidJavaClass(ClassName).CallStatic("setDataProcessingOptions", {options});
}

void AudienceNetwork::SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                               int state) {
    Platform::AndroidJavaClass(ClassName).CallStatic("setDataProcessingOptions", {options, country, state});
}

}  // namespace Zarvex::Ads
