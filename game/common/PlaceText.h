#pragma once
#include <string>

namespace Game {

// The English ordinal suffix of a place, in capitals: "ST" for 1 and 21, "TH" for 11 and 12.
inline const char* PlaceSuffix(int place) {
    const int lastTwo = place % 100;
    const char* suffix = "TH";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
            case 1:
                suffix = "ST";
                break;
            case 2:
                suffix = "ND";
                break;
            case 3:
                suffix = "RD";
                break;
            default:
                break;
        }
    }
    return suffix;
}

// A place in decimal with its suffix: "1ST", "12TH", "23RD".
inline std::string PlaceText(int place) {
    return std::to_string(place) + PlaceSuffix(place);
}

}  // namespace Game
