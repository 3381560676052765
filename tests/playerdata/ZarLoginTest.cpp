/*
 * Starts the login service through the registry against a fake backend and checks what it sends,
 * stores, logs and reports. A test first writes settings or scripts replies, then calls Start,
 * then waits for the registry and compares the service with the preference store and the recorded
 * requests. Several tests start the service more than once: shutting down the engine ends a start
 * but leaves the store's content, so credentials carry over unless a test deletes them. The last
 * two tests add the platform sign-in, whose scripted answer is global and is reset after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "platform/Social.h"
#include "playerdata/backend/AuthResponse.h"
#include "playerdata/backend/DataCacheKeys_ZarLogin.h"
#include "playerdata/backend/ZarLogin.h"
#include "playerdata/backend/ZarloginVersion.h"
#include "tests/playerdata/BackendFixture.h"

using namespace Zarvex::Login;
using Fakes::FakeReply;
using Zarvex::Services::ServiceStatus;
using Keys = DataCacheKeys_ZarLogin;

namespace {

class Login : public BackendFixture {
protected:
    void TearDown() override {
        // The engine and its services go first, so nothing is still using the social layer when
        // its scripted answer is cleared.
        BackendFixture::TearDown();
        Platform::Social::Reset();
    }
    // The initialized check is skipped because Start fetches the service while it may still be
    // waiting for the backend.
    ZarLogin* Service() {
        return dynamic_cast<ZarLogin*>(registry->GetService(Zarvex::Services::ServiceType::Of<ZarLogin>(),
                                                            /*skipInitializedCheck=*/true));
    }
    // Login is listed after the cache and the identity service, which it needs for stored
    // credentials and the device id. Settings and scripted replies have to be in place before this
    // call, as the service begins its login during the start.
    void Start() {
        StartRegistry({"Zarvex.DataCacheNS.DataCacheLocal", "Zarvex.Identity.IdentityManager",
                       "Zarvex.Login.ZarLogin"});
        ASSERT_NE(registry, nullptr);
        login = Service();
        ASSERT_NE(login, nullptr);
    }
    bool WaitInitialized() {
        return Pump([&] { return registry->IsInitialized(); });
    }
    // Owned by the registry, so the pointer is stale after an engine shutdown until the next Start
    // fetches it again.
    ZarLogin* login = nullptr;
};

TEST_F(Login, FirstStartSignsInStoresTheTokenAndLaterStartsSendNothing) {
    Start();
    ASSERT_TRUE(WaitInitialized());
    EXPECT_EQ(registry->GetServiceStatus<ZarLogin>(), ServiceStatus::SUCCESS);
    EXPECT_EQ(backend.Problems(), std::vector<std::string>{});
    auto sent = backend.Requests("signed", "player/login");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].FormField("id"), "device-1");
    ASSERT_EQ(backend.IssuedTokens().size(), 1u);
    // The request carried the device id, but the id that is kept afterwards is the player id from
    // the server's reply.
    EXPECT_EQ(Stored(Keys::AUTH_ID), backend.PlayerIdFor("device-1"));
    EXPECT_EQ(Stored(Keys::AUTH_TOKEN), backend.IssuedTokens()[0]);
    EXPECT_EQ(login->GetAuthID(), backend.PlayerIdFor("device-1"));
    EXPECT_TRUE(login->IsAuthenticated());
    EXPECT_TRUE(AnyLineHas(ZarLogin::NativeLoginMissingLine));

    // A later PLAYER request carries the stored token.
    auto alias = login->Alias("gamer@example");
    ASSERT_TRUE(PumpUntilDone(alias));
    EXPECT_TRUE(alias.Result().success());
    EXPECT_EQ(backend.Requests("player", "alias/setup")[0].FormField("token"), backend.IssuedTokens()[0]);
    EXPECT_EQ(login->SavedAliases(), std::vector<std::string>{"gamer@example"});
    // The list is stored as JSON inside an object with a "value" key, so a change of this form
    // would make aliases saved earlier unreadable.
    EXPECT_EQ(Stored(Keys::SAVED_ALIASES), R"({"value":["gamer@example"]})");
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.find(backend.IssuedTokens()[0]), std::string::npos) << line;

    // A second start with the stored token sends nothing and reports the stored id.
    Engine::EngineLoop::Shutdown();
    // Cleared so that the count of zero below speaks of the second start alone. The store is left
    // as it is, because the token in it is what makes a new login unnecessary.
    backend.Server().ClearRequests();
    Start();
    std::vector<std::string> successes;
    login->OnAuthSuccess.Add([&](const std::string& id) { successes.push_back(id); });
    ASSERT_TRUE(WaitInitialized());
    EXPECT_EQ(registry->GetServiceStatus<ZarLogin>(), ServiceStatus::SUCCESS);
    EXPECT_EQ(login->GetAuthToken(), backend.IssuedTokens()[0]);
    EXPECT_EQ(backend.Server().RequestCount(), 0u);
}

