/*
 * Ties install-date retrieval to service start-up and resets the facade's state.
 */
#include "foundation/dates/DateUtilities.h"

namespace Zarvex::Dates {

void DateUtilities::TriggerSetInstallDate() {
    Services::ServicesManagerEvents::AddOnServicesInitialized(InstallDateHookKey(),
                                                              [] { RetrieveInstallDate(); });
}

void DateUtilities::Reset() {
    // This Reset hides the base's, so the base's is called by name.
    AGenericDateUtilities<DeviceTimeController>::Reset();
    DateDataCacheConverter::Reset();
}

}  // namespace Zarvex::Dates
