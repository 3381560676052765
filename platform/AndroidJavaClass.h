#pragma once
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// The bridge to a class of the Android runtime, as far as the game uses it: class-wide method
// calls. The desktop has no such runtime, so each call is recorded for whoever checks it.
// Safe from any thread.
class AndroidJavaClass {
public:
    using Argument = std::variant<int, std::string, std::vector<std::string>>;
    struct StaticCall {
        std::string className;
        std::string method;
        std::vector<Argument> arguments;
    };

    explicit AndroidJavaClass(std::string className);
    const std::string& ClassName() const { return _className; }
    void CallStatic(const std::string& method, std::vector<Argument> arguments);

    static std::vector<StaticCall> Calls();
    static void ClearCalls();

private:
    std::string _className;
};

}  // namespace Platform
