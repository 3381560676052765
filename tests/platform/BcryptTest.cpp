/*
 * Checks the bcrypt wrapper against fixed hashes, for repeatable output, and for its refusals.
 * Hash returns an optional, so a refused salt or text shows up as an empty result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Bcrypt.h"

TEST(Bcrypt, KnownVectorsOfVariant2a) {
    struct Case {
        const char* text;
        const char* salt;
        const char* hash;
    };
    const Case cases[] = {
        {"U*U", "$2a$05$CCCCCCCCCCCCCCCCCCCCC.",
         "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW"},
        {"", "$2a$05$CCCCCCCCCCCCCCCCCCCCC.", "$2a$05$CCCCCCCCCCCCCCCCCCCCC.7uG0VCzI2bS7j6ymqJi9CdcdxiRTWNy"},
    };
    for (const auto& c : cases) {
        auto hash = Platform::Bcrypt::Hash(c.text, c.salt);
        ASSERT_TRUE(hash.has_value()) << c.text;
        EXPECT_EQ(*hash, c.hash) << c.text;
    }
}

TEST(Bcrypt, SameInputGivesSameHashAtCost10) {
    const std::string salt = "$2a$10$abcdefghijklmnopqrstuu";
    auto a = Platform::Bcrypt::Hash("device-id1700000000", salt);
    auto b = Platform::Bcrypt::Hash("device-id1700000000", salt);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // The hash starts with its own salt string: 7 characters of "$2a$10$" plus 22 salt characters
    // make 29.
    EXPECT_EQ(a->substr(0, 29), salt);
    EXPECT_NE(*a, *Platform::Bcrypt::Hash("device-id1700000001", salt));
}

TEST(Bcrypt, RefusesBadSaltsAndNulText) {
    // One rule is broken per entry: empty, wrong variant, 21 salt characters instead of 22, cost
    // below 4, a non-digit in the cost, a character outside the alphabet, and a wrong separator.
    const char* bad[] = {"",
                         "$2b$10$abcdefghijklmnopqrstuu",
                         "$2a$10$abcdefghijklmnopqrstu",
                         "$2a$03$abcdefghijklmnopqrstuu",
                         "$2a$1x$abcdefghijklmnopqrstuu",
                         "$2a$10$abcdefghijklmnopqrst!u",
                         "$2a$10-abcdefghijklmnopqrstuu"};
    for (const char* salt : bad) {
        EXPECT_FALSE(Platform::Bcrypt::IsValidSalt(salt)) << salt;
        EXPECT_FALSE(Platform::Bcrypt::Hash("x", salt).has_value()) << salt;
    }
    // The explicit length 3 keeps the NUL inside the string. The salt is one that hashes fine
    // above, so the refusal comes from the text.
    EXPECT_FALSE(Platform::Bcrypt::Hash(std::string("a\0b", 3), "$2a$05$CCCCCCCCCCCCCCCCCCCCC.").has_value());
}