TEST_F(Login, HeldBackendStillStartsAtTheTimeOutAndTheLateTokenIsStored) {
    backend.Hold("signed", "player/login");
    Start();
    // Timestamp and signature first; the held login shows up once they are done.
    ASSERT_TRUE(Pump([&] { return backend.Server().HeldCount() == 1; }));
    std::vector<ServiceStatus> reported;
    login->OnInitialized.Add([&](ZarLogin*, ServiceStatus s) { reported.push_back(s); });
    // The limit of 1,200 frames lies above the expected end, so a service that does not give up
    // fails the next assertion and does not hang the test.
    Engine::EngineLoop::RunFramesUntil([&] { return registry->IsInitialized(); }, 60 * 20);
    ASSERT_TRUE(registry->IsInitialized());
    // The start ends at about 10 simulated seconds with SUCCESS and without the line "Init timed
    // out", so it is the service that stops waiting and not the start that is cut off as failed.
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup(), 10.0, 0.1);
    EXPECT_EQ(registry->GetServiceStatus<ZarLogin>(), ServiceStatus::SUCCESS);
    EXPECT_EQ(reported, std::vector<ServiceStatus>{ServiceStatus::SUCCESS});
    EXPECT_FALSE(AnyLineHas("Init timed out"));
    // Shows that the start really ended without a token, so the one found below must come from the
    // late reply.
    EXPECT_TRUE(Stored(Keys::AUTH_TOKEN).empty());

    backend.Release("signed", "player/login");
    // The request outlives the start: when its reply arrives, the token is stored and the service
    // becomes authenticated.
    ASSERT_TRUE(Pump([&] { return !Stored(Keys::AUTH_TOKEN).empty(); }));
    EXPECT_EQ(Stored(Keys::AUTH_TOKEN), backend.IssuedTokens()[0]);
    EXPECT_TRUE(login->IsAuthenticated());
}

