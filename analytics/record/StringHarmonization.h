#pragma once
#include <array>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/record/AnalyticsParameters.h"

namespace Zarvex::Analytics {

// Lower snake case names and the renaming of reserved parameter keys, shared by the hub and the
// destinations that reserve keys of their own.
class StringHarmonization {
public:
    static constexpr const char* HARMONIZED_STRING_REGEX = "^[a-z_0-9]+$";
    static constexpr std::size_t KEY_BUFFER_SIZE = 64;

    // True when the text holds only lower-case ASCII letters, digits and underscores (and is not empty).
    static bool IsHarmonized(std::string_view text);
    // Spaces become underscores and letters lower case; nothing else is replaced or collapsed.
    static std::string ToLowerSnakeCase(std::string_view text);
    static std::string ToLowerSnakeCase(std::string_view text, bool& hasChanged);

    // A key equal to a reserved one moves to "custom_" + key. The event name and emitter id are
    // kept for the callers' logs and not used.
    static void RenameSingleForbiddenKey(const std::string& key, std::string_view eventName,
                                         AnalyticsParameters& parameters,
                                         std::span<const std::string_view> reservedKeys,
                                         std::string_view logEmitterId = {});
    static void RenameForbiddenKeysFor(std::string_view eventName, AnalyticsParameters& parameters,
                                       std::span<const std::string_view> reservedKeys,
                                       std::string_view logEmitterId = {});

    // A snapshot of a map's keys: into the shared 64-slot buffer when they fit (no allocation
    // once its strings have grown), into `overflow` beyond that. Hold the returned lock while
    // the keys are used.
    class KeyBuffer {
    public:
        std::unique_lock<std::mutex> Copy(const AnalyticsParameters& parameters,
                                          std::span<std::string>& keys);

    private:
        std::mutex _lock;
        std::array<std::string, KEY_BUFFER_SIZE> _slots;
        std::vector<std::string> _overflow;
    };

private:
    static KeyBuffer& ParameterKeys();
};

}  // namespace Zarvex::Analytics
