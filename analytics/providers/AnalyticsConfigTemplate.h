#pragma once
#include <string>

#include "engine/reflection/OrderedJson.h"

namespace Zarvex::Analytics {

// The settings of one provider: the provider name it configures (matched ignoring case) and a
// menu path for the authoring tools. Each provider has its own subclass.
class AnalyticsConfigTemplate {
public:
    virtual ~AnalyticsConfigTemplate() = default;

    const std::string& Name() const { return name; }
    const std::string& LinkToMenu() const { return linkToMenu; }
    // The provider's own fields of its configuration entry; unknown or ill-typed ones keep their defaults.
    virtual void ReadFields(const Engine::OrderedJson& /*entry*/) {}

    std::string name;
    std::string linkToMenu;
};

}  // namespace Zarvex::Analytics
