/*
 * Captures log lines, stores them and drives the console's list, filters, counters and detail
 * view. A listener turns each line into an entry in the shared queue; FillRoutine drains it,
 * MoveAll numbers the entries and sorts them by type, and UpdateViewport works out what is shown.
 * Position ties the data together: an entry's index is its place in _logs and also its container's
 * place in _logContainerList. Containers must therefore be made in _logs order and erased all
 * together. A clicked row finds its container through that same number.
 */
#include "ingame_editor/console/LogSystem.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <unordered_set>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/appid/ApplicationIdService.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/console/ConsoleColors.h"
#include "ingame_editor/console/LogTemplate.h"
#include "ingame_editor/console/NotificationView.h"
#include "ingame_editor/console/RecyclableScroller.h"
#include "platform/Clipboard.h"

namespace Zarvex::IngameEditor::Console {
namespace {

// Subscribing and unsubscribing both go by this key, so the two sides must use the same text.
constexpr const char* ServicesKey = "Zarvex.IngameEditor.Console.LogSystem";

// The text without its last character (a whole UTF-8 sequence).
std::string DropLastCharacter(const std::string& text) {
    // Without this test, size() - 1 would wrap around on an empty text.
    if (text.empty()) return text;
    // Steps back over continuation bytes to the lead byte. "aé" has 3 bytes: end goes from 2 to 1,
    // and "a" remains.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Works byte by byte, so in the default C locale only A to Z change. The lambda takes unsigned
// char because std::tolower is undefined for negative values.
std::string Lower(const std::string& text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// gmtime_r writes into the caller's struct, where gmtime would share one static buffer between the
// capturing threads.
std::tm UtcParts(std::chrono::system_clock::time_point utc) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts;
}

// A reference without an object is skipped, so a canvas may leave parts unwired.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

void LogSystem::RegisterType(Engine::TypeRegistry& registry) {
    // A repeated call returns here, so the three types are registered once.
    if (registry.Of<LogSystem>()) return;
    // The parts the canvas template wires; sprites stay code defaults (not settable as content).
    using R = TemplateRefs;
    registry.Class<R>("Zarvex.IngameEditor.Console.LogSystem+TemplateRefs")
        .Field("filterText", &R::filterText)
        .Field("resetFilterText", &R::resetFilterText)
        .Field("playPauseImage", &R::playPauseImage)
        .Field("versionBuildInfo", &R::versionBuildInfo)
        .Field("detailedLogType", &R::detailedLogType)
        .Field("infoLogs", &R::infoLogs)
        .Field("infoLogsSprite", &R::infoLogsSprite)
        .Field("infoLogsCount", &R::infoLogsCount)
        .Field("warningLogs", &R::warningLogs)
        .Field("warningLogsSprite", &R::warningLogsSprite)
        .Field("warningLogsCount", &R::warningLogsCount)
        .Field("errorLogs", &R::errorLogs)
        .Field("errorLogsSprite", &R::errorLogsSprite)
        .Field("errorLogsCount", &R::errorLogsCount)
        .Field("validationPopupRequest", &R::validationPopupRequest)
        .Field("validationPopup", &R::validationPopup)
        .Field("customShare", &R::customShare)
        .Field("textPopupStatus", &R::textPopupStatus)
        .Field("textPopup", &R::textPopup)
        .Field("statusImage", &R::statusImage)
        .Field("clearLogsRequest", &R::clearLogsRequest)
        .Field("shareButton", &R::shareButton)
        .Field("yesButton", &R::yesButton)
        .Field("noButton", &R::noButton)
        .Field("copyTextPopup", &R::copyTextPopup)
        .Field("notificationView", &R::notificationView);
    using C = ConsoleRefs;
    registry.Class<C>("Zarvex.IngameEditor.Console.LogSystem+ConsoleRefs")
        .Field("logDetail", &C::logDetail)
        .Field("logDetailContent", &C::logDetailContent)
        .Field("scrollbar", &C::scrollbar)
        .Field("recyclableScroller", &C::recyclableScroller);
    // Content binds to these strings, so renaming a C++ member must leave them alone.
    // "ShareLogsWithFile" already differs from its method, ShareLogsWithFileFromButton.
    registry.Class<LogSystem>("Zarvex.IngameEditor.Console.LogSystem")
        .AddableComponent()
        .Field("templateRefs", &LogSystem::templateRefs)
        .Field("consoleRefs", &LogSystem::consoleRefs)
        .Field("showTime", &LogSystem::showTime)
        .Field("_routineDelay", &LogSystem::_routineDelay)
        // What the console's buttons and inputs call.
        .Method("FilterText", &LogSystem::FilterText)
        .Method("ResetFilterText", &LogSystem::ResetFilterText)
        .Method("FilterLogType", &LogSystem::FilterLogType, {"name"})
        .Method("StopRestartRoutine", &LogSystem::StopRestartRoutine)
        .Method("BackToConsole", &LogSystem::BackToConsole)
        .Method("CopyToClipboard", &LogSystem::CopyToClipboard)
        .Method("ClearLogsPopupRequest", &LogSystem::ClearLogsPopupRequest)
        .Method("CancelClearLogs", &LogSystem::CancelClearLogs)
        .Method("ClearLogs", &LogSystem::ClearLogs)
        .Method("ShareLogsPopupRequest", &LogSystem::ShareLogsPopupRequest)
        .Method("CancelShareLogs", &LogSystem::CancelShareLogs)
        .Method("ShareLogsWithFile", &LogSystem::ShareLogsWithFileFromButton);
}

// Repeats the cleanup of OnDestroy, which is harmless: StopListening does nothing on a second
// call, and the instance is cleared only if it is still this one.
LogSystem::~LogSystem() {
    StopListening();
    if (_instance == this) _instance = nullptr;
}

LogSystem* LogSystem::GetInstance() {
    return _instance;
}

// Counts UTF-16 code units in UTF-8 text without converting it. "aé" plus an emoji is 1 + 2 + 4
// bytes and gives 1 + 1 + 2 = 4 units.
std::size_t LogSystem::Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // A lead byte from 0xF0 up starts a four-byte sequence, which needs a surrogate pair in
        // UTF-16.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// Month first, zero-padded, on a 24-hour clock. The tm struct counts months from 0 and years from
// 1900, hence the two additions.
std::string LogSystem::InvariantTime(std::chrono::system_clock::time_point utc) {
    std::tm t = UtcParts(utc);
    char text[80];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string LogSystem::CultureTime(std::chrono::system_clock::time_point utc) {
    std::tm t = UtcParts(utc);
    // Hours 0 and 12 both show as 12, told apart by AM and PM; hour 13 becomes 1.
    int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char text[80];
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900,
                  hour12, t.tm_min, t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
    return text;
}

// Builds an entry in one of two shapes, depending on whether the stack trace contains a line
// break. With one, the trace joins the description; without one, the trace is dropped and the time
// takes the other format. Being free of console state, it can run on the thread that logs.
std::shared_ptr<LogEntry> LogSystem::MakeEntry(const std::string& message, const std::string& stackTrace,
                                               int type, int provisionalIndex) {
    auto now = Engine::Time::UtcNow();
    std::string description, shortDescription, time;
    if (stackTrace.find('\n') != std::string::npos) {
        std::string full = message + "\n" + stackTrace;
        // The trace loses its last character, normally the closing line break: "Boom" with
        // "A\nB\n" gives "Boom\nA\nB".
        description = message + "\n" + DropLastCharacter(stackTrace);
        // The short form keeps the trace only while the whole text is under the limit, counted in
        // UTF-16 units; otherwise the message stands alone.
        shortDescription = Utf16Length(full) < ShortDescriptionLimit ? full : message;
        time = InvariantTime(now);
    } else {
        description = message;
        shortDescription = message;
        time = CultureTime(now);
    }
    return std::make_shared<LogEntry>(type, std::move(description), std::move(shortDescription),
                                      provisionalIndex, "[" + time + "]");
}

// Takes the same way as the listener in Listen, for callers that hold the console. The index is
// provisional until MoveAll sets the final one.
void LogSystem::HandleLog(const std::string& message, const std::string& stackTrace, int type) {
    _queue->Enqueue(MakeEntry(message, stackTrace, type, _queue->ProvisionalIndex()));
}

void LogSystem::Listen() {
    // A nonzero id means already listening; a second listener would queue each line twice.
    if (_listenerId != 0) return;
    // The listener owns the queue with the console: a line delivered while the console goes
    // lands in the queue, never in a destroyed console.
    std::shared_ptr<LogQueue> queue = _queue;
    _listenerId = Engine::Debug::AddListener(
        [queue](Engine::LogType type, const std::string& message, const std::string& stackTrace) {
            queue->Enqueue(MakeEntry(message, stackTrace, static_cast<int>(type), queue->ProvisionalIndex()));
        });
}

void LogSystem::StopListening() {
    if (_listenerId == 0) return;
    Engine::Debug::RemoveListener(_listenerId);
    // Zero marks the listener as gone, so later calls do nothing and Listen can attach again.
    _listenerId = 0;
}

void LogSystem::Awake() {
    if (!InGameEditor::IsAvailable()) {
        // The flag makes OnEnable and Start return early if they still run on an object that is
        // about to go.
        _removed = true;
        Engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    onActivateConsoleEvent.Invoke(InGameEditor::IsAvailable());
}

void LogSystem::OnEnable() {
    // Availability is tested again because it may have changed since Awake; the flag keeps the
    // object from being destroyed twice.
    if (_removed || !InGameEditor::IsAvailable()) {
        if (!_removed) {
            _removed = true;
            Engine::Object::Destroy(gameObject());
        }
        return;
    }
    // Listening begins before the drain, so lines logged during its first wait are already queued.
    Listen();
    // The drain starts with the console; enabling again leaves that to pause and resume.
    if (!_drainStarted) {
        _drainStarted = true;
        runningRoutine = StartRoutine(FillRoutine(true));
    }
}

void LogSystem::Start() {
    // A console on its way out must not attach the listeners below.
    if (_removed) return;
    _defaultHeight = 0;
    _isFilterTextOn = false;
    // All three types start visible, so the first click on a type button hides that type.
    _isSelectedInfo = _isSelectedWarning = _isSelectedError = true;
    for (auto* label : {templateRefs.infoLogsCount.Get(), templateRefs.warningLogsCount.Get(),
                        templateRefs.errorLogsCount.Get()})
        if (label) label->SetText("0");
    _closed = true;
    // A typed filter applies at once; a value event carries its text, which a bound call cannot.
    if (auto* input = templateRefs.filterText.Get())
        input->onValueChanged.AddListener([self = Engine::Ref<LogSystem>(this)](const std::string&) {
            if (LogSystem* console = self.Get()) console->FilterText();
        });
    Services::ServicesManagerEvents::AddOnServicesInitialized(ServicesKey,
                                                              [this] { OnServicesInitialized(); });
}

void LogSystem::OnDisable() {
    // Only capture stops here. Stored entries stay, and FillRoutine ends itself when it next finds
    // the component disabled.
    StopListening();
}

void LogSystem::OnDestroy() {
    StopListening();
    if (_instance == this) _instance = nullptr;
    if (!_removed) Services::ServicesManagerEvents::RemoveOnServicesInitialized(ServicesKey);
}

void LogSystem::OnServicesInitialized() {
    // Unsubscribes before the checks, so the label gets a single attempt even when one of them
    // returns early.
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(ServicesKey);
    auto* registry = Services::ServicesManager::Instance();
    if (!registry) return;
    using ApplicationId::ApplicationIdService;
    if (registry->GetServiceStatus<ApplicationIdService>() != Services::ServiceStatus::SUCCESS) return;
    auto* service = registry->GetService<ApplicationIdService>();
    if (!service) return;
    if (Engine::Text* label = templateRefs.versionBuildInfo.Get())
        label->SetText("v" + service->Version() + " (" + std::to_string(service->BuildNumber()) + ")");
}

// Waits, takes the whole queue and redraws only when something arrived, so idle passes cost no
// rebuild. One loop runs at a time, kept in runningRoutine so that StopRestartRoutine can stop it.
Engine::Routine LogSystem::FillRoutine(bool waitFirst) {
    if (!enabled()) co_return;
    // Real time: the win's slow motion leaves the time scale near zero.
    if (waitFirst) co_await Engine::WaitForSecondsRealtime{_routineDelay};
    for (;;) {
        std::vector<std::shared_ptr<LogEntry>> taken = _queue->TakeAll();
        if (!taken.empty()) {
            MoveAll(std::move(taken));
            UpdateViewport();
        }
        // Tested after the move, so entries already taken from the queue are stored before the
        // loop ends.
        if (!enabled()) co_return;
        co_await Engine::WaitForSecondsRealtime{_routineDelay};
    }
}

// Gives each entry its final index and files it by type. With 5 entries stored, three new ones get
// 5, 6 and 7.
void LogSystem::MoveAll(std::vector<std::shared_ptr<LogEntry>> entries) {
    for (std::shared_ptr<LogEntry>& entry : entries) {
        // Must come before the push: the size is then the position the entry is about to take,
        // replacing the index guessed at capture.
        entry->SetIndex(static_cast<int>(_logs.size()));
        _logs.push_back(entry);
        switch (entry->GetLogType()) {
            case 0:
            case 1:
            case 4:
                _logsError.push_back(entry);
                break;
            case 2:
                _logsWarning.push_back(entry);
                break;
            case 3:
                _logsInfo.push_back(entry);
                break;
            default:
                // An unknown type is filed twice, so it also counts as an error; IsSelected ties
                // it to the error button in the same way.
                _unknownLogs.push_back(entry);
                _logsError.push_back(entry);
                break;
        }
        // Updated after each entry, so capturing threads start from a current provisional index.
        _queue->SetStoredCount(static_cast<int>(_logs.size()));
        // Comes last, so the notification sees the entry with its final index.
        if (NotificationView* view = templateRefs.notificationView.Get()) view->TryShowNotification(*entry);
    }
}

bool LogSystem::IsSelected(int logType) const {
    switch (logType) {
        case 2:
            return _isSelectedWarning;
        case 3:
            return _isSelectedInfo;
        default:
            return _isSelectedError;
    }
}

// Creates the display data of one entry and records it in three places: the container list,
// logsList and the membership set. Callers go through _logs in order, which puts the container at
// the entry's index.
void LogSystem::CreateLogEntryTransform(const std::shared_ptr<LogEntry>& entry) {
    auto container = std::make_shared<LogTemplateContainer>();
    container->logType = LogEntry::TypeName(entry->GetLogType());
    if (showTime) {
        container->shortDescription = entry->GetTime() + " " + entry->GetLogShortDescription();
        container->longDescription = entry->GetTime() + " " + entry->GetLogDescription();
    } else {
        container->shortDescription = entry->GetLogShortDescription();
        container->longDescription = entry->GetLogDescription();
    }
    // The cell shows this number and ShowLogDetails reads it back to find the container.
    container->id = entry->GetIndex();
    // This shading is provisional; UpdateViewport recomputes it for all containers.
    UpdateLogsTransform(*container, true);
    _logContainerList.push_back(container);
    logsList.AddLog(entry, container);
    _withDisplayData.insert(entry.get());
}

void LogSystem::UpdateLogListToDisplay() {
    // Index sets instead of linear membership tests; the resulting list is the same.
    std::unordered_set<int> shown(displayedLogsInts.begin(), displayedLogsInts.end());
    for (const std::shared_ptr<LogEntry>& entry : _logs) {
        // Only entries without display data get it here: new ones, and all of them after
        // EraseDisplayedLogs.
        if (!_withDisplayData.count(entry.get())) CreateLogEntryTransform(entry);
        // Both filters must agree: a warning that matches the text stays hidden while the warning
        // button is off.
        bool visible =
            IsSelected(entry->GetLogType()) && (!_isFilterTextOn || _filterTextSet.count(entry.get()));
        if (visible)
            shown.insert(entry->GetIndex());
        else
            shown.erase(entry->GetIndex());
    }
    displayedLogsInts.assign(shown.begin(), shown.end());
    // The set has no order, so sorting brings the indices back to arrival order.
    std::sort(displayedLogsInts.begin(), displayedLogsInts.end());
}

// Shades every second visible row. Only active rows advance the counter, so if entries 0, 2 and 5
// are visible they get shaded, plain, shaded, whatever lies hidden between them.
void LogSystem::UpdateLogsTransform(LogTemplateContainer& container, bool active) {
    if (active) {
        ++_defaultHeight;
        container.isBackgroundActive = _defaultHeight % 2 == 1;
    } else {
        container.isBackgroundActive = false;
    }
}

// Recomputes the visible indices, the shading and the counters, in that order, and then refreshes
// the scroller. Changes to entries or filters end with this call.
void LogSystem::UpdateViewport() {
    UpdateLogListToDisplay();
    // One flag per container turns the index list into a direct lookup for the loop below.
    std::vector<char> shown(_logContainerList.size(), 0);
    for (int index : displayedLogsInts)
        if (index >= 0 && static_cast<std::size_t>(index) < shown.size())
            shown[static_cast<std::size_t>(index)] = 1;
    // Restarting at 0 makes the first visible row shaded each time.
    _defaultHeight = 0;
    for (std::size_t i = 0; i < _logContainerList.size(); ++i)
        UpdateLogsTransform(*_logContainerList[i], shown[i]);
    UpdateCounters();
    // Shading and counters stay current while the console is closed; only the scroller refresh is
    // skipped.
    if (!_closed)
        if (RecyclableScroller* scroller = consoleRefs.recyclableScroller.Get())
            scroller->UpdateRecyclableScroller();
}

std::string LogSystem::CounterText(std::size_t count) {
    return count >= static_cast<std::size_t>(CounterLimit) ? "999+" : std::to_string(count);
}

// Counts all stored entries of a type, whether or not the filters show them.
void LogSystem::UpdateCounters() {
    if (auto* label = templateRefs.infoLogsCount.Get()) label->SetText(CounterText(_logsInfo.size()));
    if (auto* label = templateRefs.warningLogsCount.Get()) label->SetText(CounterText(_logsWarning.size()));
    if (auto* label = templateRefs.errorLogsCount.Get()) label->SetText(CounterText(_logsError.size()));
}

// Brings the set of matching entries in line with the typed text, then redraws. An empty text
// switches the filter off. Matching ignores ASCII case and looks at the full description, stack
// trace included, but not at the time.
void LogSystem::FilterText() {
    std::string filter = templateRefs.filterText ? templateRefs.filterText->text() : std::string();
    Engine::GameObject* reset =
        templateRefs.resetFilterText ? templateRefs.resetFilterText->gameObject() : nullptr;
    if (filter.empty()) {
        if (reset) reset->SetActive(false);
        if (_isFilterTextOn) {
            _filterTextLogs.clear();
            _filterTextSet.clear();
            _isFilterTextOn = false;
        }
    } else {
        if (reset) reset->SetActive(true);
        std::string wanted = Lower(filter);
        // Runs from newest to oldest, so matches added in one pass are appended newest first.
        for (auto it = _logs.rbegin(); it != _logs.rend(); ++it) {
            const std::shared_ptr<LogEntry>& entry = *it;
            bool match = Lower(entry->GetLogDescription()).find(wanted) != std::string::npos;
            bool held = _filterTextSet.count(entry.get()) != 0;
            // Only differences are applied: going from "err" to "error" drops entries that no
            // longer match and leaves the rest in place. List and set must change together.
            if (match && !held) {
                _filterTextLogs.push_back(entry);
                _filterTextSet.insert(entry.get());
            } else if (!match && held) {
                std::erase(_filterTextLogs, entry);
                _filterTextSet.erase(entry.get());
            }
        }
        // Set even when nothing matches; the empty set then hides every entry.
        _isFilterTextOn = true;
    }
    UpdateViewport();
}

void LogSystem::ResetFilterText() {
    if (!templateRefs.filterText || templateRefs.filterText->text().empty()) return;
    // The filter state is cleared before the text changes, so a value event raised by SetText
    // already finds the filter off.
    _filterTextLogs.clear();
    _filterTextSet.clear();
    _isFilterTextOn = false;
    templateRefs.filterText->SetText("");
    UpdateViewport();
}

// Flips the filter of one type group. "Error", "Assert" and "Exception" share one flag; an unknown
// name flips nothing and only causes a redraw.
void LogSystem::FilterLogType(const std::string& name) {
    if (name == "Log")
        _isSelectedInfo = !_isSelectedInfo;
    else if (name == "Warning")
        _isSelectedWarning = !_isSelectedWarning;
    else if (name == "Error" || name == "Assert" || name == "Exception")
        _isSelectedError = !_isSelectedError;
    UpdateButtonsBackgroundColor(name);
    UpdateViewport();
}

// Picks the three parts, the flag and the icon colour for the group first, so one block at the end
// can colour them all. It must run after the flag is flipped, as it shows the new state.
void LogSystem::UpdateButtonsBackgroundColor(const std::string& name) {
    Engine::Image *background = nullptr, *icon = nullptr;
    Engine::Text* counter = nullptr;
    bool on = true;
    Engine::Color iconOn;
    if (name == "Log") {
        background = templateRefs.infoLogs.Get();
        icon = templateRefs.infoLogsSprite.Get();
        counter = templateRefs.infoLogsCount.Get();
        on = _isSelectedInfo;
        iconOn = ConsoleColors::Info;
    } else if (name == "Warning") {
        background = templateRefs.warningLogs.Get();
        icon = templateRefs.warningLogsSprite.Get();
        counter = templateRefs.warningLogsCount.Get();
        on = _isSelectedWarning;
        iconOn = ConsoleColors::Warning;
    } else if (name == "Error" || name == "Assert" || name == "Exception") {
        background = templateRefs.errorLogs.Get();
        icon = templateRefs.errorLogsSprite.Get();
        counter = templateRefs.errorLogsCount.Get();
        on = _isSelectedError;
        iconOn = ConsoleColors::Error;
    } else {
        return;
    }
    if (background) background->color = on ? ConsoleColors::FilterOn : ConsoleColors::FilterOff;
    if (icon) icon->color = on ? iconOn : ConsoleColors::IconOff;
    if (counter) counter->color = on ? ConsoleColors::CounterOn : ConsoleColors::CounterOff;
}

// Pauses or resumes the drain, not the capture: while paused, lines gather in the queue and the
// first pass after resuming moves them all. The icon shows what the next press will do.
void LogSystem::StopRestartRoutine() {
    if (runningRoutine.IsRunning()) {
        StopRoutine(runningRoutine);
        // Resetting the handle makes the next press take the start branch.
        runningRoutine = {};
        if (auto* image = templateRefs.playPauseImage.Get()) image->sprite = templateRefs.playSprite;
    } else {
        runningRoutine = StartRoutine(FillRoutine(true));
        if (auto* image = templateRefs.playPauseImage.Get()) image->sprite = templateRefs.pauseSprite;
    }
}

void LogSystem::Show() {
    InGameEditor::Instance()->Show();
}

void LogSystem::Hide() {
    // Frees the display data while hidden; _logs is kept, and the next UpdateViewport builds the
    // containers again.
    EraseDisplayedLogs();
    InGameEditor::Instance()->Hide();
}

void LogSystem::Switch() {
    InGameEditor::Instance()->Switch();
}

void LogSystem::CopyToClipboard() {
    Platform::Clipboard::SetText(logDetailToCopy);
    // The text is copied even when the console is inactive; only the popup is left out then.
    if (isActiveAndEnabled()) StartRoutine(TextCopiedRoutine());
}

Engine::Routine LogSystem::TextCopiedRoutine() {
    SetActive(templateRefs.copyTextPopup, true);
    // Real time, as in FillRoutine, so a slowed game does not hold the popup open.
    co_await Engine::WaitForSecondsRealtime{2.0f};
    SetActive(templateRefs.copyTextPopup, false);
}

void LogSystem::ClearLogsPopupRequest() {
    // With nothing stored there is nothing to confirm, so the popup stays shut.
    if (!_logs.empty()) SetActive(templateRefs.clearLogsRequest, true);
}

void LogSystem::CancelClearLogs() {
    SetActive(templateRefs.clearLogsRequest, false);
}

// Empties the store, the type lists and the display data together. Entries still in the queue are
// not touched; the next drain numbers them from 0.
void LogSystem::ClearLogs() {
    SetActive(templateRefs.clearLogsRequest, false);
    ClearLogDetailList();
    // The display sets hold bare pointers to entries, so they are emptied before the entries are
    // released.
    EraseDisplayedLogs();
    _logs.clear();
    _logsInfo.clear();
    _logsWarning.clear();
    _logsError.clear();
    _unknownLogs.clear();
    // New captures start again from provisional index 0, in step with the empty store.
    _queue->SetStoredCount(0);
    UpdateCounters();
    UpdateViewport();
}

// Drops the detail rows and all display data but keeps the stored entries. The containers and
// _withDisplayData must be cleared together: a pointer left in the set would keep its entry from
// getting a new container, and later containers would no longer sit at their entry's index.
void LogSystem::EraseDisplayedLogs() {
    ClearLogDetailList();
    displayedLogsInts.clear();
    _logContainerList.clear();
    logsList.Clear();
    _withDisplayData.clear();
    _filterTextLogs.clear();
    _filterTextSet.clear();
    _defaultHeight = 0;
}

void LogSystem::ShareLogsPopupRequest() {
    if (!_logs.empty()) SetActive(templateRefs.validationPopupRequest, true);
}

void LogSystem::CancelShareLogs() {
    SetActive(templateRefs.validationPopupRequest, false);
}

}  // namespace Zarvex::IngameEditor::Console

namespace Zarvex::IngameEditor::Console {

float LogSystem::HeightCalculation(Engine::Text& text) const {
    // Adds a fixed 120 to the text's own height: a text that needs 30 gets a row of 150.
    return text.preferredHeight() + 120.0f;
}

// Opens the detail view of a clicked row. The number on its index label finds the container, whose
// long text is kept for the clipboard and split into one detail row per line. The rows stay in
// logDetailList until ClearLogDetailList destroys them.
void LogSystem::ShowLogDetails(LogTemplate& row) {
    // Stays -1 when the label is missing, empty or not all digits. Fewer than ten digits keeps
    // stoi in range, since 999999999 still fits a 32-bit int.
    int id = -1;
    if (Engine::Text* label = row.GetIndex()) {
        const std::string& digits = label->text();
        if (!digits.empty() && digits.size() < 10 &&
            std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            id = std::stoi(digits);
    }
    // A row that names no stored entry opens nothing.
    if (id < 0 || static_cast<std::size_t>(id) >= _logContainerList.size()) return;
    _isLogDetail = true;
    _logDetailId = id;
    const LogTemplateContainer& container = *_logContainerList[static_cast<std::size_t>(id)];
    std::string rest = container.longDescription;
    // Copied before the loop below, which eats `rest` line by line.
    logDetailToCopy = rest;

    std::vector<std::string> lines;
    // "a\nb" gives "a" here and leaves "b" for the push after the loop. A text without a line
    // break still gives one line.
    for (std::size_t at; (at = rest.find('\n')) != std::string::npos;) {
        lines.push_back(rest.substr(0, at));
        rest.erase(0, at + 1);
    }
    lines.push_back(rest);

    Engine::RectTransform* content = consoleRefs.logDetailContent.Get();
    float s = 0.0f;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        LogTemplate* detail = consoleRefs.logDetail.InstantiateComponent<LogTemplate>(content);
        // Without a row there is nothing to fill, so the remaining lines are given up.
        if (!detail) break;
        auto* rect = dynamic_cast<Engine::RectTransform*>(detail->transform());
        // The height the row is created with, read before the row is resized below.
        float templateHeight = rect ? rect->size().y : 0.0f;
        if (rect) rect->SetAnchoredPosition({0.0f, s + templateHeight});
        // Detail rows share the LogTemplate component with list rows, so the type icon is blanked
        // on each; the header shows it once.
        if (Engine::Image* type = detail->GetImageType()) {
            type->sprite.reset();
            type->color = Engine::Colors::Clear;
        }
        // The header belongs to the whole entry, so it is set with the first line only.
        if (k == 0) {
            if (Engine::Image* header = templateRefs.detailedLogType.Get()) {
                if (Engine::Image* icon = row.GetImageType()) header->sprite = icon->sprite;
                if (container.logType == "Log")
                    header->color = ConsoleColors::Info;
                else if (container.logType == "Warning")
                    header->color = ConsoleColors::Warning;
                else if (container.logType == "Error" || container.logType == "Exception" ||
                         container.logType == "Assert")
                    header->color = ConsoleColors::Error;
            }
        }
        Engine::Image* background = detail->GetBackground();
        if (background) background->color = k % 2 == 0 ? ConsoleColors::RowShaded : ConsoleColors::RowPlain;
        float h = 120.0f;
        if (Engine::Text* description = detail->GetDescription()) {
            // Text and line spacing come before HeightCalculation, because the preferred height
            // depends on both.
            description->SetText(lines[k]);
            description->SetLineSpacing(1.5f);
            h = HeightCalculation(*description);
        }
        // The last row is 20 taller than its content: with h = 150 the row gets 170, while its
        // background and text are still sized to 150.
        bool last = k + 1 == lines.size();
        if (rect)
            rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, last ? h + 20.0f : h);
        // The casts give both pointers one common type, which the braced list needs; a missing
        // part is skipped.
        for (Engine::Component* part : {static_cast<Engine::Component*>(background),
                                        static_cast<Engine::Component*>(detail->GetDescription())}) {
            auto* partRect = part ? dynamic_cast<Engine::RectTransform*>(part->transform()) : nullptr;
            if (!partRect) continue;
            if (last) partRect->SetOffsetMax(partRect->offsetMax() + glm::vec2(0.0f, 20.0f));
            partRect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, h);
        }
        logDetailList.emplace_back(detail);
        // Adds up the row heights so far, which the next row's position starts from.
        s += h;
    }
    if (Engine::Scrollbar* bar = consoleRefs.scrollbar.Get()) bar->SetValue(1.0f);
    // Done once after all rows have their final size, not for each row in the loop.
    if (content) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void LogSystem::ClearLogDetailList() {
    _isLogDetail = false;
    // A row that is already gone is skipped. Destroying comes before the clear, which would lose
    // the references.
    for (auto it = logDetailList.rbegin(); it != logDetailList.rend(); ++it)
        if (LogTemplate* row = it->Get()) Engine::Object::Destroy(row->gameObject());
    logDetailList.clear();
}

// Closes the detail view and redraws the list, so entries and filter changes that came in
// meanwhile appear. The clipboard text goes too, as no entry is open any more.
void LogSystem::BackToConsole() {
    ClearLogDetailList();
    UpdateViewport();
    logDetailToCopy.clear();
}

}  // namespace Zarvex::IngameEditor::Console
