#pragma once
#include <string>

namespace Zarvex::Analytics {

// The settings of one provider: the provider name it configures (matched ignoring case) and a
// menu path for the authoring tools. Each provider has its own subclass.
class AnalyticsConfigTemplate {
public:
    virtual ~AnalyticsConfigTemplate() = default;

    const std::string& Name() const { return name; }
    const std::string& LinkToMenu() const { return linkToMenu; }

    std::string name;
    std::string linkToMenu;
};

}  // namespace Zarvex::Analytics
