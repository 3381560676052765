/*
 * Puts an in-memory destination behind the analytics hub so that a test can read back what reached
 * it. Delivered records gather in one list, which the query methods filter without changing. The
 * pointers they return are borrowed from that list, so they must not be used after ClearRecorded()
 * or once the provider is gone.
 */
#include "tests/fakes/RecordingAnalyticsProvider.h"

#include "analytics/AnalyticsCenter.h"
#include "analytics/providers/AnalyticsProviderRegistry.h"

using Zarvex::Analytics::AnalyticsItemType;

void RecordingAnalyticsProvider::Install() {
    Zarvex::Analytics::AnalyticsProviderRegistry::Register<RecordingProviderConfig,
                                                           RecordingAnalyticsProvider>(
        CONFIG_TYPE, {"RecordingAnalyticsProvider"});
}

std::string RecordingAnalyticsProvider::ConfigJson() {
    return std::string(R"({"configurations":[{"type":")") + CONFIG_TYPE + R"(","name":")" + NAME + R"("}]})";
}

RecordingAnalyticsProvider* RecordingAnalyticsProvider::Current() {
    // The cast gives null both when nothing is found under NAME and when the provider found there
    // is of another class.
    return dynamic_cast<RecordingAnalyticsProvider*>(Zarvex::Analytics::AnalyticsCenter::GetProvider(NAME));
}

std::vector<const RecordingAnalyticsProvider::Record*> RecordingAnalyticsProvider::Events() const {
    std::vector<const Record*> events;
    for (const auto& record : _delivered)
        if (record->Type == AnalyticsItemType::EVENT) events.push_back(record.get());
    return events;
}

std::vector<const RecordingAnalyticsProvider::Record*> RecordingAnalyticsProvider::Properties() const {
    std::vector<const Record*> properties;
    for (const auto& record : _delivered)
        if (record->Type == AnalyticsItemType::USER_PROPERTY) properties.push_back(record.get());
    return properties;
}

std::vector<std::string> RecordingAnalyticsProvider::EventNames() const {
    std::vector<std::string> names;
    for (const Record* event : Events()) names.push_back(event->Key);
    return names;
}

const RecordingAnalyticsProvider::Record* RecordingAnalyticsProvider::LastEvent(
    const std::string& name) const {
    const Record* found = nullptr;
    // The scan runs to the end on purpose, so a later match replaces an earlier one: for a, b, a
    // the third record is returned.
    for (const Record* event : Events())
        if (event->Key == name) found = event;
    return found;
}

void RecordingAnalyticsProvider::ClearRecorded() {
    // Records are handed back to the shared pool by move, which leaves spent entries in the list;
    // the clear that follows drops them.
    for (auto& record : _delivered) Record::POOL().ReturnOne(std::move(record));
    _delivered.clear();
}
