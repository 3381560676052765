#pragma once
#include <memory>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// Where the consent backend lives (resource "GDPRInternal/GdprConsentSettings"). The shipped
// host is a placeholder under ".invalid" until a deployment overlays its own.
struct GdprConsentSettings {
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* ResourcePath = "GDPRInternal/GdprConsentSettings";

    std::string _baseUrl;

    // The asset, or none when it is missing or broken.
    static std::shared_ptr<GdprConsentSettings> Load();
    // Without trailing "/".
    void OnAfterDeserialize() {
        while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
    }
};

}  // namespace Zarvex::GDPR
