/*
 * Checks how IdfaManager combines the native component's id and consent with what DataCacheLocal
 * kept from earlier starts. Answers go in through the static IdfaRetriever::SetAnswers before a
 * launch; Deliver then brings the resulting events and properties to the recorder, where the tests
 * read them. EndRun closes one run inside a test, and the next Start plays a later start of the
 * same installation with the cache still filled.
 */
#include "analytics/AnalyticsStandInTypes.h"
#include "analytics/idfa/IdfaManager.h"
#include "platform/IdfaRetriever.h"
#include "playerdata/store/DataCacheLocal.h"
#include "tests/analytics/AnalyticsFixture.h"

using Platform::IdfaRetriever;
using Zarvex::IDFA::IdfaManager;
using Zarvex::IDFA::USER_CONSENT;

namespace {

class Idfa : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Zarvex::RegisterAnalyticsStandInTypes(Engine::TypeRegistry::Main());
    }
    void TearDown() override {
        // The answers are static and outlive the run, so they are cleared here to keep one test's
        // id and consent out of the next.
        IdfaRetriever::SetAnswers(std::nullopt);
        AnalyticsFixture::TearDown();
    }
    bool Start(std::string gaid, int consent, bool failing = false) {
        IdfaRetriever::SetAnswers(IdfaRetriever::Answers{std::move(gaid), consent, failing});
        auto services = HubServices();
        services.push_back("Zarvex.IDFA.IdfaManager");
        return Launch(services) && Deliver();
    }
    IdfaManager* Manager() { return Service<IdfaManager>(); }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& event : EventNames())
            if (event == name) ++n;
        return n;
    }
    std::string Property(const std::string& name) {
        std::string value = "<none>";
        for (const auto* property : Recorder()->Properties())
            if (property->Key == name) value = std::any_cast<std::string>(property->PropertyValue);
        return value;
    }
    std::string Stored() {
        auto* cache = Service<Zarvex::DataCacheNS::DataCacheLocal>();
        return cache->GetString(IdfaManager::IDFA_VALUE_KEY, std::nullopt).value_or("<none>");
    }
    static constexpr const char* ID = "38400000-8cf0-11bd-b23e-10b96e40000d";
    static constexpr const char* ZERO = "00000000-0000-0000-0000-000000000000";
};

TEST_F(Idfa, AnAuthorisedFirstStartReportsOnceAndTheNextStartSendsNoConsentEvent) {
    ASSERT_TRUE(Start(ID, 3));
    EXPECT_EQ(Count("idfa_consent_shown"), 1);
    ASSERT_EQ(Count("idfa_consent_response"), 1);
    const auto* response = Recorder()->LastEvent("idfa_consent_response");
    EXPECT_EQ(Text(*response, "consent"), "Authorized");
    EXPECT_EQ(Text(*response, "idfa"), ID);
    EXPECT_EQ(Property("idfa_consent"), "Authorized");
    EXPECT_EQ(Property("idfa"), ID);
    EXPECT_EQ(Stored(), ID);
    EXPECT_EQ(Service<Zarvex::DataCacheNS::DataCacheLocal>()->GetInt(IdfaManager::IDFA_CONSENT_ANSWERED_KEY),
              3);
    EXPECT_FALSE(Manager()->IsUserLat());
    EndRun();

    // The next start: the component now answers a default id, which falls back to the stored one.
    ASSERT_TRUE(Start(ZERO, 3));
    // The first run left consent 3 in the cache, and a stored consent keeps both events from being
    // sent again.
    EXPECT_EQ(Count("idfa_consent_shown"), 0);
    EXPECT_EQ(Count("idfa_consent_response"), 0);
    EXPECT_EQ(Manager()->GetIdfa(), ID);
    EXPECT_EQ(Property("idfa"), ID);
}

