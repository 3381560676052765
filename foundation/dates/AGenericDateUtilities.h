/*
 * Gives static access to one clock object and to the date the game was installed. Time queries,
 * date-to-timestamp conversions and the cheat offset go through Instance(), which makes the clock
 * on first use and passes its time updates on to the facade's own event. Text formatting for
 * durations is handed straight to TimeServiceHelper. The install date takes a separate path:
 * RetrieveInstallDate reads or creates it in the data store, then publishes it both as a plain
 * value and through a task. Reset undoes all of this, so a later call starts with a new clock.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "foundation/dates/DateDataCacheConverter.h"
#include "foundation/dates/DateDataStoreLocator.h"
#include "foundation/dates/DateTime.h"
#include "foundation/dates/ITimeController.h"
#include "foundation/dates/TimeServiceHelper.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManagerEvents.h"

namespace Zarvex::Dates {

// The static date facade over one clock type. Each instantiation owns its clock (made on first
// use, never disposed before the process ends) and its own install-date state. Main thread.
template <class TClock>
class AGenericDateUtilities {
public:
    using Clock = TClock;
    // The same key the converter writes, so a date it moves out of the legacy record is the one
    // RetrieveInstallDate reads back.
    static constexpr const char* INSTALL_DATE = DateDataCacheConverter::INSTALL_DATE;

    static std::int64_t GetTimestampMillisecondsUtc() { return Instance().TimestampMillisecondsUtc(); }
    static std::int64_t GetTimestampMilliseconds() { return Instance().TimestampMilliseconds(); }
    static std::int64_t GetTimestampSecondsUtc() { return Instance().TimestampSecondsUtc(); }
    static std::int64_t GetTimestampSeconds() { return Instance().TimestampSeconds(); }

    // From the matching epoch, rounded down (so 0.5 s before the epoch is -1 s).
    static std::int64_t GetTimestampMillisecondsForDateUtc(DateTime date) {
        // The date is brought to UTC first because EpochUtc() is a UTC instant; subtracting a
        // local date directly would be wrong by the zone offset.
        return FloorUnits(date.ToUniversalTime() - Instance().EpochUtc(), TimeSpan::TicksPerMillisecond);
    }
    static std::int64_t GetTimestampMillisecondsForDate(DateTime date) {
        // No zone conversion here: the date is subtracted as it stands, so it must be on the same
        // local scale as Epoch().
        return FloorUnits(date - Instance().Epoch(), TimeSpan::TicksPerMillisecond);
    }
    static std::int64_t GetTimestampSecondsForDateUtc(DateTime date) {
        return FloorUnits(date.ToUniversalTime() - Instance().EpochUtc(), TimeSpan::TicksPerSecond);
    }
    static std::int64_t GetTimestampSecondsForDate(DateTime date) {
        return FloorUnits(date - Instance().Epoch(), TimeSpan::TicksPerSecond);
    }

    static void SetCheatTimeOffset(TimeSpan offset) { Instance().SetCheatTimeOffset(offset); }
    // Full date and time, not cut to the day.
    static DateTime GetToday() { return Instance().Now(); }
    static DateTime GetTodayUtc() { return Instance().UtcNow(); }
    static std::string GetTodayStringFormat() { return GetToday().FormatYearMonthDay('_'); }
    static std::string GetTodayUtcStringFormat() { return GetTodayUtc().FormatYearMonthDay('_'); }
    static std::int64_t GetDaysFromEpoch() { return Instance().DaysFromEpoch(); }
    static std::int64_t GetDaysFromEpochUtc() { return Instance().DaysFromEpochUtc(); }

    static std::string FormatDateEurope(std::int32_t timestampSeconds) {
        return Instance().FormatDateEurope(timestampSeconds);
    }
    static std::string FormatDateEuropeUtc(std::int32_t timestampSeconds) {
        return Instance().FormatDateEuropeUtc(timestampSeconds);
    }
    // Unlike the overloads taking a timestamp, this one does not go through Instance(), so it does
    // not make the clock.
    static std::string FormatDateEurope(DateTime date) { return TimeServiceHelper::FormatDateEurope(date); }

    static std::string FormatTimeShort(int seconds, std::string_view separationToken) {
        return TimeServiceHelper::FormatTimeShort(seconds, separationToken);
    }
    // Size the buffer with GetFormatTimeShortCharArrayLength for the same token first, as
    // CountdownTextExtensions does, and check the result before showing the buffer.
    static bool FormatTimeShortNonAlloc(int seconds, std::span<char16_t> buffer,
                                        std::u16string_view separationToken, bool zeroLeftPadding) {
        return TimeServiceHelper::FormatTimeShortNonAlloc(seconds, buffer, separationToken, zeroLeftPadding);
    }
    static int GetFormatTimeShortCharArrayLength(std::u16string_view separationToken) {
        return TimeServiceHelper::GetFormatTimeShortCharArrayLength(separationToken);
    }
    static std::string FormatTime(int seconds, std::string_view d, std::string_view h, std::string_view m,
                                  std::string_view s) {
        return TimeServiceHelper::FormatTime(seconds, d, h, m, s);
    }
    static bool FormatTimeNonAlloc(int seconds, std::span<char16_t> buffer, std::u16string_view d,
                                   std::u16string_view h, std::u16string_view m, std::u16string_view s,
                                   bool zeroLeftPadding) {
        return TimeServiceHelper::FormatTimeNonAlloc(seconds, buffer, d, h, m, s, zeroLeftPadding);
    }
    static int GetFormatTimeCharArrayLength(std::u16string_view d, std::u16string_view h,
                                            std::u16string_view m, std::u16string_view s) {
        return TimeServiceHelper::GetFormatTimeCharArrayLength(d, h, m, s);
    }

    // max(0, TimestampSeconds - last), within 32 bits.
    static std::int32_t GetSecondsSince(std::int32_t lastTimestampSeconds) {
        // Subtracted in 64 bits, so the difference cannot overflow before it is clamped. With now
        // at 1000, a last timestamp of 1060 gives -60 and so 0.
        std::int64_t since = GetTimestampSeconds() - lastTimestampSeconds;
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(since, 0, std::numeric_limits<std::int32_t>::max()));
    }

    // True and the install date when known; false and the zero date-time otherwise.
    static bool TryGetInstallDateTimeUtc(DateTime& installDate) {
        // The caller's variable is overwritten even when the result is false. This only looks at
        // the state; it does not start a retrieval.
        installDate = _installDate;
        return _installDate.Ticks() != 0;
    }
    // The install date (UTC): at once when known, else once the start-up has set it.
    static Engine::Task<DateTime> GetInstallDateTimeUtc() { return InstallDateSource().GetTask(); }

    // Handlers are kept in the facade's event, not in the clock. Subscribing therefore does not
    // make the clock, and updates are passed on only once some other call has gone through
    // Instance().
    static int AddOnTimeUpdated(ITimeController::TimeUpdatedEvent::Handler handler) {
        return OnTimeUpdated().Add(std::move(handler));
    }
    static void RemoveOnTimeUpdated(int id) { OnTimeUpdated().Remove(id); }

    // Drops the clock (disposed), every subscription and the install-date state, as at the
    // process's start (a new run in the same process, tests). Pending install-date waits are
    // cancelled.
    static void Reset() {
        // The subscription is taken off while the clock still exists, and the clock is disposed
        // before it is freed.
        if (_instance) {
            _instance->RemoveOnTimeUpdated(_clockSubscription);
            _instance->Dispose();
            _instance.reset();
        }
        // 0 stands for no listener; the quit listener sets it back to 0 when it has already
        // removed itself.
        if (_quitListener) Engine::Application::RemoveListener(_quitListener);
        _quitListener = 0;
        Services::ServicesManagerEvents::RemoveOnServicesInitialized(InstallDateHookKey());
        OnTimeUpdated().Clear();
        // Only the borrowed pointer is dropped. DateDataCacheConverter keeps a store pointer of
        // its own, which its own Reset clears.
        _dataCache = nullptr;
        _installDate = DateTime();
        InstallDateSource() = Engine::TaskCompletionSource<DateTime>();
    }

protected:
    // Makes the clock on the first call and wires it up once. The lambdas capture nothing and
    // reach the static members instead, so they hold no pointer to a particular clock.
    static TClock& Instance() {
        if (_instance) return *_instance;
        _instance = std::make_unique<TClock>();
        _clockSubscription =
            _instance->AddOnTimeUpdated([](ITimeController& clock) { OnTimeUpdated().Raise(clock); });
        // On quitting, the clock stops feeding the facade's event but is not destroyed, so later
        // time queries still find it.
        _quitListener = Engine::Application::AddQuittingListener([] {
            if (_instance) _instance->RemoveOnTimeUpdated(_clockSubscription);
            Engine::Application::RemoveListener(_quitListener);
            _quitListener = 0;
        });
        return *_instance;
    }

    // The clock type's name is part of the key, so that two instantiations register separate hooks
    // and one removing its hook leaves the other's in place.
    static std::string InstallDateHookKey() {
        return std::string("RetrieveInstallDate:") + typeid(TClock).name();
    }

    // Once the registry has started every service: the legacy conversion, then the stored
    // install date, or a new one (now, UTC) stored when there is none or it is unreadable.
    static void RetrieveInstallDate() {
        if (!_dataCache) _dataCache = DateDataStoreLocator::Find();
        // Returning here leaves the hook registered, because it is removed only after a store has
        // been found.
        if (!_dataCache) return;
        DateDataCacheConverter::RetrieveValuesFromZarlytics();
        Services::ServicesManagerEvents::RemoveOnServicesInitialized(InstallDateHookKey());

        // This must come after the conversion above, which may have just written this key. A
        // missing key reads as 0, which means no date yet.
        std::optional<std::int64_t> stored = _dataCache->GetLong(INSTALL_DATE, 0);
        // A file time counts ticks from its own later epoch, so this is the largest value that
        // still fits under DateTime::MaxTicks once that epoch is added back.
        constexpr std::int64_t latestFileTime = DateTime::MaxTicks - DateTime::FileTimeEpochTicks;
        if (!stored || *stored < 0 || *stored > latestFileTime) {
            Logging::ZarLog::Error(LogEmitterId,
                                   std::string("The stored ") + INSTALL_DATE +
                                       " is not a valid file time; a new install date is stored.");
            // Treated as absent from here on, so the code below replaces the bad value with the
            // current time.
            stored = 0;
        }
        _installDate = *stored != 0 ? DateTime::FromFileTimeUtc(*stored) : DateTime();
        if (_installDate.Ticks() == 0) {
            _installDate = Instance().UtcNow();
            // _installDate is set before the task completes, so code resumed by the task also gets
            // true from TryGetInstallDateTimeUtc.
            InstallDateSource().TrySetResult(_installDate);
            _dataCache->SetLong(INSTALL_DATE, _installDate.ToFileTimeUtc());
        } else {
            InstallDateSource().TrySetResult(_installDate);
        }
    }

private:
    static constexpr const char* LogEmitterId = "DateUtilities";

    // Integer division cuts towards zero, so a negative remainder needs one more step down. For
    // -5,000,000 ticks (half a second) in seconds, the quotient is 0 and the remainder negative,
    // giving -1; exactly -10,000,000 ticks has no remainder and stays at -1.
    static std::int64_t FloorUnits(TimeSpan span, std::int64_t ticksPerUnit) {
        std::int64_t q = span.Ticks() / ticksPerUnit;
        return (span.Ticks() % ticksPerUnit < 0) ? q - 1 : q;
    }
    // Never destroyed, like the clock's other events: the clock unsubscribes during exit.
    static ITimeController::TimeUpdatedEvent& OnTimeUpdated() {
        static auto* event = new ITimeController::TimeUpdatedEvent();
        return *event;
    }
    // Made on first use, so a caller may ask for the task before or after the start-up sets the
    // date.
    static Engine::TaskCompletionSource<DateTime>& InstallDateSource() {
        static Engine::TaskCompletionSource<DateTime> source;
        return source;
    }

    static inline std::unique_ptr<TClock> _instance;
    static inline int _clockSubscription = 0;
    static inline int _quitListener = 0;
    // Borrowed from DateDataStoreLocator and never deleted here; null until a retrieval finds a
    // store.
    static inline IDateDataStore* _dataCache = nullptr;
    // Zero ticks mean that the date is not known yet.
    static inline DateTime _installDate;
};

}  // namespace Zarvex::Dates
