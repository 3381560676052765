/*
 * Makes, copies and wipes the pooled records that carry events, user properties and transactions.
 * Each GetOneAs function takes a record from the pool, sets its kind and moves the caller's data
 * in; events and transactions are also stamped with the date and play times. The stamp is taken at
 * creation, so time spent waiting in a provider's queue does not shift it. Clone hands out a
 * further pooled record with the same stamp, and Clear returns all these fields to their empty
 * state.
 */
#include "analytics/record/AnalyticsObject.h"

#include <cstdio>

#include "analytics/SessionUtilities.h"
#include "engine/core/Time.h"
#include "foundation/dates/DateUtilities.h"
#include "foundation/extensions/ObjectExtension.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/time/GameTimer.h"

namespace Zarvex::Analytics {
namespace {

std::string FloatText(float value) {
    return Extensions::ObjectExtension::ToStringInvariantCulture(std::any(value)).value_or("0");
}

std::string ValueText(const std::any& value) {
    return Extensions::ObjectExtension::ToStringInvariantCulture(value).value_or("");
}

}  // namespace

Pooling::GenericPool<AnalyticsObject>& AnalyticsObject::POOL() {
    static Pooling::GenericPool<AnalyticsObject> pool(
        [](Item item) {
            // Wiping matters because the factories below set just the fields their kind needs; a
            // leftover property value or date would otherwise travel with the next record.
            item->Clear();
            return item;
        },
        16);
    return pool;
}

// The parameters are moved out of the caller's object, so a caller that still needs them must pass
// a copy.
AnalyticsObject::Item AnalyticsObject::GetOneAsEvent(std::string_view eventName, float value,
                                                     AnalyticsParameters&& parameters,
                                                     ProviderNames providers) {
    Item record = POOL().GetOne();
    record->Type = AnalyticsItemType::EVENT;
    record->Key.assign(eventName);
    record->EventValue = value;
    record->AppendEventProperties();
    record->Parameters = std::move(parameters);
    record->Providers = std::move(providers);
    return record;
}

// No stamp is taken here: a user property keeps the empty date and zero timestamp that Clear left.
AnalyticsObject::Item AnalyticsObject::GetOneAsUserProperty(std::string_view propertyName, std::any value,
                                                            ProviderNames providers) {
    Item record = POOL().GetOne();
    record->Type = AnalyticsItemType::USER_PROPERTY;
    record->Key.assign(propertyName);
    record->PropertyValue = std::move(value);
    record->Providers = std::move(providers);
    return record;
}

AnalyticsObject::Item AnalyticsObject::GetOneAsTransaction(AnalyticsParameters&& parameters,
                                                           ProviderNames providers) {
    Item record = POOL().GetOne();
    record->Type = AnalyticsItemType::TRANSACTION;
    // Transactions share one fixed key and leave EventValue at 0; their content is in the
    // parameters.
    record->Key = TRANSACTION_KEY;
    record->AppendEventProperties();
    record->Parameters = std::move(parameters);
    record->Providers = std::move(providers);
    return record;
}

// The stamps are copied, not taken anew, so every copy reports the moment of the original. The
// parameters and the property value are copied too, which leaves the two records independent.
AnalyticsObject::Item AnalyticsObject::Clone() const {
    Item copy = POOL().GetOne();
    copy->Type = Type;
    copy->Providers = Providers;
    copy->Key = Key;
    copy->DateTimeString = DateTimeString;
    copy->ClientTimestamp = ClientTimestamp;
    copy->SessionPlayTime = SessionPlayTime;
    copy->TotalPlayTime = TotalPlayTime;
    copy->TimerDebugInfo = TimerDebugInfo;
    copy->EventValue = EventValue;
    copy->PropertyValue = PropertyValue;
    copy->Parameters = Parameters;
    return copy;
}

// A field added to the record needs a line here and one in Clone; otherwise it leaks into the next
// use or is lost in the copies.
void AnalyticsObject::Clear() {
    Type = AnalyticsItemType::UNDEFINED;
    Providers.clear();
    Parameters.clear();
    Key.clear();
    PropertyValue.reset();
    EventValue = 0;
    DateTimeString.clear();
    ClientTimestamp = 0;
    SessionPlayTime.clear();
    TotalPlayTime.clear();
    TimerDebugInfo.clear();
}

std::string AnalyticsObject::ToShortString() const {
    std::string entries;
    for (const auto& [key, value] : Parameters) {
        // The separator goes before each entry but the first. A value with no text form still
        // shows its key, so the list may read {a:1}, {b:}.
        if (!entries.empty()) entries += ", ";
        entries += "{" + key + ":" + ValueText(value) + "}";
    }
    return "AnalyticsObject used as event with eventName \"" + Key + "\", value \"" + FloatText(EventValue) +
           "\", date \"" + DateTimeString + "\" and parameters [" + entries + "].";
}

std::string AnalyticsObject::FormatDate(std::int64_t ticks) {
    Dates::DateTime date(ticks, Dates::DateTimeKind::Utc);
    char text[40];
    // The fraction has four digits, not the usual three: with ticks of 100 nanoseconds, a
    // remainder of 1234567 divided by 1000 is 1234, printed as ".1234". The text carries no zone
    // mark although the date is UTC. It takes 24 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%04d", date.Year(), date.Month(),
                  date.Day(), date.Hour(), date.Minute(), date.Second(),
                  static_cast<int>((ticks % Dates::TimeSpan::TicksPerSecond) / 1000));
    return text;
}

void AnalyticsObject::AppendEventProperties() {
    DateTimeString = FormatDate(Dates::DateUtilities::GetTodayUtc().Ticks());
    ClientTimestamp = Dates::DateUtilities::GetTimestampMillisecondsUtc();
    // Read before the lookups because both forms of the timer text end with it.
    const std::string realTime = FloatText(static_cast<float>(Engine::Time::realtimeSinceStartup()));
    // The two services are tracked separately, so one can be missing while the other still
    // supplies its values; with no registry at all, both fallbacks apply.
    bool haveSession = false;
    bool haveTimer = false;
    if (auto* registry = Services::ServicesManager::Instance()) {
        if (auto* session = registry->GetService<SessionUtilities>()) {
            SessionPlayTime = std::to_string(session->GetSessionPlayTime());
            TotalPlayTime = std::to_string(session->GetTotalPlayTime());
            haveSession = true;
        }
        if (auto* timer = registry->GetService<Time::GameTimer>()) {
            // Four parts in fixed order: time since reset, time off focus since reset, real time
            // since reset, and real time since start-up.
            TimerDebugInfo = FloatText(timer->GetTimeSinceReset()) + " - " +
                             FloatText(Time::GameTimer::timeOffFocusSinceReset()) + " - " +
                             FloatText(timer->GetRealtimeSinceReset()) + " - " + realTime;
            haveTimer = true;
        }
    }
    if (!haveSession) {
        SessionPlayTime = "0";
        // The total comes from the cached figure, so it is not reported as zero merely because the
        // session service is absent.
        TotalPlayTime = std::to_string(SessionUtilities::GetCachedTotalPlayTime());
    }
    // Keeps the four-part shape, so 12.5 seconds after start-up the text is "0 - 0 - 0 - 12.5".
    if (!haveTimer) TimerDebugInfo = "0 - 0 - 0 - " + realTime;
}

}  // namespace Zarvex::Analytics
