/*
 * Launches the program with chosen SDK bridges as analytics destinations and lets tests read what
 * reached each SDK. A test passes JSON entries to UseProviders, calls LaunchAndSetUp, sends
 * records and waits in DrainedInto before it looks at the logs. The order matters: the
 * configuration is read at launch, and records pass through the hub's queue and then the
 * provider's. The SDKs keep static state, so it is reset on both sides of a test.
 */
#pragma once
#include <string>
#include <vector>

#include "analytics/AnalyticsCenter.h"
#include "analytics/adjust/AdjustProvider.h"
#include "analytics/firebase/FirebaseProvider.h"
#include "analytics/gameanalytics/GameAnalyticsProvider.h"
#include "platform/adjust/Adjust.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseCrashlytics.h"
#include "platform/gameanalytics/GameAnalytics.h"
#include "platform/mediation/MediationSdk.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/store/IdentityManager.h"
#include "tests/analytics/AnalyticsFixture.h"

// Launches of the program whose analytics destinations are the SDK bridges named by the test,
// over fresh simulated SDKs, next to the recording provider.
class SdkBridgeFixture : public AnalyticsFixture {
public:
    // The text form of a Firebase parameter, numbers as the SDK would show them.
    static std::string ValueText(const Platform::FirebaseParameter& parameter) {
        // Numbers are tagged by type, so a test can tell 5 from 5.0: the integer gives "i:5" and
        // the double "d:5.000000", as std::to_string prints six decimals.
        if (auto* text = std::get_if<std::string>(&parameter.value)) return *text;
        if (auto* real = std::get_if<double>(&parameter.value)) return "d:" + std::to_string(*real);
        return "i:" + std::to_string(std::get<std::int64_t>(parameter.value));
    }

protected:
    using Firebase = Zarvex::Analytics::FirebaseProvider;
    using GameAnalyticsBridge = Zarvex::Analytics::GameAnalyticsProvider;
    using AdjustBridge = Zarvex::Analytics::AdjustProvider;
    using Parameters = Zarvex::Analytics::AnalyticsParameters;

    static constexpr const char* APP_TOKEN = "app-token-for-tests";
    static constexpr const char* IAP_TOKEN = "iap-token-for-tests";

    void SetUp() override {
        AnalyticsFixture::SetUp();
        ResetSdks();
    }
    void TearDown() override {
        // The run ends first, while the SDKs still have their settings; mediation is then shut
        // down before its own are cleared.
        AnalyticsFixture::TearDown();
        Platform::MediationSdk::Shutdown();
        ResetSdks();
    }
    static void ResetSdks() {
        Platform::FirebaseApp::Configure({});
        Platform::FirebaseAnalytics::ClearLogged();
        Platform::FirebaseCrashlytics::Reset();
        Platform::GameAnalytics::Reset();
        Platform::Adjust::Configure({});
        Platform::MediationSdk::Configure({});
    }

    static std::string FirebaseEntry() { return R"({"type":"FirebaseAnalyticsConfig","name":"Firebase"})"; }
    static std::string GameAnalyticsEntry() {
        return R"({"type":"GameAnalyticsConfig","name":"GameAnalytics"})";
    }
    static std::string AdjustEntry(const std::string& appToken = APP_TOKEN) {
        // The token is pasted into the JSON without escaping, so it may not hold a quote or a
        // backslash.
        return R"({"type":"AdjustAnalyticsConfig","name":"Adjust","ForProduction":true,"logLevel":3,)"
               R"("AdjustAppTokenAndroid":")" +
               appToken + R"(","AdjustIAPEventTokenAndroid":")" + IAP_TOKEN + R"("})";
    }
    static std::string RecordingEntry() { return R"({"type":"RecordingProviderConfig","name":"Recording"})"; }
    void UseProviders(const std::vector<std::string>& entries) {
        std::string list;
        // The comma goes before each entry but the first, so A and B give A,B. The list makes up
        // the whole array: the recorder takes part only if RecordingEntry() is in it.
        for (const auto& entry : entries) list += (list.empty() ? "" : ",") + entry;
        WriteOverlay("Analytics/AnalyticsConfig.json", "{\"configurations\":[" + list + "]}");
    }

    // Launches and runs until the hub has set up every provider.
    bool LaunchAndSetUp() {
        // The opening of the hub's queue is the sign that set-up is over. The wait ends after 3600
        // frames, and a failed launch returns false without running any here.
        return Launch() && Engine::EngineLoop::RunFramesUntil(
                               [] { return Zarvex::Analytics::AnalyticsCenter::IsQueueOpen(); }, 60 * 60);
    }
    template <class P>
    static P* Bridge(const char* name) {
        // Gives null when the provider found is not a P, so check the result before use.
        return dynamic_cast<P*>(Zarvex::Analytics::AnalyticsCenter::GetProvider(name));
    }
    // Runs until everything sent so far has left the hub and the provider's open queue.
    static bool DrainedInto(Zarvex::Analytics::AnalyticsProvider* provider) {
        return provider && Engine::EngineLoop::RunFramesUntil(
                               [&] {
                                   // A locked provider queue is not waited for, so such a provider
                                   // counts as drained once the hub is empty. A null provider
                                   // gives false at once.
                                   return Zarvex::Analytics::AnalyticsCenter::QueuedCount() == 0 &&
                                          Zarvex::Analytics::AnalyticsCenter::WaitingCount() == 0 &&
                                          (provider->IsQueueLocked() || provider->QueuedCount() == 0);
                               },
                               60 * 60);
    }
    void GiveThirdPartyAnalyticsConsent() {
        Zarvex::GDPR::ConsentMap answers;
        answers["third_party_analytics"] = 1;
        Service<Zarvex::GDPR::ConsentStorage>()->FromDictionary(answers);
    }
    // A complete purchase report (the five keys of a transaction) with the caller's extras.
    static Parameters Purchase(std::any unitPrice, std::any quantity, Parameters extra = {}) {
        Parameters p;
        // std::string is spelt out because a bare literal would sit in the std::any as a const
        // char*, and any_cast<std::string> on it would throw.
        p.Set("product_id", std::string("coins_pack"));
        p.Set("currency_code", std::string("EUR"));
        p.Set("quantity", std::move(quantity));
        p.Set("unit_price", std::move(unitPrice));
        p.Set("funnel_id", std::string("f-1"));
        for (const auto& [key, value] : extra) p.Set(key, value);
        return p;
    }
    static void SendPurchase(Parameters parameters) {
        Zarvex::Analytics::AnalyticsCenter::SendTransactionInternal(std::move(parameters));
    }
    static std::vector<Platform::FirebaseAnalytics::LoggedEvent> FirebaseLogged(const std::string& name) {
        std::vector<Platform::FirebaseAnalytics::LoggedEvent> out;
        for (auto& event : Platform::FirebaseAnalytics::Logged())
            if (event.name == name) out.push_back(std::move(event));
        return out;
    }
};
