/*
 * Replaces the process launcher with a recorder and checks which addresses OpenURL passes on. Each
 * launch is captured as an argument list, so the test sees exactly what would be started, and a
 * refused address must leave that list empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Browser.h"
#include "tests/foundation/LogTranscript.h"

namespace {

TEST(Browser, OnlyHttpsAddressesReachTheOpenerAsOneArgument) {
    TestSupport::LogTranscript log;
    std::vector<std::vector<std::string>> started;
    // The recorder holds references to locals of this test, so it must be replaced before the test
    // returns.
    Platform::Browser::SetLauncher([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    struct Case {
        std::string url;
        bool opened;
    };
    std::vector<Case> cases = {
        {"https://legal.example/terms?lang=en#top", true},
        {"HTTPS://legal.example/privacy", true},
        {"http://legal.example/terms", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://a.example/x y", false},
        {"https://a.example/$(reboot)", true},  // never seen by a shell
        {"https://a.example/\nline", false},
        {"", false},
    };
    for (const auto& c : cases) {
        started.clear();
        EXPECT_EQ(Platform::Browser::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) {
            // The address must arrive unchanged as a single element, with upper-case scheme, query
            // and fragment kept.
            EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        } else {
            EXPECT_TRUE(started.empty()) << c.url;
        }
    }
    EXPECT_TRUE(log.AnyLineHas("only https addresses"));

    // An opener that does not start is reported.
    Platform::Browser::SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(Platform::Browser::OpenURL("https://legal.example/terms"));
    Platform::Browser::SetLauncher(nullptr);
}

}  // namespace
