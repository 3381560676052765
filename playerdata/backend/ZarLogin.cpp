/*
 * Gives the player a backend identity at start and later extends it with aliases and a platform
 * social login. AsyncInit takes the id and token from the override or the store, with the device
 * id as fallback, and SilentAuthAsync then races Auth and the social login against one timer.
 * Successful replies replace the id and token in memory and in the store before their events are
 * raised. Code that resumes later holds a weak pointer to _life and leaves the members alone once
 * the object is gone. AsyncInit must run first, because it sets up the store and the client.
 */
#include "playerdata/backend/ZarLogin.h"

#include <stdexcept>

#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/Social.h"
#include "playerdata/backend/BackendSeams.h"
#include "playerdata/backend/DataCacheKeys_ZarLogin.h"
#include "playerdata/backend/SecretRedactor.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/IdentityManager.h"

namespace Zarvex::Login {

using Services::ServiceStatus;
using Keys = DataCacheKeys_ZarLogin;

namespace {
constexpr const char* Emitter = "ZarLogin";
}  // namespace

ZarLogin::ZarLogin() = default;
ZarLogin::~ZarLogin() = default;

// AsyncInit needs both: its error message ties the login store to the first and the device id to
// the second.
std::vector<Services::ServiceType> ZarLogin::GetDependencyClasses() {
    return {Services::ServiceType::Of<DataCacheNS::DataCacheLocal>(),
            Services::ServiceType::Of<Identity::IdentityManager>()};
}

// Adds the margin to the login's own limit: the default 10 seconds give 15. A negative limit is
// passed on as -1 before the margin is added, since -5 would otherwise turn into 0.
std::int32_t ZarLogin::InitTimeoutDelay() const {
    std::int32_t seconds =
        _settings ? _settings->AuthTimeoutSeconds() : ZarLoginSettings{}.AuthTimeoutSeconds();
    if (seconds < 0) return -1;
    return seconds + RegistryTimeoutMarginSeconds;
}

// Starts the asynchronous path without waiting for it, so the returned status can still be
// IN_PROGRESS; the outcome is announced through OnInitialized.
ServiceStatus ZarLogin::Init() {
    Tasks::TasksExtensions::HandleBackgroundException(AsyncInit());
    return _status;
}

// Clears only the memory. The stored id and token stay, so the next AsyncInit reads them back, and
// NOT_STARTED is what lets that call get past its early return. The social user and the saved
// aliases are kept.
void ZarLogin::ResetService() {
    _authToken.clear();
    _authID.clear();
    _status = ServiceStatus::NOT_STARTED;
}

// The status is set before the event is raised, so that a handler asking for Status() or
// IsInitialized() sees the final value.
ServiceStatus ZarLogin::Finish(ServiceStatus status) {
    _status = status;
    OnInitialized.Raise(this, status);
    return status;
}

Engine::Task<ServiceStatus> ZarLogin::AsyncInit() {
    // A repeated start after a success does not raise OnInitialized again.
    if (_status == ServiceStatus::SUCCESS) co_return ServiceStatus::SUCCESS;
    _status = ServiceStatus::IN_PROGRESS;

    _store = Api::BackendSeams::LoginStore();
    std::optional<std::string> deviceId = Api::BackendSeams::DeviceIdentifier();
    _settings = ZarLoginSettings::Load();
    if (!_store || !deviceId || !_settings) {
        std::string message = "Missing ";
        if (!_store) message += "DataCacheLocal, ";
        if (!deviceId) message += "IdentityManager";
        // The settings are named only when the other two are present; otherwise the message lists
        // just the missing services.
        if (_store && deviceId) message = "Missing settings object";
        Logging::ZarLog::Exception(Emitter, std::runtime_error(message));
        co_return Finish(ServiceStatus::FAILURE);
    }

    _apiClient = std::make_unique<ZarLoginAPIClient>(_settings->BaseUrl());
    _savedAliases = _store->GetStringList(Keys::SAVED_ALIASES).value_or(std::vector<std::string>{});

    std::string overrideId;
    std::string overrideToken;
    // Override values go to memory and are not stored here. If both are non-empty,
    // IsAuthenticated() holds and Auth answers from them without a request.
    if (_settings->TryOverrideAuth(overrideId, overrideToken)) {
        _authID = overrideId;
        _authToken = overrideToken;
    } else {
        _authID = _store->GetString(Keys::AUTH_ID);
        // Without a stored id the device id is taken and stored at once, so later starts reuse it
        // even if the device reports another one by then.
        if (_authID.empty()) {
            _authID = *deviceId;
            SaveAuthID();
        }
        _authToken = _store->GetString(Keys::AUTH_TOKEN);
    }

    if (!_settings->ZarvexAuthAtInit()) co_return Finish(ServiceStatus::SUCCESS);
    co_return co_await SilentAuthAsync();
}

Engine::Task<ServiceStatus> ZarLogin::SilentAuthAsync() {
    std::weak_ptr<void> life = _life;
    auto settings = _settings;
    // One timer for both phases.
    Engine::Task<> timer = Engine::Tasks::Delay(settings->AuthTimeoutSeconds() * 1000);
    // Auth is not cancelled when the timer wins. It runs on in the background, which is why its
    // exceptions get a handler here as well.
    Engine::Task<ZarAuthResponse> login = Auth();
    Tasks::TasksExtensions::HandleBackgroundException(login);
    std::vector<Engine::TaskBase> racers;
    racers.push_back(login);
    racers.push_back(timer);
    Engine::TaskBase first = co_await Engine::Tasks::WhenAny(racers);
    // The object may have been destroyed during the wait, so nothing may touch a member, not even
    // through Finish, before this check.
    if (life.expired()) co_return ServiceStatus::FAILURE;

    const ServiceStatus onFailure =
        settings->FailInitIfAuthFails() ? ServiceStatus::FAILURE : ServiceStatus::SUCCESS;
    // The order matters: Result() is read only once the login is known to have won the race and
    // completed without an exception.
    bool loggedIn = first == login && login.IsCompletedSuccessfully() && login.Result().success();
    if (!loggedIn) co_return Finish(onFailure);

    ServiceStatus status = ServiceStatus::SUCCESS;
    // With no stored flag the fallback is true, so the social login is tried; a stored false from
    // an earlier failed attempt skips it.
    if (settings->ThirdPartyLoginAtInit() && _store->GetBool(Keys::LOGGED_IN_THIRD_PARTY, true)) {
        Engine::Task<bool> social = LoginThirdParty();
        std::vector<Engine::TaskBase> socialRacers;
        socialRacers.push_back(social);
        // The timer has been running since the first phase: with a limit of 10 seconds and a login
        // that took 7, the social login has 3 left.
        socialRacers.push_back(timer);
        first = co_await Engine::Tasks::WhenAny(socialRacers);
        if (life.expired()) co_return ServiceStatus::FAILURE;
        bool ok = first == social && social.IsCompletedSuccessfully() && social.Result();
        if (!ok && settings->FailInitIfThirdPartyLoginFails()) status = ServiceStatus::FAILURE;
    }
    co_return Finish(status);
}

// "abcdefgh" becomes "abcd...(8 characters)". substr stops at the end of the text, so ids shorter
// than 4 characters, even empty ones, do not throw.
std::string ZarLogin::MaskedId(std::string_view id) {
    return std::string(id.substr(0, 4)) + "...(" + std::to_string(id.size()) + " characters)";
}

// Answers from memory when both id and token are held, still raising OnAuthSuccess; otherwise it
// asks the backend. A failed reply leaves the current id and token as they were.
Engine::Task<ZarAuthResponse> ZarLogin::Auth() {
    if (IsAuthenticated()) {
        OnAuthSuccess.Raise(_authID);
        co_return ZarAuthResponse(true, _authID, _authToken, {});
    }
    if (!_apiClient) co_return ZarAuthResponse(false, {}, {}, "ZarLogin is not started");
    std::weak_ptr<void> life = _life;
    auto reply = co_await _apiClient->Auth(_authID);
    if (life.expired()) co_return ZarAuthResponse(false, {}, {}, "ZarLogin is gone");
    ZarAuthResponse response(*reply);
    if (response.success()) {
        _authToken = response.token();
        // The backend may answer with another id than the one sent, so the id is replaced and
        // stored together with its token.
        _authID = response.userId();
        SaveAuthToken();
        SaveAuthID();
        OnAuthSuccess.Raise(_authID);
    } else {
        // The id is masked and the reply redacted because both can carry credentials that must not
        // reach the log.
        Logging::ZarLog::Error(Emitter, "Auth - Authentication failed, _authID:" + MaskedId(_authID) +
                                            ". Response: " + Api::SecretRedactor::ForLog(reply->ToString()));
        OnAuthFail.Raise(response.error());
    }
    co_return response;
}

// An alias already in the saved list succeeds with the current id and token, without a request.
// The list grows only after a successful reply, so a failed alias can be tried again.
Engine::Task<ZarAuthResponse> ZarLogin::Alias(std::string alias) {
    for (const auto& saved : _savedAliases)
        if (saved == alias) co_return ZarAuthResponse(true, _authID, _authToken, {});
    if (!_apiClient) co_return ZarAuthResponse(false, {}, {}, "ZarLogin is not started");
    std::weak_ptr<void> life = _life;
    auto reply = co_await _apiClient->Alias(alias);
    if (life.expired()) co_return ZarAuthResponse(false, {}, {}, "ZarLogin is gone");
    ZarAuthResponse response(*reply);
    if (response.success()) {
        // Kept from before the overwrite, so that the change event is raised only when the alias
        // led to a different id.
        std::string previous = _authID;
        _authToken = response.token();
        _authID = response.userId();
        SaveAuthToken();
        SaveAuthID();
        if (_authID != previous) OnAuthIDChangedAfterAlias.Raise(_authID);
        _savedAliases.push_back(alias);
        if (_store) _store->SetStringList(Keys::SAVED_ALIASES, _savedAliases);
    } else {
        Logging::ZarLog::Error(Emitter, "Alias - Alias failed, _authID:" + MaskedId(_authID) +
                                            ". Response: " + Api::SecretRedactor::ForLog(reply->ToString()));
    }
    co_return response;
}

Engine::Task<bool> ZarLogin::LoginNative() {
    Logging::ZarLog::Error(Emitter, NativeLoginMissingLine);
    return Engine::Tasks::FromResult(false);
}

Engine::Task<bool> ZarLogin::LoginThirdParty() {
    return LoginNative();
}

// The result tells whether a social user is held, not whether the alias worked: a failed Alias is
// logged there and still gives true here. A user who was already signed in returns early, without
// an alias request.
Engine::Task<bool> ZarLogin::LoginThirdParty(ThirdPartyLoginMethod method, bool autoAlias) {
    std::weak_ptr<void> life = _life;
    LoginNativeResult result = co_await SubLoginThirdParty(method);
    if (life.expired()) co_return false;
    if (result == LoginNativeResult::AlreadyLoggedIn) co_return true;
    if (result == LoginNativeResult::Failed) co_return false;
    if (!_user) co_return false;
    if (autoAlias) {
        co_await Alias(_user->id);
        if (life.expired()) co_return false;
    }
    co_return _user.has_value();
}

Engine::Task<ZarLogin::LoginNativeResult> ZarLogin::SubLoginThirdParty(ThirdPartyLoginMethod method) {
    if (_loginTCS) return _loginTCS->GetTask();
    _loginTCS.emplace();
    // Taken before the platform is called: if the callback ran at once, CompleteLogin would empty
    // _loginTCS and there would be no source left to ask for the task.
    Engine::Task<LoginNativeResult> task = _loginTCS->GetTask();
    if (_user) {
        _loginTCS->TrySetResult(LoginNativeResult::AlreadyLoggedIn);
        if (_store) _store->SetBool(Keys::LOGGED_IN_THIRD_PARTY, true);
        return task;
    }
    if (IsThirdPartyLoginMethodEnabled(method)) {
        std::weak_ptr<void> life = _life;
        // The platform may answer after this object is gone, so the callback tests the weak
        // pointer before it uses the captured this.
        Platform::Social::Authenticate([this, life](bool success, std::string info) {
            if (!life.expired()) OnAuthenticateThirdPartyResult(success, std::move(info));
        });
        return task;
    }
    Logging::ZarLog::Error(Emitter, "SubLoginNative - " + MethodName(method) + " not enabled !");
    if (_store) _store->SetBool(Keys::LOGGED_IN_THIRD_PARTY, false);
    _loginTCS->TrySetResult(LoginNativeResult::Failed);
    return task;
}

void ZarLogin::OnAuthenticateThirdPartyResult(bool success, std::string info) {
    // Set when a branch below has already written the flag, so that the shared failure path does
    // not write it twice.
    bool storedAlready = false;
    if (success) {
        std::shared_ptr<Platform::SocialLocalUser> local = Platform::Social::localUser();
        if (local->id() == Platform::SocialLocalUser::UnavailableId) {
            info = Platform::SocialLocalUser::UnavailableId;
            // The platform reported success but has no usable id, so the case is turned into a
            // failure and takes the common path below.
            success = false;
        } else if (local->id() == EditorDebugUserId && local->userName() == EditorDebugUserName) {
            if (_store) _store->SetBool(Keys::LOGGED_IN_THIRD_PARTY, false);
            storedAlready = true;
            info = EditorDebugUserInfo;
            success = false;
        } else {
            if (_store) _store->SetBool(Keys::LOGGED_IN_THIRD_PARTY, true);
            // The user must be in place before CompleteLogin, because LoginThirdParty checks _user
            // as soon as it resumes.
            _user = ZarUser(local, local->authenticated(), local->id(), local->userName());
            OnThirdPartyLoginSuccess.Raise(*_user);
            CompleteLogin(LoginNativeResult::Success);
            return;
        }
    }
    if (!storedAlready && _store) _store->SetBool(Keys::LOGGED_IN_THIRD_PARTY, false);
    Logging::ZarLog::Error(Emitter, "SubLoginNative - Failed, info: " + info);
    OnThirdPartyLoginError.Raise(info);
    CompleteLogin(LoginNativeResult::Failed);
}

// Does nothing when no login is pending, so a platform answer that no call is waiting for is
// harmless here.
void ZarLogin::CompleteLogin(LoginNativeResult result) {
    if (!_loginTCS) return;
    // Cleared before completing: an awaiter resumed here may start the next login.
    Engine::TaskCompletionSource<LoginNativeResult> source = std::move(*_loginTCS);
    _loginTCS.reset();
    source.TrySetResult(result);
}

// Values outside the two named ones, such as the combination 12, are printed as numbers.
std::string ZarLogin::MethodName(ThirdPartyLoginMethod method) {
    switch (method) {
        case ThirdPartyLoginMethod::GameCenter:
            return "GameCenter";
        case ThirdPartyLoginMethod::GooglePlayServices:
            return "GooglePlayServices";
    }
    return std::to_string(static_cast<std::int32_t>(method));
}

// The setting is a bit mask: with 4 only GameCenter passes, since 4 & 8 is 0, while 12 allows
// both. The default, the largest int32, has both bits set.
bool ZarLogin::IsThirdPartyLoginMethodEnabled(ThirdPartyLoginMethod method) const {
    std::int32_t available = _settings ? _settings->AvailableThirdPartyLoginMethods()
                                       : ZarLoginSettings{}.AvailableThirdPartyLoginMethods();
    return (available & static_cast<std::int32_t>(method)) != 0;
}

void ZarLogin::SaveAuthID() {
    if (_store) _store->SetString(Keys::AUTH_ID, _authID);
}

void ZarLogin::SaveAuthToken() {
    if (_store) _store->SetString(Keys::AUTH_TOKEN, _authToken);
}

// With the token gone IsAuthenticated() is false, so the next Auth sends a request with the id
// still held. Save follows the deletion at once.
void ZarLogin::ClearToken() {
    _authToken.clear();
    if (_store) {
        _store->DeleteKey(Keys::AUTH_TOKEN);
        _store->Save();
    }
}

// No replacement is chosen here. The device id comes back only when AsyncInit runs in full again,
// which after a success needs ResetService first.
void ZarLogin::ClearID() {
    _authID.clear();
    if (_store) {
        _store->DeleteKey(Keys::AUTH_ID);
        _store->Save();
    }
}

void ZarLogin::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ZarLogin>("Zarvex.Login.ZarLogin").Implements<Services::IService>();
}

}  // namespace Zarvex::Login
