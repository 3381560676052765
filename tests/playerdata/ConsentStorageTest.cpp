/*
 * Runs the consent storage service in a booted registry, on top of the local data cache and the
 * preference store. Tests seed or inspect the stored text directly and compare it with what the
 * service answers, so both the interface and the stored form are fixed. Text that stands for an
 * earlier run has to be written before Start boots the services.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "playerdata/store/DataCacheLocal.h"
#include "tests/playerdata/ConsentFixture.h"

using namespace ConsentTests;
using namespace Zarvex::GDPR;

namespace {

class ConsentStorageTest : public ConsentFixture {
protected:
    // Boots both services, runs until the registry is initialized and returns the storage. The
    // checks here are non-fatal, so a failed boot still returns to the test.
    ConsentStorage* Start() {
        Boot({DataCacheLocalName, ConsentStorageName});
        EXPECT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
        EXPECT_EQ(registry->GetServiceStatus<ConsentStorage>(), Zarvex::Services::ServiceStatus::SUCCESS);
        return Storage();
    }
};

TEST_F(ConsentStorageTest, FreshInstallHasNoAnswers) {
    auto* storage = Start();
    ASSERT_NE(storage, nullptr);
    EXPECT_TRUE(storage->NeedsStartPopup());
    EXPECT_FALSE(storage->GetFirstDisplay());
    for (int key = 0; key < 8; ++key) EXPECT_FALSE(storage->GetConsent(static_cast<ConsentKeys>(key))) << key;
    EXPECT_EQ(storage->GetJson(), R"({"keys":[],"values":[]})");
    // Marking the first display ends the need for the popup and is stored as the integer 1.
    storage->SetFirstDisplay();
    EXPECT_FALSE(storage->NeedsStartPopup());
    EXPECT_EQ(Engine::PreferenceStore::Instance()->GetInt(ConsentStorage::FIRST_DISPLAY_INSTALL), 1);
}

TEST_F(ConsentStorageTest, AnswersMergeInFirstStoredOrderAndAnnounceAfterStoring) {
    auto* storage = Start();
    std::vector<std::string> seen;
    // The callback records the stored text together with the live answer. An announcement made
    // before the write would record the older text and fail the comparison below.
    storage->AddOnUserConsentChanged([&] {
        seen.push_back(Stored(ConsentStorage::CONSENT_CACHE_KEY) + " " +
                       (storage->GetConsent(ConsentKeys::InAppMonetisation) ? "on" : "off"));
    });
    storage->FromDictionary({{"in_app_monetisation", 0}, {"debug_maintain", 2}});
    EXPECT_FALSE(storage->GetConsent(ConsentKeys::InAppMonetisation));
    EXPECT_TRUE(storage->GetConsent(ConsentKeys::DebugMaintain));
    // Merging one key replaces its value in place and leaves the other alone: [0,2] becomes [1,2],
    // with the key order unchanged. Sorted keys would put debug_maintain first.
    storage->FromDictionary({{"in_app_monetisation", 1}});
    EXPECT_EQ(seen, (std::vector<std::string>{
                        R"({"keys":["in_app_monetisation","debug_maintain"],"values":[0,2]} off)",
                        R"({"keys":["in_app_monetisation","debug_maintain"],"values":[1,2]} on)"}));
    EXPECT_EQ(storage->GetJson(), R"({"keys":["in_app_monetisation","debug_maintain"],"values":[1,2]})");
    // The store's key registry knows the key.
    const auto& keys = Service<Zarvex::DataCacheNS::DataCacheLocal>()->GetSavedKeys();
    // DeleteDataCache removes registered keys only, so an unregistered consent entry would outlive
    // it.
    EXPECT_NE(std::find(keys.begin(), keys.end(), ConsentStorage::CONSENT_CACHE_KEY), keys.end());

    // The earlier pointer belongs to the previous boot, so the service is fetched again through
    // Storage().
    Reboot({DataCacheLocalName, ConsentStorageName});
    ASSERT_TRUE(RunUntil([&] { return registry->IsInitialized(); }));
    EXPECT_EQ(Storage()->GetJson(), R"({"keys":["in_app_monetisation","debug_maintain"],"values":[1,2]})");
}

TEST_F(ConsentStorageTest, OnlyValuesAboveZeroCountAsConsented) {
    Engine::PreferenceStore::Instance()->SetString(
        ConsentStorage::CONSENT_CACHE_KEY,
        R"({"keys":["debug_maintain","first_party_analytics","third_party_analytics","in_app_monetisation"],"values":[2,1,0,-1]})");
    auto* storage = Start();
    struct Case {
        ConsentKeys key;
        bool consented;
    };
    // The seeded values 2 and 1 count as consent, while 0 and -1 do not. ProductFunctionality is
    // absent from the stored text and reads as refused.
    for (auto c : {Case{ConsentKeys::DebugMaintain, true}, Case{ConsentKeys::FirstPartyAnalytics, true},
                   Case{ConsentKeys::ThirdPartyAnalytics, false}, Case{ConsentKeys::InAppMonetisation, false},
                   Case{ConsentKeys::ProductFunctionality, false}}) {
        EXPECT_EQ(storage->GetConsent(c.key), c.consented) << ConsentStorage::ConvertConsentKeys(c.key);
    }
    EXPECT_STREQ(ConsentStorage::ConvertConsentKeys(ConsentKeys::UserAcquisition),
                 "user_acquisition_performance_opti");
}

TEST_F(ConsentStorageTest, NullIdsAndUnknownSelectorsAreErrors) {
    auto* storage = Start();
    // The casts pick the overload: a null text id, then a number that names no key. Both must end
    // in the same error text.
    for (auto call : {std::function<void()>([&] { storage->GetConsent(static_cast<const char*>(nullptr)); }),
                      std::function<void()>([&] { storage->GetConsent(static_cast<ConsentKeys>(42)); })}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "key parameter cannot be null.");
        }
    }
}

TEST_F(ConsentStorageTest, DamagedStoredAnswersReadAsNoneAndStayUntilOverwritten) {
    // The text breaks off inside the values array, so it cannot be parsed even though its key list
    // is complete.
    const std::string damaged = R"({"keys":["in_app_monetisation"],"values":[)";
    Engine::PreferenceStore::Instance()->SetString(ConsentStorage::CONSENT_CACHE_KEY, damaged);
    auto* storage = Start();
    EXPECT_TRUE(storage->consentMap().empty());
    EXPECT_EQ(Stored(ConsentStorage::CONSENT_CACHE_KEY), damaged);
    EXPECT_TRUE(AnyLineHas("consent_key_cache"));
    // The merge starts from an empty map, so in_app_monetisation from the damaged text does not
    // come back.
    storage->FromDictionary({{"debug_maintain", 2}});
    EXPECT_EQ(Stored(ConsentStorage::CONSENT_CACHE_KEY), R"({"keys":["debug_maintain"],"values":[2]})");
}

}  // namespace
