#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// What the program knows of the device it runs on. Safe to call from any thread.
class SystemInfo {
public:
    enum class DeviceType { Unknown, Handheld, Console, Desktop };
    enum class NetworkReachability {
        NotReachable,
        ReachableViaCarrierDataNetwork,
        ReachableViaLocalAreaNetwork
    };
    enum class InstallMode { Unknown, Store, DeveloperBuild, Adhoc, Enterprise, Editor };

    static constexpr const char* DeviceIdFileName = "device_id";

    // Called once by the program with its data folder: reads the device id, or
    // creates it on first run. False (with an error line) when the id could not
    // be kept; the run then uses an id of its own that the next run will not know.
    static bool Init(const std::filesystem::path& dataFolder, std::string appVersion = "0.0.0");

    // 32 lower-case hex digits, the same on every run in the same data folder;
    // empty before Init.
    static std::string DeviceUniqueIdentifier();
    // Reads the id kept in the folder, creating it (0600) when missing; an
    // unreadable one is kept aside and replaced. Empty when none can be kept.
    static std::string LoadOrCreateDeviceId(const std::filesystem::path& dataFolder);

    static std::string DeviceModel();      // maker and product, else the machine type
    static std::string OperatingSystem();  // kernel name and release, with the distribution
    static DeviceType GetDeviceType();     // Desktop
    static std::string DeviceName();       // the host name
    // From the locale environment (LC_ALL, LC_MESSAGES, LANG), such as "fr-CA";
    // "en-US" when none names a language.
    static std::string CurrentCultureName();
    static std::string AppVersion();
    static InstallMode GetInstallMode();                // a desktop build is a developer build
    static std::optional<std::string> InstallerName();  // none: nothing installs the desktop build
    // A local answer, without traffic: reachable when a network interface other than loopback is up,
    // unless an answer was set.
    static NetworkReachability InternetReachability();
    // Replaces the answer (tests on a machine whose only interface is loopback, a staff switch);
    // none restores the interface check.
    static void SetInternetReachability(std::optional<NetworkReachability> answer);

    // The screen, set by the window once it exists; headless: 1080 x 1920 at 320 dpi.
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();
    static void SetScreen(int width, int height, float dpi);
};

}  // namespace Engine
