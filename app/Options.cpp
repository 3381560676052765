/*
 * Turns the argument list into an Options value or the first reason to refuse it, and picks the
 * content and data folders from values the caller has read from the environment. ParseOptions
 * walks the arguments once, converting numbers through ParseCount and ParseSeconds, and checks
 * combinations only after the loop, so the order of options does not matter. Only FindContentRoot
 * touches the file system, and nothing here prints or exits.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace TravorRace {
namespace {
// Takes plain digits only, so a sign, a space or a decimal point is refused. On failure `out`
// keeps its old value.
bool ParseCount(const std::string& text, std::int64_t& out) {
    // Eighteen digits give at most 999999999999999999, which fits in 64 signed bits, so strtoll
    // below cannot overflow. Leading zeros count toward the length too.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

bool ParseSeconds(const std::string& text, double& out) {
    // strtod would skip leading spaces and accept a sign, so both are refused first. The last
    // check alone would let "-0" through, since -0.0 is not below 0.0.
    if (text.empty() || text[0] == '-' || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale value would
    // look like a failure.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The end pointer catches trailing text: "1.5s" stops at the "s". "inf" and "nan" are consumed
    // whole and need the finite check, while "1e999" is caught by errno.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0) return false;
    out = value;
    return true;
}
}  // namespace

std::string Usage() {
    return "usage: travor-race [--headless] [--frames N] [--seconds S] [--sim-clock] [--autoplay [--seed "
           "N]]\n"
           "                   [--data-dir DIR] [--resources DIR] [--log-level quiet|error|warning|info]\n"
           "                   [--screenshot PATH [--screenshot-frame N]] [--launched-from-notification "
           "DATA]\n"
           "                   [--help]\n"
           "A window opens when a display is there (DISPLAY or WAYLAND_DISPLAY) and --headless is not "
           "given.\n"
           "--screenshot writes what the window shows at frame N (default 10, the first is 1) to a PNG "
           "file.\n"
           "--log-level is quiet by default: nothing of the log reaches stderr.\n"
           "--launched-from-notification starts the game as if opened from a notification with that data.\n"
           "Content (scenes, settings assets) is read from the folder named by TRAVOR_CONTENT_DIR, else\n"
           "from content/ next to the program or ../share/travor-race/content from it, else from the source "
           "tree.";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of the result, so each error can leave with one return statement. The options
    // read so far stay in it, but only `ok` says whether they may be used.
    auto fail = [&](std::string why) {
        result.ok = false;
        result.error = std::move(why);
        return result;
    };
    // A repeated option overwrites the earlier value, so the last one wins.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` onto the value, so the loop's own step then goes past it. The next argument is
        // taken as it stands, even if it starts with dashes. `arg` stays bound to the option's
        // name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option elsewhere on the line is still refused
            // instead of showing the help.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--sim-clock") {
            o.simClock = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--seed") {
            std::int64_t n = 0;
            if (!value(v)) return fail("--seed needs a value");
            if (!ParseCount(v, n)) return fail("--seed needs a whole number of 0 or more, not '" + v + "'");
            // ParseCount yields no negative number, so the cast keeps the value.
            o.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--frames") {
            std::int64_t n = 0;
            if (!value(v)) return fail("--frames needs a value");
            if (!ParseCount(v, n)) return fail("--frames needs a whole number of 0 or more, not '" + v + "'");
            o.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v)) return fail("--seconds needs a value");
            if (!ParseSeconds(v, s)) return fail("--seconds needs a number of 0 or more, not '" + v + "'");
            o.seconds = s;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--resources") {
            if (!value(v) || v.empty()) return fail("--resources needs a folder");
            o.resourcesDir = v;
        } else if (arg == "--log-level") {
            if (!value(v)) return fail("--log-level needs a value");
            if (v != "quiet" && v != "error" && v != "warning" && v != "info")
                return fail("--log-level must be quiet, error, warning or info, not '" + v + "'");
            o.logLevel = v;
        } else if (arg == "--launched-from-notification") {
            if (!value(v) || v.empty())
                return fail("--launched-from-notification needs the notification's data");
            o.launchedFromNotification = v;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file path");
            o.screenshotPath = v;
        } else if (arg == "--screenshot-frame") {
            std::int64_t n = 0;
            if (!value(v)) return fail("--screenshot-frame needs a value");
            if (!ParseCount(v, n) || n < 1)
                return fail("--screenshot-frame needs a whole number of 1 or more, not '" + v + "'");
            o.screenshotFrame = n;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    if (!o.screenshotPath.empty() && o.headless)
        return fail("--screenshot needs a window, and --headless runs without one");
    if (o.seed && !o.autoplay) return fail("--seed goes with --autoplay");
    // Frames count from 1, so equal numbers pass: frame 10 is the last of 10. With the default of
    // 10, a screenshot with --frames 5 is refused, and so is one with --frames 0.
    if (!o.screenshotPath.empty() && o.frames && o.screenshotFrame > *o.frames)
        return fail("--screenshot-frame " + std::to_string(o.screenshotFrame) + " is past --frames " +
                    std::to_string(*o.frames) + ": the screenshot would never be taken");
    result.ok = true;
    return result;
}

std::string FindContentRoot(const char* fromEnv, const std::string& programDir,
                            const std::string& sourceTree) {
    // A folder named by the environment is returned without a look at the disk, so a wrong one is
    // not silently replaced by another. An empty variable counts as unset.
    if (fromEnv && *fromEnv) return fromEnv;
    if (!programDir.empty()) {
        std::error_code error;
        for (const char* relative : {"content", "../share/travor-race/content"}) {
            std::filesystem::path candidate = std::filesystem::path(programDir) / relative;
            // Requires a Resources folder inside, so an unrelated "content" folder is passed over.
            // The error code overload gives false instead of throwing. For a program in /usr/bin,
            // the second candidate normalizes to /usr/share/travor-race/content.
            if (std::filesystem::is_directory(candidate / "Resources", error))
                return candidate.lexically_normal().string();
        }
    }
    return sourceTree;
}

// An empty XDG_DATA_HOME fails the slash test and falls through to HOME. The folder is only named
// here, not created.
std::string DefaultDataDir(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/travor-race";
    if (home && home[0]) return std::string(home) + "/.local/share/travor-race";
    return {};
}

}  // namespace TravorRace
