/*
 * Runs the consent flow from start to send. Init finds its services, retries answers left by an
 * earlier run, then either reports success or opens the first-install pop-up and reports when it
 * closes. Closing comes back through the controller's OnClosed event; the answers are merged into
 * ConsentStorage, saved as a pending record and sent in the background once the login has ended. A
 * send that fails leaves the record for the next start. The subscription ids, _closingFirstInstall
 * and _showingTask link an open pop-up to its handlers and waiting callers.
 */
#include "playerdata/consent/GDPRManager.h"

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "playerdata/backend/ZarLogin.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/consent/GdprAnalytics.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprConsentClient.h"
#include "playerdata/consent/GdprManagerVersion.h"
#include "playerdata/consent/GdprPopupController.h"
#include "playerdata/ports/IAdTrackingState.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::GDPR {

using Services::ServiceStatus;

namespace {

// A listed service, or null.
template <class T>
T* Lookup(bool skipInitializedCheck) {
    auto* registry = Services::ServicesManager::Instance();
    if (!registry || !registry->IsInstantiated()) return nullptr;
    // A type the registry does not know has no info and so matches no entry. Together with a
    // missing registry, an unlisted service and a failed cast, that ends in null, which callers
    // have to check.
    const Services::ServiceType serviceType = Ports::ServicePort::TypeOf<T>(registry->Registry());
    const Engine::TypeInfo* type = serviceType.info;
    bool listed = false;
    for (const auto& entry : registry->Services()) listed = listed || (type && entry->type == type);
    if (!listed) return nullptr;
    Services::IService* service = registry->GetService(serviceType, skipInitializedCheck);
    return service ? dynamic_cast<T*>(service) : nullptr;
}

}  // namespace

GDPRManager::GDPRManager() = default;

GDPRManager::~GDPRManager() {
    // Nobody may wait for ever on a pop-up that will never close.
    if (_showingTask) _showingTask->TrySetCanceled();
}

int GDPRManager::SubscribeOnInitialized(InitializedHandler handler) {
    _onInitialized.emplace_back(++_nextHandlerId, std::move(handler));
    return _nextHandlerId;
}

void GDPRManager::UnsubscribeOnInitialized(int id) {
    std::erase_if(_onInitialized, [id](const auto& entry) { return entry.first == id; });
}

void GDPRManager::RaiseOnInitialized(ServiceStatus status) {
    // Copied so that a handler can unsubscribe itself while the list is being run.
    auto handlers = _onInitialized;
    for (auto& [id, handler] : handlers)
        if (handler) handler(*this, status);
}

int GDPRManager::AddOnUserConsentChanged(std::function<void()> handler) {
    _onUserConsentChanged.emplace_back(++_nextHandlerId, std::move(handler));
    return _nextHandlerId;
}

void GDPRManager::RemoveOnUserConsentChanged(int id) {
    std::erase_if(_onUserConsentChanged, [id](const auto& entry) { return entry.first == id; });
}

std::shared_ptr<GdprConfig> GDPRManager::GdprConfigAsset() {
    // A failed load is not remembered, so each later call tries again.
    if (!_gdprConfig) _gdprConfig = GdprConfig::Load();
    return _gdprConfig;
}

bool GDPRManager::IsLat() {
    if (!_idfaManager) {
        Engine::Debug::LogError(
            "[GDPRManager] IdfaManager is not available: ad tracking is taken as limited.");
        // Limited is the restrictive answer, used whenever the state cannot be asked.
        return true;
    }
    return _idfaManager->IsUserLat();
}

std::string GDPRManager::Language() {
    auto config = GdprConfigAsset();
    const LanguageLocalisation* localisation = config ? config->GetLanguageLocalisation() : nullptr;
    return localisation && !localisation->isoCode.empty() ? localisation->isoCode : "N/A";
}

