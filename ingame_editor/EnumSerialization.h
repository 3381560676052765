/*
 * Edits an enum value through a dropdown whose option list is built from the first enum value
 * shown and kept from then on.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "ingame_editor/TypeSerialization.h"

namespace Engine {
class TypeInfo;
}

namespace Zarvex::IngameEditor {

class EnumSerialization : public TypeSerialization {
public:
    Engine::Ref<Engine::Dropdown> dropdown;
    const Engine::TypeInfo* type = nullptr;  // fixed at the first display
    std::vector<std::string> names;          // ordered by value
    // Parallel to names: names[i] has the number values[i].
    std::vector<std::int64_t> values;

    void DisplayValue(const std::any& value) override;
    void SetReadOnly(bool readOnly) override;
    void OnInputChanged(int index);

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    void OnHookControls() override;
};

}  // namespace Zarvex::IngameEditor
