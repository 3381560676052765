/*
 * Contract of a value widget: one call shows a value, the other passes on an edit.
 */
#pragma once
#include <any>

namespace Zarvex::IngameEditor {

class ITypeSerialization {
public:
    virtual ~ITypeSerialization() = default;
    virtual void DisplayValue(const std::any& value) = 0;
    virtual void ChangeValue(const std::any& value) = 0;
};

}  // namespace Zarvex::IngameEditor
