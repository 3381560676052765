#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "foundation/logging/ILogEmitter.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceTimeoutOverride.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "playerdata/backend/ILoginStore.h"
#include "playerdata/backend/LoginEvent.h"
#include "playerdata/backend/ZarAuthResponse.h"
#include "playerdata/backend/ZarLoginAPIClient.h"
#include "playerdata/backend/ZarLoginSettings.h"
#include "playerdata/backend/ZarUser.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Login {

// Gives the player an identity on the maker's backend: at start it makes sure an auth id (the
// device id at first) and a token (from the signed "player/login") are held and stored. With
// the default settings the start always ends SUCCESS within the login's time-out; a late login
// still stores its token when it arrives.
class ZarLogin : public Services::IService,
                 public Services::IServiceAwaited,
                 public Services::IServiceWithDependencies,
                 public Services::IServiceTimeoutOverride,
                 public Logging::ILogEmitter {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    enum class ThirdPartyLoginMethod : std::int32_t { GameCenter = 4, GooglePlayServices = 8 };
    enum class LoginNativeResult : std::int32_t { AlreadyLoggedIn = -1, Failed = 0, Success = 1 };

    static constexpr const char* NativeLoginMissingLine =
        "To activate native login on Android, please add Google Play Games module to the project.";
    // The platform's placeholder user in its editor: never a real player.
    static constexpr const char* EditorDebugUserId = "1000";
    static constexpr const char* EditorDebugUserName = "Editor Placeholder";
    static constexpr const char* EditorDebugUserInfo =
        "Signed in as the editor's debug user, which is no player";
    // Beyond the login's own limit, so that its timer, not the registry's, ends a late start.
    static constexpr std::int32_t RegistryTimeoutMarginSeconds = 5;

    // How log lines name an auth id: with the salt, the whole id is enough to sign a login as
    // that player, so only its first 4 characters and its length are shown.
    static std::string MaskedId(std::string_view id);

    ZarLogin();
    ~ZarLogin() override;

    Engine::Task<Services::ServiceStatus> AsyncInit() override;
    Services::ServiceStatus Init() override;
    void ResetService() override;
    std::string LogEmitterId() const override { return "ZarLogin"; }
    std::vector<Services::ServiceType> GetDependencyClasses() override;
    std::int32_t InitTimeoutDelay() const override;

    const std::string& GetAuthToken() const { return _authToken; }
    const std::string& GetAuthID() const { return _authID; }
    bool IsAuthenticated() const { return !_authToken.empty() && !_authID.empty(); }
    // A platform social user is held.
    bool IsLoggedThirdParty() const { return _user.has_value(); }
    bool IsLogged() const { return _user.has_value(); }
    // The platform social user; null while none is held.
    const ZarUser* User() const { return _user ? &*_user : nullptr; }
    bool IsInitialized() const { return _status == Services::ServiceStatus::SUCCESS; }
    Services::ServiceStatus Status() const { return _status; }
    const std::vector<std::string>& SavedAliases() const { return _savedAliases; }

    Engine::Task<ZarAuthResponse> Auth();
    Engine::Task<ZarAuthResponse> Alias(std::string alias);
    // The build's social login: only logs that it is missing and answers false.
    Engine::Task<bool> LoginNative();
    Engine::Task<bool> LoginThirdParty();
    // Signs in through the platform's social service; with autoAlias the user's id becomes an
    // alias of the auth id. True when a social user is held afterwards.
    Engine::Task<bool> LoginThirdParty(ThirdPartyLoginMethod method, bool autoAlias);
    // Concurrent calls share one platform request; a finished one keeps answering its result.
    Engine::Task<LoginNativeResult> SubLoginThirdParty(ThirdPartyLoginMethod method);
    // The platform's answer to an authentication.
    void OnAuthenticateThirdPartyResult(bool success, std::string info);
    bool IsThirdPartyLoginMethodEnabled(ThirdPartyLoginMethod method) const;
    static std::string MethodName(ThirdPartyLoginMethod method);

    void SaveAuthID();
    void SaveAuthToken();
    void ClearToken();
    void ClearID();
    void ClearAliases() { _savedAliases.clear(); }
    void ClearAll() {}

    ZarLoginAPIClient* ApiClient() const { return _apiClient.get(); }

    LoginEvent<ZarLogin*, Services::ServiceStatus> OnInitialized;
    LoginEvent<std::string> OnAuthSuccess;
    LoginEvent<std::string> OnAuthFail;
    LoginEvent<std::string> OnAuthIDChangedAfterAlias;
    LoginEvent<std::string> OnThirdPartyLoginError;
    LoginEvent<ZarUser> OnThirdPartyLoginSuccess;

private:
    Engine::Task<Services::ServiceStatus> SilentAuthAsync();
    Services::ServiceStatus Finish(Services::ServiceStatus status);
    void CompleteLogin(LoginNativeResult result);

    std::string _authToken;
    std::string _authID;
    std::vector<std::string> _savedAliases;
    Services::ServiceStatus _status = Services::ServiceStatus::NOT_STARTED;
    std::shared_ptr<Api::ILoginStore> _store;
    std::unique_ptr<ZarLoginAPIClient> _apiClient;
    std::shared_ptr<ZarLoginSettings> _settings;
    std::optional<ZarUser> _user;
    std::optional<Engine::TaskCompletionSource<LoginNativeResult>> _loginTCS;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::Login
