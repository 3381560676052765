#pragma once

namespace Tests {

// A decision tree file: interstitials at most 2 give 5; more, with a rate at most 5, 20, else 40.
inline constexpr const char* AttributionTreeFile =
    R"({"conversion_value": {"version": "dt-2", "trackedTime": 48,
    "parameters": ["rpm", "cnt_interstitial", "cnt_rewarded"],
    "rpm": {"US": 12.5, "FR": 4.0},
    "tree": {
        "0": {"parameter": "cnt_interstitial", "threshold": 2, "trueNextNode": 1, "falseNextNode": 2},
        "1": {"isLeaf": true, "conversionValue": 5},
        "2": {"parameter": "rpm", "threshold": 5, "trueNextNode": 3, "falseNextNode": 4},
        "3": {"isLeaf": true, "conversionValue": 20},
        "4": {"isLeaf": true, "conversionValue": 40}}}})";

}  // namespace Tests
