/*
 * Turns a call with mixed arguments into one string and hands it to SubLog, the one non-template
 * body behind the logging overloads. The overloads differ in where the tag comes from: a
 * LogSource, a CustomTag, or LogSource::Shell when the call names none. Join and ToText build the
 * text before SubLog checks the switch, so a plain line whose tag is off still pays for its
 * formatting.
 */
#pragma once
#include <charconv>
#include <concepts>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/shell/ConsoleTagEnablerObject.h"
#include "foundation/shell/LogSource.h"

namespace Zarvex::Shell {

// The tagged console of the meta-game modules: "[tag]: text obj1 obj2 ...". Errors and
// warnings are always written; plain lines only when their tag is on.
class ShellLog {
public:
    enum class LogType : std::int32_t { Log = 0, Warning = 1, Error = 2 };

    // A tag of the caller's own, written as given (case kept).
    struct CustomTag {
        // An owned copy, so the view given to the constructor may end before the tag does.
        std::string text;
        // Explicit, so that a string in first place stays text: Log("shop", 5) writes "shop 5"
        // under the shell tag and does not use "shop" as the tag.
        explicit CustomTag(std::string_view t) : text(t) {}
    };

    // At least one value must follow the tag; Log(LogSource::Ads) alone matches no overload and
    // does not compile.
    template <typename T, typename... Args>
    static void Log(LogSource tag, const T& text, const Args&... objs) {
        SubLog({}, tag, LogType::Log, Join(text, objs...));
    }
    template <typename T, typename... Args>
    static void LogWarning(LogSource tag, const T& text, const Args&... objs) {
        SubLog({}, tag, LogType::Warning, Join(text, objs...));
    }
    template <typename T, typename... Args>
    static void LogError(LogSource tag, const T& text, const Args&... objs) {
        SubLog({}, tag, LogType::Error, Join(text, objs...));
    }

    template <typename T, typename... Args>
    static void Log(const CustomTag& tag, const T& text, const Args&... objs) {
        // Shell only fills the source parameter; it takes effect when the custom text is empty.
        SubLog(tag.text, LogSource::Shell, LogType::Log, Join(text, objs...));
    }
    template <typename T, typename... Args>
    static void LogWarning(const CustomTag& tag, const T& text, const Args&... objs) {
        SubLog(tag.text, LogSource::Shell, LogType::Warning, Join(text, objs...));
    }
    template <typename T, typename... Args>
    static void LogError(const CustomTag& tag, const T& text, const Args&... objs) {
        SubLog(tag.text, LogSource::Shell, LogType::Error, Join(text, objs...));
    }

    // The constraint keeps this untagged form from competing with the two tagged ones, where a
    // LogSource or CustomTag would otherwise also fit as the text.
    template <typename T, typename... Args>
    requires(!std::same_as<T, LogSource> &&
             !std::same_as<T, CustomTag>) static void Log(const T& text, const Args&... objs) {
        SubLog({}, LogSource::Shell, LogType::Log, Join(text, objs...));
    }
    template <typename T, typename... Args>
    requires(!std::same_as<T, LogSource> && !std::same_as<T, CustomTag> &&
             !std::derived_from<T, std::exception>) static void LogWarning(const T& text,
                                                                           const Args&... objs) {
        SubLog({}, LogSource::Shell, LogType::Warning, Join(text, objs...));
    }
    // Exceptions are shut out because T would match a derived class such as std::runtime_error
    // exactly and win over the overload below, which needs a conversion to the base.
    template <typename T, typename... Args>
    requires(!std::same_as<T, LogSource> && !std::same_as<T, CustomTag> &&
             !std::derived_from<T, std::exception>) static void LogError(const T& text, const Args&... objs) {
        SubLog({}, LogSource::Shell, LogType::Error, Join(text, objs...));
    }
    static void LogError(const std::exception& exception);

    // The common body: an empty customTag means the source tag.
    static void SubLog(std::string_view customTag, LogSource sourceTag, LogType type,
                       const std::string& message);
    // With isCustomTag set, the tag argument is ignored and the one switch shared by the custom
    // tags decides.
    static bool CheckIfTagIsEnabled(LogSource tag, bool isCustomTag);

    // The asset, loaded at first need; a missing asset gives a default instance without a line.
    static std::shared_ptr<ConsoleTagEnablerObject> consoleTagEnablerObject();
    static void SetConsoleTagEnablerObject(std::shared_ptr<ConsoleTagEnablerObject> asset);
    static std::shared_ptr<ConsoleTagEnablerObject> CreateTagSettingsAsset();

    // The text form of a value: text as is, booleans True/False, numbers in their shortest form.
    template <typename T>
    static std::string ToText(const T& value) {
        // Has to come before the arithmetic branch, since bool is an arithmetic type too and
        // std::to_chars does not accept it.
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            // Takes std::string, literals and char pointers; a pointer must be non-null and end in
            // a zero character.
            return std::string(std::string_view(value));
        } else if constexpr (std::is_enum_v<T>) {
            // Writes the number and not the name: LogSource::Shop gives "12".
            return std::to_string(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char>) {
            // Room to spare: the shortest form of a double needs at most 24 characters and a
            // 64-bit integer at most 20. No terminating zero is written, so the length comes from
            // result.ptr. A plain char is kept out of this branch because it would become its
            // code, 97 for 'a'.
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        } else {
            // The remaining types need a stream operator, or the call does not compile.
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

private:
    // Puts one space before each further value: Join("hp", 3, true) gives "hp 3 True". Without
    // further values the fold does nothing and the text stands alone.
    template <typename T, typename... Args>
    static std::string Join(const T& text, const Args&... objs) {
        std::string message = ToText(text);
        ((message += ' ', message += ToText(objs)), ...);
        return message;
    }
};

}  // namespace Zarvex::Shell
