/*
 * Decides whether the rate-us dialog may be shown and remembers a final answer. The game's port
 * reaches Prompt, which starts the RatingPopUp coroutine without waiting for it; the coroutine
 * checks a flag for the run and a stored key before it awaits AndroidRateUsPopUp. Install connects
 * the port and the reset of the flag.
 */
#include "meta/misc/RatingPopUp.h"

#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "game/common/SceneSingleton.h"
#include "game/ports/IRatingPrompt.h"
#include "meta/misc/AndroidRateUsPopUp.h"
#include "meta/popups/PopupAnalytics.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex {

namespace {
class Prompt : public Game::Ports::IRatingPrompt {
public:
    void ShowRatePopUp(const std::string& location, const std::string& title,
                       const std::string& message) override {
        // Only the title and message are replaced; the button texts keep their defaults, and
        // AndroidRateUsPopUp::Create fills in the empty link.
        AndroidPopUpOptions options;
        options.title = title;
        options.message = message;
        Tasks::TasksExtensions::HandleBackgroundException(
            RatingPopUp::ShowRatePopUp(location, std::move(options)));
    }
};

// Looked up at each use: a test process runs several registries in turn.
DataCacheNS::DataCacheLocal* Store() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? registry->GetService<DataCacheNS::DataCacheLocal>(true) : nullptr;
}

}  // namespace

bool RatingPopUp::HasAlreadyRated() {
    DataCacheNS::DataCacheLocal* store = Store();
    return store && store->GetBool(AlreadyRatedKey, false);
}

Engine::Task<MESSAGE_STATE> RatingPopUp::ShowRatePopUp(std::string location, AndroidPopUpOptions options) {
    if (_alreadyShownThisSession) co_return MESSAGE_STATE::NOT_SHOWN;
    // Set before the wait, so a second ask while the dialog is open returns NOT_SHOWN. A run
    // stopped by the stored key below still sets it and reports the popup.
    _alreadyShownThisSession = true;
    Popups::PopupAnalytics::ShowRatingPopUp(location);
    if (HasAlreadyRated()) co_return MESSAGE_STATE::NOT_SHOWN;
    const MESSAGE_STATE answer = co_await AndroidRateUsPopUp::Create(std::move(options));
    if (answer == MESSAGE_STATE::RATED || answer == MESSAGE_STATE::DECLINED) {
        // REMIND leaves the key unset, so a later run can ask again. The store is looked up anew
        // because the registry may have changed during the wait.
        if (DataCacheNS::DataCacheLocal* store = Store()) store->SetBool(AlreadyRatedKey, true);
    }
    co_return answer;
}

void RatingPopUp::Install() {
    // Every engine run is a run of the app: the prompt may be asked again.
    static const bool hooked = [] {
        Game::SceneSingletonDetail::OnEveryRunStart([] { _alreadyShownThisSession = false; });
        return true;
    }();
    (void)hooked;
    static Prompt prompt;
    Game::Ports::IRatingPrompt::SetProvider([]() -> Game::Ports::IRatingPrompt* { return &prompt; });
}

}  // namespace Zarvex
