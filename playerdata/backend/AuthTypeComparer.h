#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "playerdata/backend/AuthType.h"

namespace Zarvex::Api {

// Equality and hash of request kinds by their number: the key of the per-route URI maps.
struct AuthTypeComparer {
    static const AuthTypeComparer Default;

    bool operator()(AuthType x, AuthType y) const { return Equals(x, y); }
    std::size_t operator()(AuthType kind) const { return GetHashCode(kind); }
    static bool Equals(AuthType x, AuthType y) { return x == y; }
    static std::size_t GetHashCode(AuthType kind) {
        return std::hash<std::int32_t>{}(static_cast<std::int32_t>(kind));
    }
};

inline const AuthTypeComparer AuthTypeComparer::Default{};

}  // namespace Zarvex::Api
