#pragma once
#include <memory>
#include <string>

namespace Engine {
class TypeRegistry;
}

namespace Game {

// Where the trusted clock asks for the date, and how long it waits for the answer.
class ClockSettings {
public:
    static constexpr const char* PATH_IN_RESOURCES = "Clock/ClockSettings";
    // The home page of a public, widely available site: only its "Date" header is read.
    static constexpr const char* DefaultUrl = "https://www.wikipedia.org/";

    // The asset, or a default instance when it is missing.
    static std::shared_ptr<ClockSettings> GetSettings();

    std::string _url = DefaultUrl;
    // Seconds; past it the clock runs on the device's time. At least 1.
    int _requestTimeout = 5;

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Game