ServiceStatus GDPRManager::Init() {
    if (!GdprConfigAsset()) {
        Engine::Debug::LogError(MissingConfigLine);
        RaiseOnInitialized(ServiceStatus::FAILURE);
        return ServiceStatus::FAILURE;
    }
    // ConsentStorage is fetched with the initialized check skipped, the ad tracking state with it
    // in force. Only the first is essential: without tracking state the start goes on with IsLat()
    // returning true.
    _consentController = Lookup<ConsentStorage>(/*skipInitializedCheck=*/true);
    _idfaManager = Lookup<Ports::IAdTrackingState>(/*skipInitializedCheck=*/false);
    if (!_idfaManager)
        Engine::Debug::LogError(
            "[GDPRManager] IdfaManager is not available: ad tracking is taken as limited.");
    if (!_consentController) {
        Engine::Debug::LogError("[GDPRManager] ConsentStorage is not available: no answer can be kept.");
        RaiseOnInitialized(ServiceStatus::FAILURE);
        return ServiceStatus::FAILURE;
    }
    _gdprConsentClient = std::make_unique<GdprConsentClient>();
    _gdprPopupController = std::make_unique<GdprPopupController>(this);
    // Answers an earlier run could not send go now, once the login has its token.
    if (auto* store = _consentController->DataCache())
        if (auto pending = store->GetObject<PendingConsentSend>(PendingConsentSend::KEY))
            Tasks::TasksExtensions::HandleBackgroundException(SendPending(*pending));

    if (!_consentController->NeedsStartPopup()) {
        RaiseOnInitialized(ServiceStatus::SUCCESS);
        return ServiceStatus::SUCCESS;
    }
    // Subscribed before the pop-up is shown, so a close raised while it is opening is not missed.
    _firstInstallSubscription = _gdprPopupController->OnClosed.Add(
        [this](const ConsentMap* answers) { OnGDPRInitializedCallback(answers); });
    ShowPopUp(FirstOpenLocation, true);
    // The final status comes later, from OnGDPRInitializedCallback.
    return ServiceStatus::IN_PROGRESS;
}

Engine::Task<bool> GDPRManager::ShowPopUp(const std::string& location) {
    // Callers that ask while a pop-up is awaited share its task, and their own location is
    // ignored.
    if (_showingTask) return _showingTask->GetTask();
    _showingTask.emplace();
    // Taken first because the close handler resets _showingTask; a pop-up closing at once would
    // otherwise leave no task to return.
    Engine::Task<bool> task = _showingTask->GetTask();
    if (!_gdprPopupController) {
        // Not started (or started without its settings): nothing can be shown.
        Engine::Debug::LogError("[GDPRManager] The consent service has not started: no pop-up is shown.");
        _showingTask->TrySetResult(true);
        _showingTask.reset();
        return task;
    }
    ShowPopUp(location, false);
    return task;
}

void GDPRManager::ShowPopUp(const std::string& location, bool firstOpen) {
    // Kept for the closing analytics event, so that it reports the same tracking state and
    // location as the display event.
    _lat = IsLat();
    _location = location;
    GdprAnalytics::DisplayPopup(location, firstOpen, _lat);
    // Subscription ids start at 1, so 0 means none. The check keeps a second subscription from
    // handling the same close twice.
    if (!firstOpen && _laterSubscription == 0) {
        _laterSubscription = _gdprPopupController->OnClosed.Add(
            [this](const ConsentMap* answers) { OnPopupControllerClosed(answers); });
    }
    _gdprPopupController->ShowPopup(location);
}

void GDPRManager::SetUserConsent(const ConsentMap& newConsentMap, const std::string& popupVersion,
                                 bool firstOpen, const std::string& language) {
    // Merging comes first because SendUserConsent reads the JSON back from the storage, and so
    // sends the whole merged map, not just the new answers.
    if (_consentController) _consentController->FromDictionary(newConsentMap);
    SendUserConsent(popupVersion, language);
    // This event is raised for first-install answers only; ConsentStorage raises its own after
    // every merge.
    if (firstOpen) {
        auto handlers = _onUserConsentChanged;
        for (auto& [id, handler] : handlers)
            if (handler) handler();
    }
}

void GDPRManager::SendUserConsent(const std::string& popupVersion, const std::string& language) {
    if (!_consentController || !_gdprConsentClient) return;
    // The date precedes the language here but follows it in SendWhenLoggedIn. Both are text, so a
    // swap would still compile.
    PendingConsentSend pending{_consentController->GetJson(), popupVersion, IsLat(),
                               GdprConsentClient::AnswerDateNow(), language};
    // Saved before sending, so the answers survive if the program ends midway.
    KeepPending(pending);
    Tasks::TasksExtensions::HandleBackgroundException(SendPending(std::move(pending)));
}

void GDPRManager::KeepPending(const PendingConsentSend& pending) {
    auto* store = _consentController ? _consentController->DataCache() : nullptr;
    // One key holds one record, and a newer one replaces it. Nothing is lost by that, since each
    // record carries the full map.
    if (store) store->SetObject(PendingConsentSend::KEY, std::make_shared<PendingConsentSend>(pending));
}

