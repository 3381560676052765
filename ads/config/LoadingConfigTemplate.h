/*
 * Holds the values of a loading loop as public fields with read accessors; derived types supply
 * the name, and the numbers start from the defaults given here.
 */
#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

// The back-off of one ad type's loading loop.
class LoadingConfigTemplate {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    virtual ~LoadingConfigTemplate() = default;

    const std::string& Name() const { return name; }
    float TimeoutDelayInSeconds() const { return timeoutDelayInSeconds; }
    // Negative values and NaN become 0. Writing the public field directly skips this clamp.
    void SetTimeoutDelayInSeconds(float value) { timeoutDelayInSeconds = value > 0 ? value : 0; }
    float InitialTimeToWaitInSeconds() const { return initialTimeToWaitInSeconds; }
    float MaximumTimeToWaitInSeconds() const { return maximumTimeToWaitInSeconds; }
    float Multiplier() const { return multiplier; }
    std::int32_t MaximumRepetition() const { return maximumRepetition; }

    std::string name;
    float timeoutDelayInSeconds = 10.0f;
    float initialTimeToWaitInSeconds = 0.5f;
    float maximumTimeToWaitInSeconds = 60.0f;
    float multiplier = 2.0f;
    std::int32_t maximumRepetition = -1;

protected:
    // Protected, so an object can only be created through a derived type, which passes its display
    // name.
    explicit LoadingConfigTemplate(std::string displayName) : name(std::move(displayName)) {}
};

}  // namespace Zarvex::Ads
