/*
 * Checks how the engine identifies a device and describes its surroundings: an id kept in a file,
 * a culture name taken from locale variables, screen figures and desktop identity. The id tests
 * work in fresh temporary folders, call the loader, then look at the returned text, the file modes
 * and the neighbouring files. The locale and screen tests change state of the whole process, so
 * they put values back before they end.
 */
#include "engine/core/SystemInfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/LogCapture.h"
#include "tests/engine/TempFolder.h"

using Engine::LogCapture;
using Engine::LogType;
using Engine::SystemInfo;
namespace fs = std::filesystem;

namespace {
// The form is exactly 32 lowercase hex digits, so uppercase digits or a trailing newline fail.
bool LooksLikeDeviceId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

unsigned Mode(const fs::path& path) {
    // Zeroed first, so a path that cannot be examined gives mode 0 and fails the comparisons with
    // 0600 and 0700.
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Sets or clears an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        // The text is copied because a later setenv may invalidate the pointer from getenv. An
        // empty optional records that the variable was unset, which differs from being set to "".
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};
}  // namespace

TEST(SystemInfo, DeviceIdIsMadeOnceAndKeptAcrossRuns) {
    TempFolder temp;
    // This subfolder does not exist yet, so the loader has to create it as well as the file.
    fs::path folder = temp.Path() / "data";
    std::string first = SystemInfo::LoadOrCreateDeviceId(folder);
    EXPECT_TRUE(LooksLikeDeviceId(first)) << first;
    EXPECT_EQ(Mode(folder / SystemInfo::DeviceIdFileName), 0600u);
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(SystemInfo::LoadOrCreateDeviceId(folder), first);

    ASSERT_TRUE(SystemInfo::Init(folder));
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), first);
    EXPECT_EQ(SystemInfo::AppVersion(), "0.0.0");
    // A second Init replaces the version but must leave the id alone.
    ASSERT_TRUE(SystemInfo::Init(folder, "1.4.0"));
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), first);
    EXPECT_EQ(SystemInfo::AppVersion(), "1.4.0");

    TempFolder other;
    EXPECT_NE(SystemInfo::LoadOrCreateDeviceId(other.Path()), first);
}

// A kept id readable by others is closed to them; a killed first start's temporary file goes,
// one of a live writer stays.
TEST(SystemInfo, KeptIdIsClosedToOthersAndStaleTemporariesGo) {
    TempFolder temp;
    const std::string id = "0123456789abcdef0123456789abcdef";
    const fs::path file = temp.Path() / SystemInfo::DeviceIdFileName;
    std::ofstream(file) << id << "\n";
    // Set explicitly so that the starting mode does not depend on the umask of the test run.
    fs::permissions(file, fs::perms(0644));
    // The three names differ in the process id at the end: 999999999 is above the highest id Linux
    // hands out, the second has none, and the third names the parent process, which is still
    // running.
    const fs::path stale = temp.Path() / "device_id.tmp-999999999";
    const fs::path garbage = temp.Path() / "device_id.tmp-";
    const fs::path live = temp.Path() / ("device_id.tmp-" + std::to_string(getppid()));
    for (const auto& path : {stale, garbage, live}) std::ofstream(path) << "0123";

    EXPECT_EQ(SystemInfo::LoadOrCreateDeviceId(temp.Path()), id);
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(garbage));
    EXPECT_TRUE(fs::exists(live));
}

