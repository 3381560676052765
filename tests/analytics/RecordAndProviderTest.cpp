/*
 * Checks the clean-up of names and keys, the pooled AnalyticsObject record, and how providers are
 * found, set up and fed. Probe and Silent act as destinations: records wait in a provider's queue,
 * which starts locked and is opened by PostInit after a successful Init, and then reach
 * BridgeProcessor. Discovery happens during Launch, so factories and configuration must be in
 * place before it. Probe's static members, the registry and the content root outlive a test, so a
 * test that changes one sets it back.
 */
#include "analytics/AnalyticsCenter.h"
#include "analytics/providers/AnalyticsProviderRegistry.h"
#include "analytics/record/AnalyticsObject.h"
#include "analytics/record/EventParametersKeys.h"
#include "analytics/record/StringHarmonization.h"
#include "tests/analytics/AnalyticsFixture.h"

using Zarvex::Analytics::AnalyticsCenter;
using Zarvex::Analytics::AnalyticsConfigTemplate;
using Zarvex::Analytics::AnalyticsItemType;
using Zarvex::Analytics::AnalyticsObject;
using Zarvex::Analytics::AnalyticsParameters;
using Zarvex::Analytics::AnalyticsProvider;
using Zarvex::Analytics::AnalyticsProviderRegistry;
using Zarvex::Analytics::EventParametersKeys;
using Zarvex::Analytics::StringHarmonization;

