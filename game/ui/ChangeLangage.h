#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Game {

// A button that cycles the interface language through an authored list.
class ChangeLangage : public Engine::Component {
public:
    void NextLangage();
    int GetCurrentLangageIndex() const { return _currentLangageIndex; }

    void Awake() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::vector<std::string> _langageStrings;
    int _currentLangageIndex = -1;
};

}  // namespace Game
