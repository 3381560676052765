/*
 * Works out the screen's diagonal in inches from its pixels and density, and caches the resulting
 * device type in a static field shared by the getters.
 */
#include "foundation/utils/DeviceDetector.h"

#include <cmath>

#include "engine/ui/Screen.h"

namespace Zarvex::Utils {

DeviceDetector::DEVICE_TYPE DeviceDetector::active_device = DeviceDetector::DEVICE_TYPE::UNKNOWN;

DeviceDetector::DEVICE_TYPE DeviceDetector::GetDeviceType() {
    return GetAndroidDeviceType();
}
DeviceDetector::DEVICE_TYPE DeviceDetector::GetDeviceTypeWithoutEditor() {
    return GetAndroidDeviceType();
}

DeviceDetector::DEVICE_TYPE DeviceDetector::GetAndroidDeviceType() {
    // UNKNOWN means not measured yet; any other value already in the field is returned as it is.
    if (active_device != DEVICE_TYPE::UNKNOWN) return active_device;
    float dpi = Engine::Screen::dpi();
    // 1080 by 1920 pixels at 400 dpi is 2.7 by 4.8 inches, a diagonal of about 5.5: a phone.
    float w = static_cast<float>(Engine::Screen::width()) / dpi;
    float h = static_cast<float>(Engine::Screen::height()) / dpi;
    float diagonal = std::sqrt(w * w + h * h);
    // A zero density gives an infinite (or undefined) diagonal: count it as a tablet.
    active_device = !(diagonal <= 6.5f) ? DEVICE_TYPE::TABLET : DEVICE_TYPE::PHONE;
    return active_device;
}

}  // namespace Zarvex::Utils
