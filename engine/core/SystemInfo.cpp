/*
 * Answers questions about the device, the system and the app, partly from values stored under
 * g_lock and partly by asking Linux on each call. Init has to run first for the device id and app
 * version to be filled in. The id is kept in a file in the data folder: LoadOrCreateDeviceId
 * clears old temporary files, reuses a valid id, or makes one and puts it in place so that
 * processes starting together agree on it. If that fails, Init falls back to an id for this run
 * alone.
 */
#include "engine/core/SystemInfo.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/TextReading.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {
// Guards the values below; the getters copy them out while holding it.
std::mutex g_lock;
std::string g_deviceId;
std::string g_appVersion = "0.0.0";
// Empty means the network interfaces are asked; a value set here overrides them.
std::optional<SystemInfo::NetworkReachability> g_reachability;
int g_screenWidth = 1080, g_screenHeight = 1920;
float g_screenDpi = 320.0f;

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string Trim(const std::string& text) {
    return std::string(TextReading::Trim(text));
}

// Returns at most 4096 bytes (16 full buffers), and an empty string if the file can't be opened.
// The last, short read fails the stream, but its gcount bytes are still appended.
std::string ReadSmallFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    char buffer[256];
    while (in && text.size() < 4096) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<size_t>(in.gcount()));
    }
    return text;
}

// Accepts exactly the form NewDeviceId produces, so upper-case hex digits are refused.
bool IsDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceId() {
    unsigned char bytes[16];
    size_t got = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on until all 16 are there. Any other failure gives an empty id.
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        got += static_cast<size_t>(n);
    }
    static const char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xa7 becomes "a7", so 16 bytes make 32 characters.
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 15]);
    }
    return id;
}

// Writes the id whole under a temporary name, then links it into place, so a
// reader never sees half an id and a racing writer never replaces one.
bool WriteDeviceId(const fs::path& file, const std::string& id, std::string& winner, std::string& error) {
    // The process id keeps writers in different processes apart and lets RemoveStaleTemporaries
    // see whether the writer still runs.
    fs::path temp = file.string() + ".tmp-" + std::to_string(getpid());
    // A leftover with the same process id would make the O_EXCL open below fail.
    unlink(temp.c_str());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
        return false;
    }
    std::string line = id + "\n";
    // A short write counts as a failure. The fsync comes before the link, so the final name isn't
    // given to data that has yet to reach the disk.
    bool ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && fsync(fd) == 0;
    if (!ok) error = "cannot write " + temp.string() + ": " + ErrnoText(errno);
    close(fd);
    // link fails with EEXIST when the name is taken, where rename would replace the file.
    if (ok && link(temp.c_str(), file.c_str()) != 0) {
        if (errno == EEXIST) {
            // Another process was first: the call still succeeds, and the caller gets that
            // process's id through winner.
            winner = Trim(ReadSmallFile(file));
        } else {
            error = "cannot create " + file.string() + ": " + ErrnoText(errno);
            ok = false;
        }
    }
    // Runs after success and failure alike; once linked, the data lives on under the final name.
    unlink(temp.c_str());
    return ok;
}

// An id file found readable by others (copied in, or made under another umask) is closed to
// them, as the store is.
void RestrictToOwner(const fs::path& file) {
    // A symbolic link is refused, and the check and the change both use this descriptor, so they
    // concern the same file.
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    struct stat info {};
    // 077 covers the group and other bits: 0644 leaves 044 and is tightened, 0600 leaves 0 and is
    // left as it is.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) && fchmod(fd, 0600) != 0)
        Debug::LogWarning("SystemInfo: cannot restrict " + file.string() + ": " + ErrnoText(errno));
    close(fd);
}

// A first start killed between writing and linking leaves its temporary file behind; one whose
// writer is gone is removed.
void RemoveStaleTemporaries(const fs::path& folder) {
    const std::string prefix = std::string(SystemInfo::DeviceIdFileName) + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string pidText = name.substr(prefix.size());
        char* rest = nullptr;
        long pid = std::strtol(pidText.c_str(), &rest, 10);
        // The suffix must be a whole positive number, so "12x" counts as having no writer. Our own
        // id does too, since this runs before this process writes its file. Signal 0 only tests
        // for existence, and EPERM means the process exists but belongs to another user.
        bool writerAlive = !pidText.empty() && rest && *rest == '\0' && pid > 0 && pid != getpid() &&
                           (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (writerAlive) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

// Turns a locale name into a culture name: "de_DE.UTF-8" becomes "de-DE" and "en" stays "en". An
// empty result means no usable language, as for "C" (too short) and "POSIX" (too long).
std::string CultureFromLocale(std::string locale) {
    size_t cut = locale.find_first_of(".@");
    if (cut != std::string::npos) locale.resize(cut);
    size_t sep = locale.find_first_of("_-");
    std::string language = locale.substr(0, sep);
    std::string region = sep == std::string::npos ? "" : locale.substr(sep + 1);
    auto all = [](const std::string& s, int (*test)(int)) {
        // unsigned char, because the ctype tests are undefined for negative values.
        for (unsigned char c : s)
            if (!test(c)) return false;
        return true;
    };
    if (language.size() < 2 || language.size() > 3 || !all(language, std::isalpha)) return {};
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (region.empty()) return language;
    bool letters = region.size() == 2 && all(region, std::isalpha);
    // Three-digit area codes are allowed as well, as in "es_419", which gives "es-419".
    bool digits = region.size() == 3 && all(region, std::isdigit);
    if (!letters && !digits) return {};
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return language + "-" + region;
}
}  // namespace

std::string SystemInfo::LoadOrCreateDeviceId(const fs::path& dataFolder) {
    std::string error;
    if (!DataFolder::Ensure(dataFolder, error)) {
        Debug::LogError("SystemInfo: cannot keep the device id: " + error);
        return {};
    }
    fs::path file = dataFolder / DeviceIdFileName;
    RemoveStaleTemporaries(dataFolder);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::string kept = Trim(ReadSmallFile(file));
        if (IsDeviceId(kept)) {
            RestrictToOwner(file);
            return kept;
        }
        // Moving the bad file away frees its name; otherwise the link in WriteDeviceId would meet
        // EEXIST and return the bad content.
        auto aside = DataFolder::KeepAside(file, error);
        if (!aside) {
            Debug::LogError("SystemInfo: the device id in " + file.string() + " is unreadable and " + error);
            return {};
        }
        Debug::LogError("SystemInfo: the device id in " + file.string() + " is unreadable; it was kept as " +
                        aside->string() + " and a new id was made");
    }
    std::string id = NewDeviceId();
    if (id.empty()) {
        Debug::LogError("SystemInfo: the system gave no random bytes for a device id");
        return {};
    }
    std::string winner;
    if (!WriteDeviceId(file, id, winner, error)) {
        Debug::LogError("SystemInfo: cannot keep the device id: " + error);
        return {};
    }
    // The other process's id wins so that both use the same one, but it is checked like any id
    // read from the file.
    if (!winner.empty()) return IsDeviceId(winner) ? winner : std::string();
    return id;
}

