#include "foundation/dates/OnlineTimeServiceSettings.h"

#include "engine/reflection/Resources.h"

namespace Zarvex::Dates {

std::shared_ptr<OnlineTimeServiceSettings> OnlineTimeServiceSettings::GetSettings() {
    if (auto asset = Engine::Resources::Load<OnlineTimeServiceSettings>(PATH_IN_RESOURCES)) return asset;
    return std::make_shared<OnlineTimeServiceSettings>();
}

}  // namespace Zarvex::Dates
