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
    // The player is steered by the scripted input source (unattended runs).
    bool scriptedInput = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string dataDir;  // empty: DefaultDataDir()
    std::string resourcesDir;
    std::string logLevel = "info";  // quiet | error | warning | info
    // With a window: what the screen shows at that frame, as a PNG (checks and bug reports).
    std::string screenshotPath;
    std::int64_t screenshotFrame = 10;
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

}  // namespace TravorRace
