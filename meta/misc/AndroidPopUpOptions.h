#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex {

// The texts of the native rate-us dialog.
struct AndroidPopUpOptions {
    std::string appLink;
    std::string title = "Like the Game?";
    std::string message = "Rate US";
    std::string rate = "Rate Now";
    std::string remind = "Ask me later";
    std::string declined = "No, thanks";

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex
