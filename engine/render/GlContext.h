#pragma once

namespace Engine {

// Which GL context is current, as a generation number (0: none). GPU objects remember
// the generation they were made in, so they never call GL after their context is gone
// and are made again in a new one.
class GlContext {
public:
    static int Generation();
    static bool IsCurrent(int generation) { return generation != 0 && generation == Generation(); }
    static void Opened();
    static void Closed();
};

}  // namespace Engine
