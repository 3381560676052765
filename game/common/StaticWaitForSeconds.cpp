/*
 * Defines the shared waits; the type of each decides its clock, not its name: wfs1 and wfs0_15
 * count real time, while wfs0_5 and wfs3 count game time.
 */
#include "game/common/StaticWaitForSeconds.h"

namespace Game {

const Engine::WaitForSecondsRealtime StaticWaitForSeconds::wfs0_01{0.01f};
const Engine::WaitForSeconds StaticWaitForSeconds::wfs0_1{0.1f};
const Engine::WaitForSecondsRealtime StaticWaitForSeconds::wfs0_15{0.15f};
const Engine::WaitForSeconds StaticWaitForSeconds::wfs0_5{0.5f};
const Engine::WaitForSeconds StaticWaitForSeconds::wfs3{3.0f};
const Engine::WaitForSecondsRealtime StaticWaitForSeconds::wfs1{1.0f};
const Engine::WaitForSecondsRealtime StaticWaitForSeconds::wfs2_unscaled{2.0f};
const Engine::WaitForSeconds StaticWaitForSeconds::wfs1_5{1.5f};

}  // namespace Game
