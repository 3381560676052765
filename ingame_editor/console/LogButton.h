#pragma once
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor::Console {

// The console's open button: gone for anyone who is not staff.
class LogButton : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    void OnEnable() override;
};

}  // namespace Zarvex::IngameEditor::Console
