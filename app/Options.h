#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TravorRace {

// The command line of travor-race.
struct Options {
    bool help = false;
    bool headless = false;
    bool simClock = false;
    // Unattended play through the scripted input source: races started, steered and continued.
    bool autoplay = false;
    // The seed of the race's random draws under --autoplay (none: from the clock).
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string dataDir;  // empty: DefaultDataDir()
    std::string resourcesDir;
    // quiet | error | warning | info. Quiet by default: an offline start's failed requests are
    // expected and no business of the player's.
    std::string logLevel = "quiet";
    // With a window: what the screen shows at that frame, as a PNG (checks and bug reports).
    std::string screenshotPath;
    std::int64_t screenshotFrame = 10;
    // The callback data of the local notification the game is opened from (none: a normal start).
    std::optional<std::string> launchedFromNotification;
};

struct ParseResult {
    bool ok = false;
    Options options;
    std::string error;  // why the command line was refused
};

ParseResult ParseOptions(const std::vector<std::string>& args);  // without the program name
std::string Usage();
// $XDG_DATA_HOME/travor-race, else $HOME/.local/share/travor-race; empty when neither is set.
std::string DefaultDataDir(const char* xdgDataHome, const char* home);
// The content folder: $TRAVOR_CONTENT_DIR when set; else "content" next to the program, or
// "../share/travor-race/content" from it (an installed program); else the source tree's.
std::string FindContentRoot(const char* fromEnv, const std::string& programDir,
                            const std::string& sourceTree);

}  // namespace TravorRace
