#pragma once

namespace Zarvex::Utils {

// Phone or tablet, by the screen's physical diagonal, decided once per run.
class DeviceDetector {
public:
    enum class DEVICE_TYPE { UNKNOWN = 0, PHONE = 1, TABLET = 2, ENGINE_EDITOR = 3 };

    static DEVICE_TYPE active_device;

    static DEVICE_TYPE GetDeviceType();
    static DEVICE_TYPE GetDeviceTypeWithoutEditor();
    // Above 6.5 inches is a tablet; a density of 0 counts as a tablet too.
    static DEVICE_TYPE GetAndroidDeviceType();
};

}  // namespace Zarvex::Utils
