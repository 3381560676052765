/*
 * Keeps two hand-written tables for the log sources: the lower-case tag the console writes, and
 * the names and numbers given to the type registry. ShellLog::SubLog looks up the first for each
 * message that has no custom tag. A new source has to be entered in both tables here as well as in
 * the enumeration and AllLogSources in the header.
 */
#include "foundation/shell/LogSource.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shell {

// The views point at string literals, so a caller may keep one for as long as it likes.
std::string_view TagName(LogSource source) {
    switch (source) {
        case LogSource::ABTesting:
            return "abtesting";
        case LogSource::Ads:
            return "ads";
        case LogSource::Analytics:
            return "analytics";
        case LogSource::ChestRoom:
            return "chestroom";
        case LogSource::CrossPromotion:
            return "crosspromotion";
        case LogSource::GDPR:
            return "gdpr";
        case LogSource::Notifications:
            return "notifications";
        case LogSource::PatternManager:
            return "patternmanager";
        case LogSource::PopupsManager:
            return "popupsmanager";
        case LogSource::Sequence:
            return "sequence";
        case LogSource::Shell:
            return "shell";
        case LogSource::Shop:
            return "shop";
        case LogSource::Web:
            return "web";
    }
    // Reached by a number cast to LogSource that has no case above, such as 6.
    return "";
}

// The numbers are typed again by hand and must equal the enumerators. They skip 6, so
// Notifications is 7 although it is the seventh entry; renumbering them as a plain sequence would
// shift each source from there on.
void RegisterLogSource(Engine::TypeRegistry& registry) {
    registry.Enum<LogSource>("Zarvex.Shell.ShellLog+LogSource", {{"ABTesting", 0},
                                                                 {"Ads", 1},
                                                                 {"Analytics", 2},
                                                                 {"ChestRoom", 3},
                                                                 {"CrossPromotion", 4},
                                                                 {"GDPR", 5},
                                                                 {"Notifications", 7},
                                                                 {"PatternManager", 8},
                                                                 {"PopupsManager", 9},
                                                                 {"Sequence", 10},
                                                                 {"Shell", 11},
                                                                 {"Shop", 12},
                                                                 {"Web", 13}});
}

}  // namespace Zarvex::Shell