namespace {

TEST(StringHarmonizationTest, LowerSnakeCaseChangesOnlySpacesAndLetters) {
    struct Case {
        const char* in;
        const char* out;
        bool changed;
    };
    // Each space becomes one underscore, so two spaces give two, while the tab, dot, dash and the
    // invalid byte \xff pass through. Letters are lowered beyond ASCII too. The flag does not mean
    // that the text differs: "ab-test" comes back as it was and still expects true.
    for (const Case& c : std::vector<Case>{{"", "", false},
                                           {"open_menu_2", "open_menu_2", false},
                                           {"Open Menu", "open_menu", true},
                                           {"two  spaces", "two__spaces", true},
                                           {"ab-test", "ab-test", true},
                                           {"a.b\tC", "a.b\tc", true},
                                           {"Écran Été", "écran_été", true},
                                           {"ΔΣ Жук", "δσ_жук", true},
                                           {"bad \xff byte", "bad_\xff_byte", true}}) {
        // Starts as the opposite of the expected flag, so the call has to write it in both
        // directions: for "Open Menu" it starts false and must become true.
        bool changed = !c.changed;
        EXPECT_EQ(StringHarmonization::ToLowerSnakeCase(c.in, changed), c.out) << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
    }
}

TEST(StringHarmonizationTest, ReservedKeysMoveToTheirCustomNameForAnyNumberOfKeys) {
    AnalyticsParameters parameters;
    parameters.Set("menu", std::any(1));
    parameters.Set("custom_id", std::any(std::string("old")));
    // This key moves to custom_id, which is already taken: the value of the reserved key wins and
    // "old" is lost.
    parameters.Set("id", std::any(std::string("new")));
    parameters.Set("Menu", std::any(2));  // exact comparison: not reserved
    for (int i = 0; i < 70; ++i) parameters.Set("k" + std::to_string(i), std::any(i));
    StringHarmonization::RenameForbiddenKeysFor("event", parameters,
                                                EventParametersKeys::EVENT_RESERVED_KEYS);
    // Four named keys and 70 numbered ones went in, 74 in all; id and custom_id merge into one,
    // which leaves 73.
    EXPECT_EQ(parameters.size(), 3u + 70u);
    EXPECT_EQ(std::any_cast<int>(*parameters.Find("custom_menu")), 1);
    EXPECT_EQ(std::any_cast<std::string>(*parameters.Find("custom_id")), "new");
    EXPECT_FALSE(parameters.Has("id"));
    EXPECT_TRUE(parameters.Has("Menu"));
    EXPECT_EQ(std::any_cast<int>(*parameters.Find("k69")), 69);
}

TEST(AnalyticsObjectTest, CloneClearAndShortText) {
    AnalyticsParameters parameters;
    // Set before "a" on purpose: the short text lists parameters in the order they were set, not
    // sorted by key.
    parameters.Set("b", std::any(2));
    parameters.Set("a", std::any(std::string("x")));
    auto record = AnalyticsObject::GetOneAsEvent("named", 1.5f, std::move(parameters), {"P"});
    record->DateTimeString = "2024-03-05T14:07:09.1234";
    EXPECT_EQ(record->ToShortString(),
              "AnalyticsObject used as event with eventName \"named\", value \"1.5\", date "
              "\"2024-03-05T14:07:09.1234\" and parameters [{b:2}, {a:x}].");
    auto copy = record->Clone();
    EXPECT_EQ(copy->Type, AnalyticsItemType::EVENT);
    EXPECT_EQ(copy->Providers, std::vector<std::string>{"P"});
    EXPECT_EQ(copy->ToShortString(), record->ToShortString());
    record->Clear();
    EXPECT_EQ(record->Type, AnalyticsItemType::UNDEFINED);
    EXPECT_TRUE(record->Parameters.empty());
    EXPECT_TRUE(record->DateTimeString.empty());
    EXPECT_EQ(copy->Parameters.size(), 2u) << "the copy owns its parameters";
    // Ownership goes back to the pool with the move, so neither record nor copy may be used after
    // these two calls.
    AnalyticsObject::POOL().ReturnOne(std::move(record));
    AnalyticsObject::POOL().ReturnOne(std::move(copy));
    // 2024-03-05 14:07:09 UTC and 0.1234567 s, in ticks of 100 ns since 0001-01-01: four
    // fraction digits, no zone.
    const std::int64_t ticks = 621'355'968'000'000'000LL + 1'709'647'629LL * 10'000'000LL + 1'234'567;
    EXPECT_EQ(AnalyticsObject::FormatDate(ticks), "2024-03-05T14:07:09.1234");
}

// A provider for the contract: counts its steps, can fail its set-up, takes only events.
struct ProbeConfig : AnalyticsConfigTemplate {};
struct Probe : Zarvex::Analytics::AnalyticsProviderOf<ProbeConfig>,
               Zarvex::Analytics::IAnalyticsEventEmitter {
    static inline bool failSetup = false;
    static inline std::string nextName = "Probe";
    std::string name = nextName;
    int setups = 0, postInits = 0, resets = 0;
    std::vector<std::string> sent;
    bool IsReady() const override { return true; }
    std::string Name() const override { return name; }
    bool CanRunOnPlatform() const override { return true; }
    void Reset() override {
        ++resets;
        LockQueue();
    }
    void BridgeProcessor(AnalyticsObject::Item record) override {
        // The key is copied before the record is moved away. The processor owns the record it is
        // given and passes it back to the pool when done.
        sent.push_back(record->Key);
        AnalyticsObject::POOL().ReturnOne(std::move(record));
    }
    void Setup() override {
        ++setups;
        // A failure is played by leaving out the base Setup: Init then logs "Setup has failed!"
        // and does not call PostInit, so the queue stays locked.
        if (!failSetup) AnalyticsProviderOf::Setup();
    }
    void PostInit() override {
        ++postInits;
        OpenQueue();
    }
};
// Unlike Probe it implements no emitter interface, so the hub has no kind of record to hand it,
// even though it is ready and may run on the platform.
struct Silent : Zarvex::Analytics::AnalyticsProviderOf<ProbeConfig> {
    int received = 0;
    bool IsReady() const override { return true; }
    std::string Name() const override { return "Silent"; }
    bool CanRunOnPlatform() const override { return true; }
    void Reset() override {}
    void BridgeProcessor(AnalyticsObject::Item record) override {
        AnalyticsObject::POOL().ReturnOne(std::move(record));
    }
    void PostInit() override { OpenQueue(); }
};

using Providers = AnalyticsFixture;

// The null config stops Init before Setup, so setups goes from 0 to 1 with the failed attempt and
// to 2 with the first good one. The next call finds the provider set up and only runs PostInit
// again, which brings postInits to 2.
TEST_F(Providers, InitRunsSetupOnceAndNeedsAConfig) {
    Probe probe;
    probe.Init(nullptr);
    EXPECT_EQ(CountLines("Failed to initialize provider 'Probe'. AnalyticsConfigTemplate instance is null!"),
              1);
    EXPECT_TRUE(probe.IsQueueLocked());
    // What a provider can send follows from its emitter interfaces, not from its configuration:
    // these answers hold although Init was just refused.
    EXPECT_TRUE(probe.CanSendEvent());
    EXPECT_FALSE(probe.CanSendProperty());
    EXPECT_FALSE(probe.CanSendTransaction());

    Probe::failSetup = true;
    probe.Init(std::make_shared<ProbeConfig>());
    Probe::failSetup = false;
    EXPECT_EQ(CountLines("Failed to initialize provider 'Probe'. Setup has failed!"), 1);
    EXPECT_EQ(probe.postInits, 0);
    EXPECT_TRUE(probe.IsQueueLocked());

    probe.Init(std::make_shared<ProbeConfig>());
    probe.Init(std::make_shared<ProbeConfig>());
    EXPECT_EQ(probe.setups, 2) << "the failed one and the first good one";
    EXPECT_EQ(probe.postInits, 2);
    EXPECT_TRUE(probe.HasConfig());
    EXPECT_FALSE(probe.IsQueueLocked());
    // A running set-up is cancelled and the provider reset before the next one.
    auto token = probe.GetInitCancellationToken();
    probe.Init(std::make_shared<ProbeConfig>());
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(probe.resets, 1);
}

// Discovery from the configuration: creation order, the three refusals, configs matched by name
// ignoring case, and a provider without markers that receives nothing.
TEST_F(Providers, DiscoveryRefusesBadProvidersAndMatchesConfigsIgnoringCase) {
    AnalyticsProviderRegistry::Register(
        {"ProbeConfig",
         [] { return std::make_shared<ProbeConfig>(); },
         {{"NullProvider", [] { return std::unique_ptr<AnalyticsProvider>(); }},
          {"NamelessProbe",
           [] {
               // A probe copies nextName while it is being built, so the empty name is needed only
               // around make_unique. "Probe" must be back before the next factory runs.
               Probe::nextName = "";
               auto made = std::make_unique<Probe>();
               Probe::nextName = "Probe";
               return std::unique_ptr<AnalyticsProvider>(std::move(made));
           }},
          {"Probe", [] { return std::unique_ptr<AnalyticsProvider>(std::make_unique<Probe>()); }},
          {"SecondProbe", [] { return std::unique_ptr<AnalyticsProvider>(std::make_unique<Probe>()); }},
          {"Silent", [] { return std::unique_ptr<AnalyticsProvider>(std::make_unique<Silent>()); }}}});
    // The unknown type in the middle is logged and passed over: the Recording entry after it still
    // takes effect.
    WriteOverlay("Analytics/AnalyticsConfig.json",
                 R"({"configurations":[{"type":"ProbeConfig","name":"PROBE"},{"type":"NoSuchConfig"},
                                        {"type":"RecordingProviderConfig","name":"recording"}]})");
    ASSERT_TRUE(Launch());
    EXPECT_EQ(CountLines("Found a null provider, its instantiation has failed! Provider will be ignored."),
              1);
    EXPECT_EQ(
        CountLines(
            "Found a provider with no name! Provider will be ignored. Provider class name: NamelessProbe"),
        1);
    EXPECT_EQ(
        CountLines("Found a provider with a duplicated name! This second provider will be ignored. Provider "
                   "class name: SecondProbe, already registered for Probe"),
        1);
    EXPECT_EQ(CountLines("Unknown provider config type 'NoSuchConfig'"), 1);
    // The order follows the configuration and, within ProbeConfig, the factory list. SecondProbe
    // is missing because its object also calls itself "Probe".
    EXPECT_EQ(AnalyticsCenter::AllProviderNames(),
              (std::vector<std::string>{"Probe", "Silent", "Recording"}));
    ASSERT_TRUE(Deliver());
    auto* probe = dynamic_cast<Probe*>(AnalyticsCenter::GetProvider("Probe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->postInits, 1) << "PROBE configures Probe";
    EXPECT_EQ(Recorder()->postInits, 1) << "recording configures Recording";
    auto* silent = dynamic_cast<Silent*>(AnalyticsCenter::GetProvider("Silent"));
    ASSERT_NE(silent, nullptr);
    // No config of its name: it stays locked, and having no marker interface it is given nothing.
    EXPECT_EQ(CountLines("Failed to initialize provider 'Silent'. AnalyticsConfigTemplate instance is null!"),
              1);
    EXPECT_TRUE(silent->IsQueueLocked());
    EXPECT_EQ(silent->QueuedCount() + static_cast<std::size_t>(silent->received), 0u);
    EXPECT_EQ(probe->sent, std::vector<std::string>{"session_start"});
    // The registration is static and would offer these factories to later launches in the same
    // process.
    AnalyticsProviderRegistry::Unregister("ProbeConfig");
}

TEST_F(Providers, WithoutAConfigurationRecordsGoNowhere) {
    std::filesystem::remove(OverlayFolder() / "Analytics/AnalyticsConfig.json");
    WriteOverlay("Analytics/Other.json", "{}");
    // The overlay copy is gone, and the content root must not supply a configuration in its place.
    Engine::Resources::SetContentRoot(folder.Path() / "no content");
    ASSERT_TRUE(Launch());
    // Put back only after Launch, which has to look for the configuration while the root still
    // points elsewhere.
    Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    EXPECT_EQ(CountLines("Failed to instantiate providers because no provider configs could be found."), 1);
    AnalyticsCenter::SendEventInternal("to nobody", 1, nullptr);
    // The hub must open and empty its queue even with no provider, or records would pile up. The
    // wait gives up after 600 frames.
    EXPECT_TRUE(Engine::EngineLoop::RunFramesUntil(
        [] { return AnalyticsCenter::IsQueueOpen() && AnalyticsCenter::QueuedCount() == 0; }, 600));
    EXPECT_TRUE(AnalyticsCenter::AllProviderNames().empty());
    EXPECT_EQ(CountLines("non-existing provider"), 0);
}

}  // namespace