TEST(SystemInfo, UnreadableDeviceIdIsKeptAsideAndReplaced) {
    // The third text has the right length but uppercase digits; the fourth has the right digits
    // but only 16 of them.
    const char* contents[] = {"", "not an id at all", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        TempFolder temp;
        fs::path file = temp.Path() / SystemInfo::DeviceIdFileName;
        std::ofstream(file) << content;
        LogCapture capture;
        std::string id = SystemInfo::LoadOrCreateDeviceId(temp.Path());
        EXPECT_TRUE(LooksLikeDeviceId(id)) << id;
        EXPECT_EQ(capture.Count(LogType::Error, "kept as"), 1);
        int aside = 0;
        // The full name of the file set aside is not fixed here, so the folder is searched by
        // prefix; each match adds 1.
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            aside += entry.path().filename().string().rfind("device_id.damaged-", 0) == 0;
        EXPECT_EQ(aside, 1);
        EXPECT_EQ(SystemInfo::LoadOrCreateDeviceId(temp.Path()), id);
        // Still one error after two loads: the second found the replacement valid.
        EXPECT_EQ(capture.Count(LogType::Error), 1);
    }
}

TEST(SystemInfo, CultureComesFromTheLocaleEnvironment) {
    struct Case {
        const char *LcAll, *LcMessages, *Lang, *Expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. The part after "." or "@" is dropped and
    // "_" becomes "-". "C" in LC_ALL settles the answer as en-US even with a French LANG, while an
    // empty LC_ALL is passed over, giving sv-SE.
    const Case cases[] = {
        {nullptr, nullptr, "fr_CA.UTF-8", "fr-CA"},
        {nullptr, nullptr, "pt_BR", "pt-BR"},
        {nullptr, nullptr, "de_DE@euro", "de-DE"},
        {nullptr, nullptr, "es_419.UTF-8", "es-419"},
        {nullptr, nullptr, "nl", "nl"},
        {nullptr, "it_IT.UTF-8", "fr_FR.UTF-8", "it-IT"},
        {"ja_JP.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8", "ja-JP"},
        {"C", nullptr, "fr_FR.UTF-8", "en-US"},
        {nullptr, nullptr, "POSIX", "en-US"},
        {nullptr, nullptr, "C.UTF-8", "en-US"},
        {nullptr, nullptr, "garbage_value_123", "en-US"},
        {nullptr, nullptr, nullptr, "en-US"},
        {"", nullptr, "sv_SE", "sv-SE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.LcAll ? c.LcAll : "-") << " / " << (c.LcMessages ? c.LcMessages : "-") << " / "
                     << (c.Lang ? c.Lang : "-"));
        // All three are set or cleared in each round, so the locale of the machine running the
        // test cannot leak in.
        EnvVar all("LC_ALL", c.LcAll), messages("LC_MESSAGES", c.LcMessages), lang("LANG", c.Lang);
        EXPECT_EQ(SystemInfo::CurrentCultureName(), c.Expected);
    }
}

TEST(SystemInfo, ScreenHasHeadlessDefaultsUntilTheWindowSetsIt) {
    EXPECT_EQ(SystemInfo::ScreenWidth(), 1080);
    EXPECT_EQ(SystemInfo::ScreenHeight(), 1920);
    EXPECT_EQ(SystemInfo::ScreenDpi(), 320.0f);
    SystemInfo::SetScreen(1600, 2560, 280.0f);
    EXPECT_EQ(SystemInfo::ScreenWidth(), 1600);
    EXPECT_EQ(SystemInfo::ScreenHeight(), 2560);
    EXPECT_EQ(SystemInfo::ScreenDpi(), 280.0f);
    // Back to the defaults, since the values are static and the checks above expect them
    // untouched.
    SystemInfo::SetScreen(1080, 1920, 320.0f);
}

TEST(SystemInfo, DesktopIdentity) {
    EXPECT_EQ(SystemInfo::GetDeviceType(), SystemInfo::DeviceType::Desktop);
    EXPECT_EQ(SystemInfo::GetInstallMode(), SystemInfo::InstallMode::DeveloperBuild);
    EXPECT_FALSE(SystemInfo::InstallerName().has_value());
    EXPECT_FALSE(SystemInfo::DeviceModel().empty());
    EXPECT_EQ(SystemInfo::OperatingSystem().rfind("Linux ", 0), 0u) << SystemInfo::OperatingSystem();
    EXPECT_FALSE(SystemInfo::DeviceName().empty());
}
