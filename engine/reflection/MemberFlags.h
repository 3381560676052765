#pragma once

namespace Engine {

// How a member was declared. A field is stored by the record serialiser when
// it is public and not NonSerialized, or non-public and Serialized; static
// members never are.
enum class MemberFlags : unsigned {
    None = 0,
    NonPublic = 1,
    Serialized = 2,     // a non-public field marked for storing
    NonSerialized = 4,  // a public field kept out of the stored form
    Static = 8,
};

constexpr MemberFlags operator|(MemberFlags a, MemberFlags b) {
    return static_cast<MemberFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(MemberFlags set, MemberFlags flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

}  // namespace Engine
