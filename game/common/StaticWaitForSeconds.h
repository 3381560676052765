#pragma once
#include "engine/core/Routine.h"

namespace Game {

// Shared waits, so routines do not make a new wait at every pause: `co_await
// StaticWaitForSeconds::wfs0_5;` pauses half a second of game time.
class StaticWaitForSeconds {
public:
    static const Engine::WaitForSecondsRealtime wfs0_01;
    static const Engine::WaitForSeconds wfs0_1;
    static const Engine::WaitForSecondsRealtime wfs0_15;
    static const Engine::WaitForSeconds wfs0_5;
    static const Engine::WaitForSeconds wfs3;
    static const Engine::WaitForSecondsRealtime wfs1;
    static const Engine::WaitForSecondsRealtime wfs2_unscaled;
    static const Engine::WaitForSeconds wfs1_5;
};

}  // namespace Game
