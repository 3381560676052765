#include "foundation/shell/LogSource.h"

namespace Zarvex::Shell {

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
    return "";
}

}  // namespace Zarvex::Shell
