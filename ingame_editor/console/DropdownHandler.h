#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Dropdown;
class InputField;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor::Console {

// The share popup's destination picker: the default channel, the app's channel, the backup
// channel and a typed channel or user.
class DropdownHandler : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    ~DropdownHandler() override;

    Engine::Ref<Engine::Dropdown> dropdown;
    Engine::Ref<Engine::InputField> inputField;

    static DropdownHandler* GetInstance() { return _instance; }
    const std::string& GetDropdownResult() const { return result; }
    const std::string& GetAppChannel() const { return appChannel; }
    void DropdownItemSelected(Engine::Dropdown& changed);
    bool IsDropDownOpened() const;

    void Awake() override;
    void Start() override;

    std::string appChannel;
    std::string result;

private:
    static inline DropdownHandler* _instance = nullptr;
    int _listener = 0;
};

}  // namespace Zarvex::IngameEditor::Console
