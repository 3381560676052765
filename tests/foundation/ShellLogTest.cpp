/*
 * Checks which log lines get past the tag switches and how each one is spelled, by comparing the
 * captured lines with exact strings. The fixture hands ShellLog a new set of switches before each
 * test and takes it away afterwards, because ShellLog holds it in shared state that outlives a
 * test. The last two tests do without the fixture: one drives the plain KelvoLogger, the other
 * looks at the switch rows directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/kelvo/U.h"
#include "foundation/shell/ShellLog.h"
#include "tests/foundation/LogTranscript.h"

using namespace Zarvex::Shell;
using Lines = std::vector<std::string>;

namespace {

class ShellLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset = std::make_shared<ConsoleTagEnablerObject>();
        // The fixture keeps a pointer to the same object, so a switch flipped after this call
        // takes effect on the next log call.
        ShellLog::SetConsoleTagEnablerObject(asset);
    }
    void TearDown() override { ShellLog::SetConsoleTagEnablerObject(nullptr); }

    std::shared_ptr<ConsoleTagEnablerObject> asset;
    TestSupport::LogTranscript log;
};

TEST_F(ShellLogTest, PlainLinesFollowTheirTagRow) {
    ShellLog::Log(LogSource::Shop, "x", 1, 2);  // every tag starts off
    asset->SetTag(LogSource::Shop, true);
    ShellLog::Log(LogSource::Shop, "x", 1, 2);
    ShellLog::Log(LogSource::ChestRoom, "off");
    ShellLog::Log("untagged");  // Shell row, off
    asset->SetTag(LogSource::Shell, true);
    ShellLog::Log("x", 2.5, true, std::string("s"));
    // The three calls made while their row was off leave nothing behind. Arguments are joined by
    // single spaces, and a bool is written as True.
    EXPECT_EQ(log.Lines(), (Lines{"info: [shop]: x 1 2", "info: [shell]: x 2.5 True s"}));
}

TEST_F(ShellLogTest, ErrorsAndWarningsAreNeverFiltered) {
    ShellLog::LogError(LogSource::ChestRoom, "x");
    ShellLog::LogWarning(LogSource::GDPR, "w", 3);
    ShellLog::LogWarning("x");
    ShellLog::LogError("x");
    ShellLog::LogError(std::runtime_error("broken"));
    ShellLog::LogError(ShellLog::CustomTag("Custom"), "e");
    // No row was switched on, yet all six lines arrive. A call without a tag falls under shell,
    // and an exception is written by its what() text.
    EXPECT_EQ(log.Lines(), (Lines{"error: [chestroom]: x", "warning: [gdpr]: w 3", "warning: [shell]: x",
                                  "error: [shell]: x", "error: [shell]: broken", "error: [Custom]: e"}));
}

TEST_F(ShellLogTest, CustomTagsKeepTheirCaseAndFollowTheFlag) {
    ShellLog::Log(ShellLog::CustomTag("Custom"), "x");
    asset->CustomTagsEnabled = false;
    ShellLog::Log(ShellLog::CustomTag("Custom"), "dropped");
    EXPECT_EQ(log.Lines(), (Lines{"info: [Custom]: x"}));
}

TEST_F(ShellLogTest, MissingAssetGivesEveryTagOffAndCustomTagsOn) {
    ShellLog::SetConsoleTagEnablerObject(nullptr);
    ShellLog::Log(LogSource::Shop, "dropped");
    ShellLog::Log(ShellLog::CustomTag("Custom"), "kept");
    EXPECT_EQ(log.Lines(), (Lines{"info: [Custom]: kept"}));
}

TEST(KelvoLoggerU, TagOrBareMessage) {
    TestSupport::LogTranscript log;
    KelvoLogger::U::Log("x");
    KelvoLogger::U::LogWarning("x", "t");
    KelvoLogger::U::LogError("x", "");
    // An empty tag still counts as a tag and prints empty brackets; only leaving the argument out
    // gives the bare message.
    EXPECT_EQ(log.Lines(), (Lines{"info: x", "warning: [t]: x", "error: []: x"}));
}

TEST(ConsoleTagEnablerObject, RowsAreMadeOnFirstNeedAndLaterRowsWinInGetTags) {
    ConsoleTagEnablerObject asset;
    EXPECT_FALSE(asset.TagsEnabled.has_value());
    EXPECT_FALSE(asset.IsTagEnabled(LogSource::Web));
    ASSERT_TRUE(asset.TagsEnabled.has_value());
    EXPECT_EQ(asset.TagsEnabled->size(), AllLogSources.size());
    EXPECT_EQ(asset.TagsEnabled->front().source, LogSource::ABTesting);

    asset.SetAllTags(true);
    EXPECT_TRUE(asset.IsTagEnabled(LogSource::Web));

    // An authored list may name a source twice: queries take the first row, GetTags the last.
    ConsoleTagEnablerObject authored;
    authored.TagsEnabled =
        std::vector<ConsoleTagEnablerObject::TagEnabler>{{LogSource::Shop, true}, {LogSource::Shop, false}};
    EXPECT_TRUE(authored.IsTagEnabled(LogSource::Shop));
    EXPECT_FALSE(authored.GetTags().at(LogSource::Shop));
    EXPECT_FALSE(authored.IsTagEnabled(LogSource::Ads));  // no row: off
    // GetTag tells a missing row from one that is off, while IsTagEnabled answers false to both.
    EXPECT_FALSE(authored.GetTag(LogSource::Ads).has_value());
}

}  // namespace
