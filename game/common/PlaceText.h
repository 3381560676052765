#pragma once
#include <string>

namespace Game {

// A place in decimal with its English ordinal suffix in capitals: "1ST", "12TH", "23RD".
inline std::string PlaceText(int place) {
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
    return std::to_string(place) + suffix;
}

}  // namespace Game
