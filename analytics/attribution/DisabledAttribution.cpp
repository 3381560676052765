/*
 * Answers both setters at once with -1, the interface's sign that no value was taken, whatever the
 * arguments.
 */
#include "analytics/attribution/DisabledAttribution.h"

#include "engine/core/Tasks.h"

namespace Zarvex::Attribution {

Engine::Task<int> DisabledAttribution::SetConversionValue(int, CoarseConversionValue) {
    return Engine::Tasks::FromResult(-1);
}

Engine::Task<int> DisabledAttribution::SetConversionValue(int) {
    return Engine::Tasks::FromResult(-1);
}

}  // namespace Zarvex::Attribution
