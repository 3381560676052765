#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"
#include "ingame_editor/EditorTemplate.h"
#include "ingame_editor/console/LogEntry.h"
#include "ingame_editor/console/LogList.h"
#include "ingame_editor/console/LogQueue.h"
#include "ingame_editor/console/LogTemplateContainer.h"

namespace Engine {
class Button;
class GameObject;
class HttpRequest;
class Image;
class InputField;
class RectTransform;
class Scrollbar;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor::Console {

class LogTemplate;
class NotificationView;
class RecyclableScroller;

// The editor's log console: captures every log line from any thread, stores the entries by
// type, filters them by type and text, counts them, and feeds the list, the detail view, the
// on-screen notifications and log sharing. Exactly one is alive (GetInstance).
class LogSystem : public Engine::Component {
public:
    static constexpr const char* CustomChannelEntry = "Custom channel or user";
    static constexpr const char* debugLogID = "InGameEditor: Sharing Logs: ";
    static constexpr const char* BackupChannel = "#share-logs";
    static constexpr int ShortDescriptionLimit = 60;
    static constexpr int CounterLimit = 1000;

    struct TemplateRefs {
        Engine::Ref<Engine::InputField> filterText;
        Engine::Ref<Engine::Image> resetFilterText;
        Engine::Sprite playSprite, pauseSprite;
        Engine::Ref<Engine::Image> playPauseImage;
        Engine::Ref<Engine::Text> versionBuildInfo;
        Engine::Ref<Engine::Image> detailedLogType;
        Engine::Sprite infoLogsAsset;
        Engine::Ref<Engine::Image> infoLogs, infoLogsSprite;
        Engine::Ref<Engine::Text> infoLogsCount;
        Engine::Sprite warningLogsAsset;
        Engine::Ref<Engine::Image> warningLogs, warningLogsSprite;
        Engine::Ref<Engine::Text> warningLogsCount;
        Engine::Sprite errorLogsAsset;
        Engine::Ref<Engine::Image> errorLogs, errorLogsSprite;
        Engine::Ref<Engine::Text> errorLogsCount;
        Engine::Ref<Engine::GameObject> validationPopupRequest, validationPopup;
        Engine::Ref<Engine::InputField> customShare;
        Engine::Ref<Engine::Text> textPopupStatus, textPopup;
        Engine::Ref<Engine::Image> statusImage;
        Engine::Sprite successImage, failureImage;
        Engine::Ref<Engine::GameObject> clearLogsRequest;
        Engine::Ref<Engine::Button> shareButton, yesButton, noButton;
        Engine::Ref<Engine::GameObject> copyTextPopup;
        Engine::Ref<NotificationView> notificationView;
    };
    struct ConsoleRefs {
        // A detail row, copied under the detail content once per line.
        EditorTemplate logDetail;
        Engine::Ref<Engine::RectTransform> logDetailContent;
        Engine::Ref<Engine::Scrollbar> scrollbar;
        Engine::Ref<RecyclableScroller> recyclableScroller;
    };

    static void RegisterType(Engine::TypeRegistry& registry);
    ~LogSystem() override;

    TemplateRefs templateRefs;
    ConsoleRefs consoleRefs;
    bool showTime = true;

    LogList logsList;
    std::vector<int> displayedLogsInts;
    std::vector<Engine::Ref<LogTemplate>> logDetailList;
    Engine::UiEvent<bool> onActivateConsoleEvent;
    Engine::RoutineHandle runningRoutine;
    std::string logDetailToCopy;
    bool custom = false;

    static LogSystem* GetInstance();

    // Capture, on the logging thread.
    void HandleLog(const std::string& message, const std::string& stackTrace, int type);
    // The entry a log line makes; its index is the queue's provisional one.
    static std::shared_ptr<LogEntry> MakeEntry(const std::string& message, const std::string& stackTrace,
                                               int type, int provisionalIndex);
    // "MM/dd/yyyy HH:mm:ss" and the device culture's "M/d/yyyy h:mm:ss AM" of a UTC time.
    static std::string InvariantTime(std::chrono::system_clock::time_point utc);
    static std::string CultureTime(std::chrono::system_clock::time_point utc);

