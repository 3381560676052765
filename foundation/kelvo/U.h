#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace KelvoLogger {

// The minimal logger: "[tag]: message" with a tag, the bare message without.
class U {
public:
    static void Log(std::string_view message, std::optional<std::string_view> tag = std::nullopt);
    static void LogWarning(std::string_view message, std::optional<std::string_view> tag = std::nullopt);
    static void LogError(std::string_view message, std::optional<std::string_view> tag = std::nullopt);
    static std::string Format(std::string_view message, std::optional<std::string_view> tag);
};

}  // namespace KelvoLogger
