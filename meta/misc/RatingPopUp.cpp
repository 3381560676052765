#include "meta/misc/RatingPopUp.h"

#include "engine/core/Tasks.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "game/common/SceneSingleton.h"
#include "game/ports/IRatingPrompt.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex {

namespace {
class Prompt : public Game::Ports::IRatingPrompt {
public:
    void ShowRatePopUp(const std::string& location, const std::string& title,
                       const std::string& message) override {
        AndroidPopUpOptions options;
        options.title = title;
        options.message = message;
        Tasks::TasksExtensions::HandleBackgroundException(
            RatingPopUp::ShowRatePopUp(location, std::move(options)));
    }
};
}  // namespace

bool RatingPopUp::HasAlreadyRated() {
    auto* registry = Services::ServicesManager::Instance();
    auto* store = registry ? registry->GetService<DataCacheNS::DataCacheLocal>(true) : nullptr;
    return store && store->GetBool(AlreadyRatedKey, false);
}

Engine::Task<MESSAGE_STATE> RatingPopUp::ShowRatePopUp(std::string location, AndroidPopUpOptions options) {
    if (_alreadyShownThisSession) return Engine::Tasks::FromResult(MESSAGE_STATE::NOT_SHOWN);
    _alreadyShownThisSession = true;
    _lastLocation = std::move(location);
    _lastOptions = std::move(options);
    // Rated or declined before, or no native dialog to show it in.
    return Engine::Tasks::FromResult(MESSAGE_STATE::NOT_SHOWN);
}

void RatingPopUp::Install() {
    // Every engine run is a run of the app: the prompt may be asked again.
    static const bool hooked = [] {
        Game::SceneSingletonDetail::OnEveryRunStart([] {
            _alreadyShownThisSession = false;
            _lastLocation.clear();
            _lastOptions = AndroidPopUpOptions();
        });
        return true;
    }();
    (void)hooked;
    static Prompt prompt;
    Game::Ports::IRatingPrompt::SetProvider([]() -> Game::Ports::IRatingPrompt* { return &prompt; });
}

}  // namespace Zarvex