    void Show();
    void Hide();
    void Switch();
    void FilterText();
    void ResetFilterText();
    void FilterLogType(const std::string& name);
    void StopRestartRoutine();
    void ShowLogDetails(LogTemplate& row);
    void BackToConsole();
    void CopyToClipboard();
    void ClearLogsPopupRequest();
    void CancelClearLogs();
    void ClearLogs();
    void ShareLogsPopupRequest();
    void CancelShareLogs();
    // Log sharing: a summary with the log as a file, or as text, in its thread.
    Engine::Task<> ShareLogsWithFile();
    Engine::Task<> ShareLogsWithText();
    // The share confirmation's button starts the file flow; the flow keeps itself and ends in its popup.
    void ShareLogsWithFileFromButton();
    // Consecutive pieces of at most 39,500 UTF-16 units, never cut inside a character.
    static std::vector<std::string> ListSeparation(const std::string& text);
    static constexpr std::size_t PieceLength = 39500;
    static constexpr std::size_t SinglePostLimit = 40001;
    void UpdateViewport();
    void EraseDisplayedLogs();
    void UpdateCounters();
    void UpdateLogsTransform(LogTemplateContainer& container, bool active);
    void ClearLogDetailList();
    float HeightCalculation(Engine::Text& text) const;

    int GetDisplayedLogsIntCount() const { return static_cast<int>(displayedLogsInts.size()); }
    bool GetClosed() const { return _closed; }
    void SetClosed(bool closed) { _closed = closed; }
    float GetRoutineDelay() const { return _routineDelay; }
    void SetRoutineDelay(float seconds) { _routineDelay = seconds; }

    // Read access for the list, sharing and tests.
    const std::vector<std::shared_ptr<LogEntry>>& Logs() const { return _logs; }
    const std::vector<std::shared_ptr<LogEntry>>& LogsInfo() const { return _logsInfo; }
    const std::vector<std::shared_ptr<LogEntry>>& LogsWarning() const { return _logsWarning; }
    const std::vector<std::shared_ptr<LogEntry>>& LogsError() const { return _logsError; }
    const std::vector<std::shared_ptr<LogEntry>>& UnknownLogs() const { return _unknownLogs; }
    const std::vector<std::shared_ptr<LogTemplateContainer>>& LogContainerList() const {
        return _logContainerList;
    }
    const std::shared_ptr<LogQueue>& Queue() const { return _queue; }
    bool IsLogDetail() const { return _isLogDetail; }
    int LogDetailId() const { return _logDetailId; }
    bool IsSelected(int logType) const;
    bool IsFilterTextOn() const { return _isFilterTextOn; }
    // Whether the console captures right now (it listens while enabled).
    bool IsListening() const { return _listenerId != 0; }

    // Length in UTF-16 units, as rows, toasts and shared pieces count characters.
    static std::size_t Utf16Length(const std::string& text);
    // Counter text of a list size: the number, or "999+" from 1000 on.
    static std::string CounterText(std::size_t count);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ShareTexts;
    ShareTexts BuildShareTexts() const;
    Engine::Routine WaitPopupRoutine(bool active, std::string appChannel, std::string channel,
                                     std::string error);
    Engine::Routine WaitSharingRoutine();
    void ShowResult(bool active, const std::string& appChannel, const std::string& channel,
                    const std::string& error);
    void SetShareButtons(bool interactable);
    void LockShareButton();
    Engine::Routine FillRoutine(bool waitFirst);
    void MoveAll(std::vector<std::shared_ptr<LogEntry>> entries);
    void UpdateLogListToDisplay();
    void CreateLogEntryTransform(const std::shared_ptr<LogEntry>& entry);
    void UpdateButtonsBackgroundColor(const std::string& name);
    void OnServicesInitialized();
    Engine::Routine TextCopiedRoutine();
    void Listen();
    void StopListening();

    static inline LogSystem* _instance = nullptr;
    std::vector<std::shared_ptr<LogEntry>> _logs;
    std::vector<std::shared_ptr<LogEntry>> _logsInfo, _logsWarning, _logsError;
    std::vector<std::shared_ptr<LogEntry>> _unknownLogs;
    std::vector<std::shared_ptr<LogTemplateContainer>> _logContainerList;
    std::vector<std::shared_ptr<LogEntry>> _filterTextLogs;
    std::unordered_set<const LogEntry*> _filterTextSet;    // membership of _filterTextLogs
    std::unordered_set<const LogEntry*> _withDisplayData;  // membership of logsList
    std::shared_ptr<LogQueue> _queue = std::make_shared<LogQueue>();
    int _defaultHeight = 0;
    bool _isFilterTextOn = false;
    bool _isSelectedInfo = true, _isSelectedWarning = true, _isSelectedError = true;
    int _logDetailId = 0;
    bool _isLogDetail = false;
    bool _closed = true;
    float _routineDelay = 1.0f;
    int _listenerId = 0;
    bool _removed = false;  // the object destroys itself: no staff
    bool _drainStarted = false;
};

}  // namespace Zarvex::IngameEditor::Console
