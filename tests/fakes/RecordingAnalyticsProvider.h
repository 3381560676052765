#pragma once
#include <string>
#include <vector>

#include "analytics/providers/AnalyticsConfigTemplate.h"
#include "analytics/providers/AnalyticsProvider.h"
#include "analytics/providers/IAnalyticsEventEmitter.h"
#include "analytics/providers/IAnalyticsPropertyEmitter.h"
#include "analytics/providers/IAnalyticsTransactionEmitter.h"

// An analytics destination for tests: it takes every kind of record and keeps each one it is
// handed, in delivery order. Install() adds it to the provider table; a test run then lists it
// in the analytics configuration (ConfigJson()) to have the hub create it.
class RecordingProviderConfig : public Zarvex::Analytics::AnalyticsConfigTemplate {};

class RecordingAnalyticsProvider : public Zarvex::Analytics::AnalyticsProviderOf<RecordingProviderConfig>,
                                   public Zarvex::Analytics::IAnalyticsEventEmitter,
                                   public Zarvex::Analytics::IAnalyticsPropertyEmitter,
                                   public Zarvex::Analytics::IAnalyticsTransactionEmitter {
public:
    using Record = Zarvex::Analytics::AnalyticsObject;
    static constexpr const char* NAME = "Recording";
    static constexpr const char* CONFIG_TYPE = "RecordingProviderConfig";

    static void Install();
    // {"configurations":[{"type":"RecordingProviderConfig","name":"Recording"}]}
    static std::string ConfigJson();
    // The provider of the hub's current run, null when the hub has none.
    static RecordingAnalyticsProvider* Current();

    bool IsReady() const override { return true; }
    std::string Name() const override { return NAME; }
    bool CanRunOnPlatform() const override { return true; }
    void Reset() override { LockQueue(); }

    // Every record delivered so far, in order.
    const std::vector<Record::Item>& Delivered() const { return _delivered; }
    std::vector<const Record*> Events() const;
    std::vector<const Record*> Properties() const;
    std::vector<std::string> EventNames() const;
    // The last delivered event of that name, null when none.
    const Record* LastEvent(const std::string& name) const;
    void ClearRecorded();

    int postInits = 0;
    int setups = 0;

protected:
    void BridgeProcessor(Record::Item record) override { _delivered.push_back(std::move(record)); }
    void Setup() override {
        ++setups;
        AnalyticsProviderOf::Setup();
    }
    void PostInit() override {
        ++postInits;
        OpenQueue();
    }

private:
    std::vector<Record::Item> _delivered;
};
