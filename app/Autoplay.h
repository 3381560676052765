#pragma once
#include <cstdint>
#include <optional>

namespace TravorRace {

// Unattended play for --autoplay: accepts the consent pop-up, taps in the menu to start a race,
// steers the runner toward the middle of the track, presses Continue on the end panel, and
// writes one "[Autoplay] race <n> stage <s> place <p>" line per race to stdout. Main thread only.
class Autoplay {
public:
    // `seed` makes the race draws reproducible; none leaves them to the clock.
    static void Start(std::optional<std::uint64_t> seed);
    static void Stop();
    static int RacesFinished();
};

}  // namespace TravorRace