// Failed logins keep what is stored and, by default, still start the service.
TEST_F(Login, FailedLoginsKeepTheStoredCredentials) {
    struct Case {
        const char* name;
        FakeReply reply;
        const char* logFragment;
    };
    std::vector<Case> cases = {
        {"success without token", FakeReply::Json(R"({"status":1,"data":{"id":"someone"}})"),
         "Auth - Authentication failed"},
        {"error envelope", FakeReply::Json(R"({"status":4,"errors":[{"code":3,"message":"denied"}]})", 403),
         "httpStatus: 403, message: denied"},
        {"broken body", FakeReply::Json(R"({"status":1,"data":{"id":"x","token":"tok-leak)"),
         "Failed to parse response"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An id without a token forces a login attempt. The first reply even brings another id,
        // "someone", which must not replace "kept-id" because no token came with it.
        Engine::PreferenceStore::Instance()->SetString(Keys::AUTH_ID, "kept-id");
        Engine::PreferenceStore::Instance()->DeleteKey(Keys::AUTH_TOKEN);
        backend.Script("signed", "player/login", c.reply);
        Start();
        std::vector<std::string> failures;
        login->OnAuthFail.Add([&](const std::string& e) { failures.push_back(e); });
        ASSERT_TRUE(WaitInitialized());
        EXPECT_EQ(registry->GetServiceStatus<ZarLogin>(), ServiceStatus::SUCCESS);
        EXPECT_EQ(Stored(Keys::AUTH_ID), "kept-id");
        // Asks for the key and not for an empty value, since a failed login must not write the
        // token at all.
        EXPECT_FALSE(Engine::PreferenceStore::Instance()->HasKey(Keys::AUTH_TOKEN));
        EXPECT_FALSE(login->IsAuthenticated());
        EXPECT_TRUE(AnyLineHas(c.logFragment));
        // The broken body contains the start of a token, and the log line about the failed parse
        // must not repeat it.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.find("tok-leak"), std::string::npos) << line;
        // Ends this case's start so that the next one creates a new service and tries to log in
        // again.
        Engine::EngineLoop::Shutdown();
    }
}

TEST_F(Login, FailFlagUnreachableBackendAndMissingPieces) {
    // With the fail flag, a failed login fails the start.
    WriteLoginSettings(
        Fakes::FakeHttpServer::ClosedUrl("").substr(0, Fakes::FakeHttpServer::ClosedUrl("").size() - 1),
        ", \"_failInitIfAuthFails\": true");
    Start();
    // Initialized means that the start has finished, not that it went well, so the wait succeeds
    // here and the status below shows the failure.
    ASSERT_TRUE(WaitInitialized());
    EXPECT_EQ(registry->GetServiceStatus<ZarLogin>(), ServiceStatus::FAILURE);
    // The device id is stored as the auth id although no server answered, so it does not depend on
    // a successful login.
    EXPECT_EQ(Stored(Keys::AUTH_ID), "device-1");
    Engine::EngineLoop::Shutdown();

    // An address that resolves nowhere fails fast and the start is still SUCCESS.
    WriteLoginSettings("https://player-auth.travor-race.invalid");
    Start();
    ASSERT_TRUE(WaitInitialized());
    EXPECT_EQ(registry->GetServiceStatus<ZarLogin>(), ServiceStatus::SUCCESS);
    Engine::EngineLoop::Shutdown();

    // Without a store or a device id the start fails with the missing pieces named.
    Zarvex::Api::BackendSeams::SetLoginStoreSource([] { return nullptr; });
    Zarvex::Api::BackendSeams::SetDeviceIdSource([] { return std::nullopt; });
    Start();
    ASSERT_TRUE(WaitInitialized());
    EXPECT_EQ(registry->GetServiceStatus<ZarLogin>(), ServiceStatus::FAILURE);
    EXPECT_TRUE(AnyLineHas("Missing DataCacheLocal, IdentityManager"));
}

TEST_F(Login, OverrideUsesTheAssetsCredentialsAndStoresNothing) {
    WriteLoginSettings(
        backend.BaseUrl(),
        ", \"_overrideAuthentication\": true, \"_authId\": \"staff\", \"_authToken\": \"staff-token\"");
    Start();
    ASSERT_TRUE(WaitInitialized());
    EXPECT_EQ(login->GetAuthID(), "staff");
    // The override lives in the settings alone. Were it written to the store, a later start
    // without the override would go on using the staff id.
    EXPECT_FALSE(Engine::PreferenceStore::Instance()->HasKey(Keys::AUTH_ID));
    EXPECT_EQ(backend.Server().RequestCount(), 0u);
}

// The platform sign-in, over the fake backend: the social user's id becomes an alias of the
// auth id and is read back; a second call answers from the held user without asking again.
TEST_F(Login, ThirdPartyLoginHoldsTheSocialUserAndAliasesItsId) {
    // In order: success, error text, user id, user name and friends. The error text is empty
    // because the sign-in succeeds.
    Platform::Social::ScriptAnswer({true, "", "social-42", "Runner", {{"friend-1", "Pal"}}});
    Start();
    ASSERT_TRUE(WaitInitialized());
    std::vector<std::string> signedIn;
    login->OnThirdPartyLoginSuccess.Add([&](const ZarUser& user) { signedIn.push_back(user.id); });

    auto first =
        login->LoginThirdParty(ZarLogin::ThirdPartyLoginMethod::GooglePlayServices, /*autoAlias=*/true);
    // Called while the first sign-in is under way, so it joins that one; the count of one platform
    // call below proves it.
    auto shared = login->SubLoginThirdParty(ZarLogin::ThirdPartyLoginMethod::GooglePlayServices);
    ASSERT_TRUE(PumpUntilDone(first));
    EXPECT_TRUE(first.Result());
    // Needs no pumping of its own: the first call also waits for the alias request, so the shared
    // sign-in has ended by then.
    ASSERT_TRUE(shared.IsCompleted());
    EXPECT_EQ(shared.Result(), ZarLogin::LoginNativeResult::Success);
    EXPECT_EQ(Platform::Social::AuthenticateCount(), 1);
    EXPECT_EQ(signedIn, std::vector<std::string>{"social-42"});

    ASSERT_TRUE(login->IsLoggedThirdParty());
    ASSERT_NE(login->User(), nullptr);
    EXPECT_EQ(login->User()->id, "social-42");
    EXPECT_EQ(login->User()->userName, "Runner");
    EXPECT_TRUE(login->User()->loggedIn);
    EXPECT_FALSE(login->User()->underage());
    // The default of -1 tells a flag that was never written from a stored 0 or 1.
    EXPECT_EQ(Engine::PreferenceStore::Instance()->GetInt(Keys::LOGGED_IN_THIRD_PARTY, -1), 1);
    auto aliases = backend.Requests("player", "alias/setup");
    ASSERT_EQ(aliases.size(), 1u);
    EXPECT_EQ(aliases[0].FormField("alias"), "social-42");
    // The alias request changes the auth id as well, so code that keeps an earlier copy of it
    // would be out of date.
    EXPECT_EQ(login->GetAuthID(), "player-alias");

    bool loaded = false;
    // The friends arrive through a callback, so the list is read after the callback has reported
    // success.
    login->User()->LoadFriends([&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Pump([&] { return loaded; }));
    ASSERT_EQ(login->User()->friends().size(), 1u);
    EXPECT_EQ(login->User()->friends()[0].userName, "Pal");

    auto again = login->LoginThirdParty(ZarLogin::ThirdPartyLoginMethod::GooglePlayServices, true);
    ASSERT_TRUE(PumpUntilDone(again));
    EXPECT_TRUE(again.Result());
    EXPECT_EQ(Platform::Social::AuthenticateCount(), 1);
    // Still one request: an answer from the held user does not repeat the alias, even though
    // autoAlias is true again.
    EXPECT_EQ(backend.Requests("player", "alias/setup").size(), 1u);
}

// Refusals of the platform, a disabled method and the desktop's own answer: no user is held,
// the flag is stored false and the silent login still starts the service.
TEST_F(Login, ThirdPartyLoginRefusalsHoldNoUser) {
    struct Case {
        const char* name;
        std::optional<Platform::Social::Answer> answer;
        const char* settings;
        const char* logFragment;
    };
    // A case without an answer leaves the platform unscripted, so the desktop's own refusal is
    // tested. Two cases report success but bring an id that must not be accepted: the one for
    // unavailable identification and the editor's debug user.
    std::vector<Case> cases = {
        {"desktop", std::nullopt, "", "SubLoginNative - Failed, info: not available"},
        {"platform error", Platform::Social::Answer{false, "network down", "", "", {}}, "",
         "SubLoginNative - Failed, info: network down"},
        {"no identification",
         Platform::Social::Answer{true, "", Platform::SocialLocalUser::UnavailableId, "x", {}}, "",
         "SubLoginNative - Failed, info: Unavailable Player Identification"},
        {"editor user",
         Platform::Social::Answer{true, "", ZarLogin::EditorDebugUserId, ZarLogin::EditorDebugUserName, {}},
         "", ZarLogin::EditorDebugUserInfo},
        {"method off", Platform::Social::Answer{true, "", "social-42", "Runner", {}},
         ", \"_availableThirdPartyLoginMethods\": 4", "SubLoginNative - GooglePlayServices not enabled !"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the answer scripted by the case before, which would otherwise still be given.
        Platform::Social::Reset();
        if (c.answer) Platform::Social::ScriptAnswer(*c.answer);
        WriteLoginSettings(backend.BaseUrl(), c.settings);
        Start();
        ASSERT_TRUE(WaitInitialized());
        EXPECT_EQ(registry->GetServiceStatus<ZarLogin>(), ServiceStatus::SUCCESS);
        std::vector<std::string> errors;
        login->OnThirdPartyLoginError.Add([&](const std::string& info) { errors.push_back(info); });
        auto result = login->LoginThirdParty(ZarLogin::ThirdPartyLoginMethod::GooglePlayServices, true);
        ASSERT_TRUE(PumpUntilDone(result));
        EXPECT_FALSE(result.Result());
        EXPECT_FALSE(login->IsLoggedThirdParty());
        EXPECT_EQ(login->User(), nullptr);
        // Expects 0 and not the default -1, so the refusal has to be written down and not just
        // left out.
        EXPECT_EQ(Engine::PreferenceStore::Instance()->GetInt(Keys::LOGGED_IN_THIRD_PARTY, -1), 0);
        EXPECT_TRUE(AnyLineHas(c.logFragment));
        // A method that is switched off is logged but raises no error event; the other refusals
        // raise one each.
        EXPECT_EQ(errors.size(), std::string(c.name) == "method off" ? 0u : 1u);
        EXPECT_TRUE(backend.Requests("player", "alias/setup").empty());
        Engine::EngineLoop::Shutdown();
        backend.Server().ClearRequests();
        // Removes the token from this case's silent login and the stored flag, so the next case
        // starts from an empty store and its 0 cannot be left over.
        Engine::PreferenceStore::Instance()->DeleteAll();
    }
    EXPECT_STREQ(ZarloginVersion::Version, "5.0.12");
}

}  // namespace