Engine::Task<> GDPRManager::SendPending(PendingConsentSend pending) {
    // The manager may be destroyed while the send is suspended. The weak pointer shows this
    // afterwards, before any member is touched.
    std::weak_ptr<int> life = _life;
    std::string failure;
    try {
        co_await SendWhenLoggedIn(pending.user_consent, pending.popup_version, pending.lat_user,
                                  pending.language, pending.answer_date);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (life.expired()) co_return;
    auto* store = _consentController ? _consentController->DataCache() : nullptr;
    if (!failure.empty()) {
        // At most 300 characters of the error reach the log. The pending record is left in place
        // for Init to pick up.
        Engine::Debug::LogError("[GDPRManager] The consent answers were not sent (" + failure.substr(0, 300) +
                                "); they are sent again at the next start.");
        co_return;
    }
    if (!store) co_return;
    // Newer answers given while this send was under way stay pending.
    auto stored = store->GetObject<PendingConsentSend>(PendingConsentSend::KEY);
    // If answers B replaced A while A was being sent, the stored B differs from A and is kept for
    // its own send.
    if (stored && *stored == pending) store->DeleteKey(PendingConsentSend::KEY);
}

Engine::Task<> GDPRManager::SendWhenLoggedIn(std::string consentJson, std::string popupVersion, bool lat,
                                             std::string language, std::string answerDate) {
    std::weak_ptr<int> life = _life;
    // The consent route needs the player's token: wait for the login's start to end (the
    // first-install answer comes before it), without holding up anybody else.
    auto* registry = Services::ServicesManager::Instance();
    if (registry && registry->IsInstantiated()) {
        const Engine::TypeInfo* loginType = registry->Registry().Of<Login::ZarLogin>();
        for (const auto& entry : registry->Services()) {
            if (!loginType || entry->type != loginType) continue;
            // A login that has already failed is not waited for; the send is tried anyway.
            if (entry->status != ServiceStatus::SUCCESS && entry->status != ServiceStatus::FAILURE)
                co_await registry->WaitForService(
                    Services::ServiceType::Of<Login::ZarLogin>(registry->Registry()));
            // Leaving the loop here also avoids stepping through the service list after a
            // suspension, when it may have changed.
            break;
        }
    }
    if (life.expired() || !_gdprConsentClient) co_return;
    co_await _gdprConsentClient->SendData(std::move(consentJson), std::move(popupVersion), lat,
                                          std::move(language), std::move(answerDate));
}

void GDPRManager::OnGDPRInitializedCallback(const ConsentMap* newConsentMap) {
    _gdprPopupController->OnClosed.Remove(_firstInstallSubscription);
    _firstInstallSubscription = 0;
    // If ShowPopUp was called while the first-install pop-up was open, both handlers hear the same
    // close. This one was added first and runs first, so it marks the answers as handled and the
    // later handler only completes the task.
    _closingFirstInstall = _laterSubscription != 0;
    // Null means no pop-up could be shown: the first-display flag is left alone, so the question
    // can come up again at the next start.
    if (newConsentMap) {
        // Set before the answers are announced, so handlers that ask already see the first display
        // as done.
        _consentController->SetFirstDisplay();
        std::string language = Language();
        SetUserConsent(*newConsentMap, GdprManagerVersion::Version, true, language);
        GdprAnalytics::SendClosePopup(_location, true, _lat, language, ForceQuitReason::No,
                                      &_consentController->consentMap());
    }
    // Raised last, so subscribers find the answers stored; a pop-up that could not be shown also
    // counts as a successful start.
    RaiseOnInitialized(ServiceStatus::SUCCESS);
}

void GDPRManager::OnPopupControllerClosed(const ConsentMap* newConsentMap) {
    _gdprPopupController->OnClosed.Remove(_laterSubscription);
    _laterSubscription = 0;
    // A first-install close already stored and sent these answers.
    bool handledAsFirstInstall = _closingFirstInstall;
    _closingFirstInstall = false;
    if (newConsentMap && !handledAsFirstInstall) {
        std::string language = Language();
        SetUserConsent(*newConsentMap, GdprManagerVersion::Version, false, language);
        GdprAnalytics::SendClosePopup(_location, false, _lat, language, ForceQuitReason::No,
                                      &_consentController->consentMap());
    }
    // Completed once the answers are stored, so an awaiting caller reads them.
    if (_showingTask) {
        if (!_showingTask->TrySetResult(true)) Engine::Debug::LogError(TaskAlreadyResolvedLine);
        // Emptied so that the next ShowPopUp opens a new pop-up instead of returning this finished
        // task.
        _showingTask.reset();
    }
}

void GDPRManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<GDPRManager>("Zarvex.GDPR.GDPRManager").Implements<Services::IService>();
}

}  // namespace Zarvex::GDPR
