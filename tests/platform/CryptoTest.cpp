/*
 * Covers URL-style Base64, RSA signing keys read from PKCS#12 data, random hex ids, and file reads
 * confined to the read-only data folders. The key tests build their key files on the fly and
 * verify signatures through the same helper. The folder tests point the global resource roots at a
 * temporary tree, then run each asynchronous read to its end by pumping the main thread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/MainThread.h"
#include "engine/reflection/Resources.h"
#include "platform/Base64Url.h"
#include "platform/ReadOnlyDataFolder.h"
#include "platform/RsaSigningKey.h"
#include "platform/SecureRandom.h"
#include "tests/engine/TempFolder.h"
#include "tests/fakes/MainThreadPump.h"
#include "tests/fakes/TestServiceAccountKey.h"

namespace {

using Fakes::TestServiceAccountKey;
using Platform::Base64Url;
using Platform::RsaSigningKey;

TEST(Base64UrlTest, EncodesWithoutPaddingInTheUrlAlphabetAndDecodesBack) {
    struct Case {
        std::string bytes;
        // The last case reaches both characters that differ from plain Base64: fb ff bf splits
        // into the 6-bit values 62, 63, 62, 63, which gives "-_-_".
        const char* text;
    } cases[] = {{"", ""},           {"f", "Zg"},          {"fo", "Zm8"},          {"foo", "Zm9v"},
                 {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "-_-_"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Url::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64Url::Decode(c.text), c.bytes);
    }
    EXPECT_FALSE(Base64Url::Decode("Zm9v+"));
    // Five characters leave one over after a group of four, and its 6 bits cannot fill a byte.
    EXPECT_FALSE(Base64Url::Decode("Zm9vY"));  // a length no encoding has
    EXPECT_FALSE(Base64Url::Decode("Zg=="));
}

TEST(RsaSigningKeyTest, KeyFilesOpenWithTheirPasswordAndSignVerifiably) {
    for (auto cipher : {TestServiceAccountKey::Cipher::Modern, TestServiceAccountKey::Cipher::Legacy3Des}) {
        TestServiceAccountKey file("abcdefghij", cipher);
        ASSERT_TRUE(file.IsValid());
        std::string error;
        auto key = RsaSigningKey::FromPkcs12(file.Pkcs12(), "abcdefghij", error);
        ASSERT_NE(key, nullptr) << error;
        EXPECT_TRUE(key->IsRsa());
        std::string signature = key->SignRs256("header.claims", error);
        // An RSA signature is as long as the modulus, so 256 bytes means a 2048-bit key.
        EXPECT_EQ(signature.size(), 256u);
        EXPECT_TRUE(file.Verify("header.claims", signature));
        EXPECT_FALSE(file.Verify("header.claimz", signature));

        auto refused = RsaSigningKey::FromPkcs12(file.Pkcs12(), "wrong password", error);
        EXPECT_EQ(refused, nullptr);
        // Error text may end up in logs, so it must contain neither the password that was tried
        // nor the right one.
        EXPECT_EQ(error.find("wrong password"), std::string::npos);
        EXPECT_EQ(error.find("abcdefghij"), std::string::npos);
    }
    std::string error;
    EXPECT_EQ(RsaSigningKey::FromPkcs12("not a key file", "x", error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(RsaSigningKeyTest, AKeyThatIsNotRsaDoesNotSign) {
    TestServiceAccountKey file("abcdefghij", TestServiceAccountKey::Cipher::Modern, /*rsa=*/false);
    std::string error;
    auto key = RsaSigningKey::FromPkcs12(file.Pkcs12(), "abcdefghij", error);
    // Loading succeeds for a key of another type; the refusal comes only at signing, as an empty
    // signature with the reason in error.
    ASSERT_NE(key, nullptr) << error;
    EXPECT_FALSE(key->IsRsa());
    EXPECT_TRUE(key->SignRs256("data", error).empty());
    EXPECT_EQ(error, "the private key is not an RSA key");
}

TEST(SecureRandomTest, IdsAreHexOfTheAskedLengthAndDiffer) {
    std::string a = Platform::SecureRandom::HexId(16);
    // The argument counts bytes, and each byte becomes two hex digits: 16 gives 32.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, Platform::SecureRandom::HexId(16));
}

// Builds a content root and an overlay root that both hold key.p12 with different text, so the
// bytes read tell which one was used. The folder member outlives TearDown, so the global roots are
// moved away before the temporary tree goes.
class ReadOnlyData : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetContentRoot(folder.Path() / "content");
        Engine::Resources::SetOverlayRoot(folder.Path() / "overlay");
        Write("content/ReadOnlyData/PubSubGCP/key.p12", "content key");
        Write("content/ReadOnlyData/PubSubGCP/other.p12", "other");
        Write("overlay/ReadOnlyData/PubSubGCP/key.p12", "overlay key");
        Write("outside.p12", "outside");
        // The link's own path lies inside the data folder while its target lies outside, so a
        // check on the path text alone would let it through.
        std::filesystem::create_symlink(folder.Path() / "outside.p12",
                                        folder.Path() / "content/ReadOnlyData/PubSubGCP/link.p12");
    }
    void TearDown() override {
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
        // The cache is cleared after the roots are restored, so that later tests do not get
        // entries loaded from the temporary tree.
        Engine::Resources::ClearCache();
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder.Path() / path).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything reads it.
        std::ofstream(folder.Path() / path) << text;
    }
    Platform::ReadOnlyDataFolder::ReadResult Read(const std::string& path) {
        auto task = Platform::ReadOnlyDataFolder::ReadAsync(path);
        // The task needs main-thread work to finish, so the pump runs until it completes and only
        // then is the result taken.
        EXPECT_TRUE(Fakes::MainThreadPump::RunUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    TempFolder folder;
};

TEST_F(ReadOnlyData, TheOverlayWinsAndNothingOutsideTheFoldersIsRead) {
    EXPECT_EQ(Read("PubSubGCP/key.p12").bytes, "overlay key");
    EXPECT_EQ(Read("PubSubGCP/other.p12").bytes, "other");
    for (const char* refused : {"../outside.p12", "/etc/hostname", "PubSubGCP/../../outside.p12",
                                "PubSubGCP/link.p12", "PubSubGCP/missing.p12"}) {
        auto read = Read(refused);
        EXPECT_FALSE(read.bytes) << refused;
        EXPECT_FALSE(read.error.empty()) << refused;
    }
}

}  // namespace
