/*
 * Checks a salt setting character by character, then has the C library compute the hash with it.
 * Hash calls IsValidSalt before anything else, so crypt_r receives only settings of the 2a form,
 * and each failure comes back as an empty optional.
 */
#include "platform/Bcrypt.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace Platform {
namespace {
bool IsSaltChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/';
}
}  // namespace

bool Bcrypt::IsValidSalt(std::string_view salt) {
    // The length is 4 for the prefix, 2 for the cost, 1 for the separator and 22 for the salt.
    // Testing it first makes the fixed indexes below valid.
    if (salt.size() != 29 || salt.substr(0, 4) != "$2a$" || salt[6] != '$') return false;
    if (salt[4] < '0' || salt[4] > '9' || salt[5] < '0' || salt[5] > '9') return false;
    // "05" gives 0 * 10 + 5 = 5. The work doubles with each step of the cost.
    int cost = (salt[4] - '0') * 10 + (salt[5] - '0');
    if (cost < 4 || cost > 31) return false;
    for (char c : salt.substr(7))
        if (!IsSaltChar(c)) return false;
    return true;
}

std::optional<std::string> Bcrypt::Hash(std::string_view text, std::string_view salt) {
    if (!IsValidSalt(salt) || text.find('\0') != std::string_view::npos) return std::nullopt;
    // crypt_data is large (tens of KiB): keep it off the stack of worker threads.
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    // The views need not end in a NUL, which crypt_r expects, hence the copies.
    std::string key(text);
    std::string setting(salt);
    const char* result = crypt_r(key.c_str(), setting.c_str(), data.get());
    // The library reports failure either by null or by a text starting with '*', which must not
    // pass for a hash.
    if (result == nullptr || result[0] == '*') return std::nullopt;
    std::string hash(result);
    // A full result is the 29 setting characters followed by 31 of hash.
    if (hash.size() != 60) return std::nullopt;
    return hash;
}

}  // namespace Platform