// What the manager answers for each answer of the native component on a fresh install.
TEST_F(Idfa, NativeAnswersMapToConsentAndIdTable) {
    struct Case {
        int native;
        bool failing;
        USER_CONSENT consent;
        const char* reportedConsent;
        // Only a definite answer, 3 or 2, is kept. The answer 1, the out-of-range 7 and the two
        // errors leave the key absent, so the question stays open for the next start.
        bool consentStored;
    } cases[] = {
        {3, false, USER_CONSENT::Authorized, "Authorized", true},
        {2, false, USER_CONSENT::Denied, "Denied", true},
        {1, false, USER_CONSENT::NotDetermined, "NotDetermined", false},
        {7, false, USER_CONSENT::NotDetermined, "NotDetermined", false},
        {-3, false, USER_CONSENT::NotDetermined, "NotDetermined", false},  // NativeError: nothing stored
        {0, true, USER_CONSENT::NotDetermined, "NotDetermined", false},    // EngineError: nothing stored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.native);
        // Each case needs a fresh install: without the wipe, the 3 stored by the first case would
        // still be there and the later cases would send no idfa_consent_shown.
        Engine::PreferenceStore::Instance()->DeleteAll();
        ASSERT_TRUE(Start(ID, c.native, c.failing));
        EXPECT_EQ(Manager()->GetUserConsent(), c.consent);
        EXPECT_EQ(Property("idfa_consent"), c.reportedConsent);
        EXPECT_EQ(Service<Zarvex::DataCacheNS::DataCacheLocal>()->HasDataKey(
                      IdfaManager::IDFA_CONSENT_ANSWERED_KEY),
                  c.consentStored);
        // Without a stored consent the consent events come at every start.
        EXPECT_EQ(Count("idfa_consent_shown"), 1);
        EndRun();
    }
}

TEST_F(Idfa, AFailingComponentKeepsTheLastGoodIdAndLatIsAskedAtEveryCall) {
    ASSERT_TRUE(Start(ID, 2));
    EXPECT_EQ(Stored(), ID);
    EndRun();

    ASSERT_TRUE(Start(ID, 2, /*failing=*/true));
    EXPECT_EQ(Manager()->GetIdfa(), ID);  // not "ENGINE_ERROR"
    EXPECT_EQ(Stored(), ID);
    EXPECT_EQ(Manager()->GetUserConsent(), USER_CONSENT::Denied);  // the stored answer
    EXPECT_GE(CountLines("the native component failed"), 1);

    // IsUserLat goes to the component at every call, past the cached consent.
    IdfaRetriever::SetAnswers(IdfaRetriever::Answers{ID, 3});
    EXPECT_FALSE(Manager()->IsUserLat());
    IdfaRetriever::SetAnswers(IdfaRetriever::Answers{ID, 2});
    EXPECT_TRUE(Manager()->IsUserLat());
    EXPECT_TRUE(Manager()->IsUserLat());
    // Three calls were made above, but the expected count covers only the two since the last
    // SetAnswers. A cached answer would leave it below 2.
    EXPECT_EQ(IdfaRetriever::ConsentCalls(), 2);
}

// The shipped desktop answer: no advertising id, nothing determined, tracking limited.
TEST_F(Idfa, TheDesktopHasNoAdvertisingIdAndLimitsTracking) {
    // Start is not used here because it would install an answer of its own.
    IdfaRetriever::SetAnswers(std::nullopt);
    auto services = HubServices();
    services.push_back("Zarvex.IDFA.IdfaManager");
    ASSERT_TRUE(Launch(services));
    ASSERT_TRUE(Deliver());
    EXPECT_EQ(Manager()->GetIdfa(), ZERO);
    EXPECT_EQ(Manager()->GetUserConsent(), USER_CONSENT::NotDetermined);
    EXPECT_TRUE(Manager()->IsUserLat());
    // GetIdfa returns the all-zero id when there is nothing better, but that id is not written to
    // the cache.
    EXPECT_EQ(Stored(), "<none>");
}

}  // namespace
