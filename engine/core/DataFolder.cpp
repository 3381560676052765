/*
 * Prepares a private folder and moves damaged files out of the way without overwriting earlier
 * ones. Both methods report failure through the error text and their return value.
 */
#include "engine/core/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/core/Debug.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {
std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Fixed-width UTC fields from year to second, so the stamped names sort by time.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}
}  // namespace

bool DataFolder::Ensure(const fs::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "no folder was given";
        return false;
    }
    fs::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // Each prefix is tried in turn: a/b/c makes a, then a/b, then a/b/c. One that exists is
        // accepted.
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create the folder " + partial.string() + ": " + ErrnoText(errno);
            return false;
        }
    }
    struct stat info {};
    // An existing plain file also passes the loop above as EEXIST, so the type is checked here.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder.string() + " is not a folder";
        return false;
    }
    // The mask covers group and other bits: 0700 gives 0, while 0755 gives 055 and warns.
    if (info.st_mode & 077)
        Debug::LogWarning("The data folder " + folder.string() +
                          " can be read by other users; it is left as it is");
    return true;
}

std::optional<fs::path> DataFolder::KeepAside(const fs::path& file, std::string& error) {
    static const char* const kCompanions[] = {"-wal", "-shm", "-journal"};
    std::string base = file.string() + ".damaged-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    // A second file set aside within the same second gets "-2", the next "-3".
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    // The main file goes first, so a failure here leaves the companions in place.
    if (std::rename(file.c_str(), target.c_str()) != 0) {
        error = "cannot move " + file.string() + " aside: " + ErrnoText(errno);
        return std::nullopt;
    }
    for (const char* suffix : kCompanions) {
        std::string from = file.string() + suffix;
        // A companion that cannot be moved does not change the result, which speaks for the main
        // file only.
        if (fs::exists(from, ec)) std::rename(from.c_str(), (target + suffix).c_str());
    }
    return fs::path(target);
}

}  // namespace Engine
