#pragma once
#include <string_view>

namespace Engine {

// A text label that shows a buffer of 16-bit characters as it is, without making a new text;
// the visible text ends at the first character 0. The interface's Text provides it.
class ICharArrayLabel {
public:
    virtual ~ICharArrayLabel() = default;
    virtual void SetCharArray(std::u16string_view characters) = 0;
};

}  // namespace Engine
