#pragma once

namespace Game {

// The trusted clock of the race game. Only what the game flow reads so far; the daily race grows
// it into the registry service with the trusted date, the day index and the time to midnight.
class Clock {
public:
    // True once a trusted timestamp is known (main thread).
    static inline bool isInit = false;
};

}  // namespace Game
