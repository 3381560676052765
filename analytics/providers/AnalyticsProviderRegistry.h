#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/providers/AnalyticsConfigTemplate.h"
#include "analytics/providers/AnalyticsProvider.h"

namespace Zarvex::Analytics {

// The registration table that ties each provider config type to the provider classes shipped
// with it: for one config, the hub creates one provider per factory, in declaration order.
class AnalyticsProviderRegistry {
public:
    using ConfigFactory = std::function<std::shared_ptr<AnalyticsConfigTemplate>()>;
    using ProviderFactory = std::function<std::unique_ptr<AnalyticsProvider>()>;
    struct ProviderClass {
        std::string className;
        ProviderFactory create;
    };
    struct Package {
        std::string configType;
        ConfigFactory createConfig;
        std::vector<ProviderClass> providers;
    };

    // Adds or replaces the package of a config type.
    static void Register(Package package);
    static void Unregister(const std::string& configType);
    static const Package* Find(const std::string& configType);

    template <class Config, class... Providers>
    static void Register(const std::string& configType, const std::vector<std::string>& classNames) {
        Package package{configType, [] { return std::make_shared<Config>(); }, {}};
        std::size_t i = 0;
        (package.providers.push_back(
             {i < classNames.size() ? classNames[i++] : std::string(),
              []() -> std::unique_ptr<AnalyticsProvider> { return std::make_unique<Providers>(); }}),
         ...);
        Register(std::move(package));
    }
};

}  // namespace Zarvex::Analytics
