#pragma once
#include <memory>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Api {

// Settings asset of the backend protocol: the app's bcrypt signing salt ("$2a$10$" and 22 salt
// characters). A missing asset leaves the salt empty, and signed requests then fail.
class ZarApiSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* PATH_IN_RESOURCES = "ZarApi/ZarApiSettings";

    // The asset, or none (with an error line) when it is missing or broken.
    static std::shared_ptr<ZarApiSettings> Get();

    const std::string& Salt() const { return _salt; }

    std::string _salt;
};

}  // namespace Zarvex::Api