// Returns false when the id won't outlast this run. The file work is done before the lock is
// taken, so getters aren't held up by the disk.
bool SystemInfo::Init(const fs::path& dataFolder, std::string appVersion) {
    std::string id = LoadOrCreateDeviceId(dataFolder);
    bool kept = !id.empty();
    if (!kept) {
        id = NewDeviceId();
        Debug::LogError("SystemInfo: this run uses a device id that will not be kept");
    }
    std::lock_guard<std::mutex> guard(g_lock);
    g_deviceId = std::move(id);
    g_appVersion = appVersion.empty() ? "0.0.0" : std::move(appVersion);
    return kept;
}

std::string SystemInfo::DeviceUniqueIdentifier() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_deviceId;
}

std::string SystemInfo::DeviceModel() {
    const fs::path dmi = "/sys/devices/virtual/dmi/id";
    std::string vendor = Trim(ReadSmallFile(dmi / "sys_vendor"));
    std::string product = Trim(ReadSmallFile(dmi / "product_name"));
    if (!product.empty()) {
        // Avoids naming the vendor twice: "Acme" with "Acme Book" gives "Acme Book", with "Book"
        // it gives "Acme Book" too.
        if (vendor.empty() || product.rfind(vendor, 0) == 0) return product;
        return vendor + " " + product;
    }
    utsname names{};
    if (uname(&names) == 0) return std::string("PC (") + names.machine + ")";
    return "PC";
}

std::string SystemInfo::OperatingSystem() {
    std::string pretty;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=".
        pretty = line.substr(12);
        if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\''))
            pretty = pretty.substr(1, pretty.size() - 2);
        break;
    }
    utsname names{};
    // Without a PRETTY_NAME the kernel name and release stand alone; with one, it follows in
    // brackets.
    std::string kernel = uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "Linux";
    return pretty.empty() ? kernel : kernel + " (" + pretty + ")";
}

SystemInfo::DeviceType SystemInfo::GetDeviceType() {
    return DeviceType::Desktop;
}

std::string SystemInfo::DeviceName() {
    // Zeroed and passed one byte short, so the name is terminated even if it was cut.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) == 0 && name[0]) return name;
    return "localhost";
}

std::string SystemInfo::CurrentCultureName() {
    // The first variable set decides, as for the C library; "C" and "POSIX" name no language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset.
        if (!value || !*value) continue;
        std::string culture = CultureFromLocale(value);
        // Later variables aren't tried once one is set: LC_ALL=C with LANG=de_DE.UTF-8 gives
        // "en-US".
        return culture.empty() ? "en-US" : culture;
    }
    return "en-US";
}

std::string SystemInfo::AppVersion() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_appVersion;
}

SystemInfo::InstallMode SystemInfo::GetInstallMode() {
    return InstallMode::DeveloperBuild;
}

std::optional<std::string> SystemInfo::InstallerName() {
    return std::nullopt;
}

void SystemInfo::SetInternetReachability(std::optional<NetworkReachability> answer) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_reachability = answer;
}

SystemInfo::NetworkReachability SystemInfo::InternetReachability() {
    {
        // The inner block releases the lock before the system is asked.
        std::lock_guard<std::mutex> guard(g_lock);
        if (g_reachability) return *g_reachability;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
        // An entry may carry no address at all, so the pointer is tested before its family is
        // read.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(entry->ifa_flags & IFF_UP) || !(entry->ifa_flags & IFF_RUNNING)) continue;
        int family = entry->ifa_addr->sa_family;
        // Only IP addresses count; the list also holds link-level entries for the same interfaces.
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    // Tells that an interface is up with an address, not that a remote host answers. The kind of
    // link isn't examined, so mobile data would also be reported as local area network.
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

int SystemInfo::ScreenWidth() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_screenWidth;
}

int SystemInfo::ScreenHeight() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_screenHeight;
}

float SystemInfo::ScreenDpi() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_screenDpi;
}

void SystemInfo::SetScreen(int width, int height, float dpi) {
    // One lock for all three, so the size and density change together.
    std::lock_guard<std::mutex> guard(g_lock);
    g_screenWidth = width;
    g_screenHeight = height;
    g_screenDpi = dpi;
}

}  // namespace Engine
