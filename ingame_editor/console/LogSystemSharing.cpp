// Log sharing to the chat service: the file flow, the text flow and their result popups.
#include <chrono>
#include <ctime>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/appid/ApplicationIdService.h"
#include "foundation/services/ServicesManager.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/chat/ChatServiceSettings.h"
#include "ingame_editor/chat/HttpStatusNames.h"
#include "ingame_editor/chat/JsonSlackConverter.h"
#include "ingame_editor/chat/JsonSlackConverterFailure.h"
#include "ingame_editor/chat/JsonSlackConverterSuccess.h"
#include "ingame_editor/chat/SlackWebApi.h"
#include "ingame_editor/console/ConsoleColors.h"
#include "ingame_editor/console/DropdownHandler.h"
#include "ingame_editor/console/LogSystem.h"

namespace Zarvex::IngameEditor::Console {
namespace {

using Chat::SlackWebApi;
using Reply = SlackWebApi::Reply;

constexpr const char* Dashes = "-------------------------------------\n";
// Wrapped around the single log in singleLogInfo, so the chat shows it verbatim instead of reading
// its characters as markup.
constexpr const char* CodeBlock = "```";
constexpr const char* NoResponse = "No response from request";
// Seconds for which WaitSharingRoutine keeps the share button disabled.
constexpr float ShareLockSeconds = 5.0f;

// What one reply says: nothing came back, an HTTP error, a refusal, or an accepted call.
struct Verdict {
    // NoReply is the default, so Judge can return an untouched Verdict when the reply is empty.
    enum class Kind { NoReply, BadStatus, Refused, Accepted } kind = Kind::NoReply;
    std::string status;  // "status code: ..., reason phrase: ..."
    std::string code;    // the service's error code of a refusal
    // Stamp of the accepted message. The flows pass it back as the thread of whatever they send
    // next.
    std::string ts;
    // Kept whole because the user and channel lookups search the same body that was judged.
    std::string body;
    // The leading blank lets the status follow an error code directly, as in "channel_not_found
    // status code: ...".
    std::string StatusWithBlank() const { return " " + status; }
};

// Sorts a reply in three steps: is there one, is its HTTP status good, does its JSON say ok. The
// last step is needed because the service can refuse a call with a 2xx status. Only Refused fills
// code and only Accepted fills ts, so callers must look at kind before reading either.
Verdict Judge(const Reply& reply) {
    Verdict verdict;
    if (!reply) return verdict;
    const auto& response = reply->Response();
    // Filled before the sorting, so refused calls can show the HTTP status next to their error
    // code as well.
    verdict.status = "status code: " + Chat::HttpStatusNames::Name(response.StatusCode()) +
                     ", reason phrase: " + response.ReasonPhrase();
    verdict.body = response.Body();
    // Both ends count as good: 200 and 299 go on to the JSON check, while 302 or 404 stop here and
    // their body is not parsed.
    if (response.StatusCode() < 200 || response.StatusCode() > 299) {
        verdict.kind = Verdict::Kind::BadStatus;
        return verdict;
    }
    if (Chat::JsonSlackConverter::Read(verdict.body).ok) {
        verdict.kind = Verdict::Kind::Accepted;
        verdict.ts = Chat::JsonSlackConverterSuccess::Read(verdict.body).ts;
    } else {
        verdict.kind = Verdict::Kind::Refused;
        verdict.code = Chat::JsonSlackConverterFailure::Read(verdict.body).error;
    }
    return verdict;
}

const char* DeviceTypeName(Engine::SystemInfo::DeviceType type) {
    switch (type) {
        case Engine::SystemInfo::DeviceType::Handheld:
            return "Handheld";
        case Engine::SystemInfo::DeviceType::Console:
            return "Console";
        case Engine::SystemInfo::DeviceType::Desktop:
            return "Desktop";
        default:
            return "Unknown";
    }
}

// Gives the service only when the registry exists, is initialized and reports SUCCESS for it. Null
// is a normal result: BuildShareTexts then leaves out the app header and the app part of the file
// name.
ApplicationId::ApplicationIdService* IdentityService() {
    auto* registry = Services::ServicesManager::Instance();
    if (!registry || !registry->IsInitialized()) return nullptr;
    using ApplicationId::ApplicationIdService;
    if (registry->GetServiceStatus<ApplicationIdService>() != Services::ServiceStatus::SUCCESS)
        return nullptr;
    return registry->GetService<ApplicationIdService>();
}

// Writes the line as it is given. The file flow passes its lines through Redact first, and a new
// caller with service text has to do the same.
void LogShareLine(const std::string& line) {
    Engine::Debug::Log(std::string(LogSystem::debugLogID) + line);
}

// "#general" -> "general": only a leading "#" goes.
std::string WithoutHash(const std::string& channel) {
    return !channel.empty() && channel[0] == '#' ? channel.substr(1) : channel;
}

}  // namespace

// All texts of one share, built together before the first post. A flow keeps them across its
// awaits, so the summary, the thread and the file describe the same moment even if new logs arrive
// meanwhile.
struct LogSystem::ShareTexts {
    std::string appChannel;
    std::string summary;
    std::string singleLogInfo;
    std::string allLogsInfo;
    std::string logsListStr;
    std::string fileName;
};

// Builds the texts of both flows in one go. Chat messages carry asterisks for bold labels, while
// the file's text uses plain labels because it is not shown as a chat message.
LogSystem::ShareTexts LogSystem::BuildShareTexts() const {
    ShareTexts texts;
    // Read once, so the date in the texts and the time in the file name cannot differ.
    auto now = Engine::Time::UtcNow();
    std::string model = Engine::SystemInfo::DeviceModel();
    std::string kind = DeviceTypeName(Engine::SystemInfo::GetDeviceType());
    std::string deviceName = Engine::SystemInfo::DeviceName();
    std::string date = CultureTime(now);
    ApplicationId::ApplicationIdService* identity = IdentityService();
    std::string header, plainHeader, slug, version, build;
    if (identity) {
        slug = identity->AppSlug();
        version = identity->Version();
        build = std::to_string(identity->BuildNumber());
        // Stays empty without an identity, which ShowResult tests. A slug of "demo" gives
        // "app_demo".
        texts.appChannel = "app_" + slug;
        header = "*App:* " + slug + " | *Version:* " + version + " | *Build:* " + build + "\n";
        plainHeader = "App: " + slug + " | Version: " + version + " | Build: " + build + "\n";
    }
    std::string count = std::to_string(logsList.Count());
    std::string typeCounts = "(Info: " + std::to_string(_logsInfo.size()) +
                             " | Warning: " + std::to_string(_logsWarning.size()) +
                             " | Error/Assert/Exception: " + std::to_string(_logsError.size()) + ")";
    std::string detailType;
    // The sign is tested before the cast because a negative id would turn into a huge index. If
    // the id has no entry, the type stays empty and the texts are still built.
    if (_isLogDetail && _logDetailId >= 0 &&
        static_cast<std::size_t>(_logDetailId) < _logContainerList.size())
        detailType = _logContainerList[static_cast<std::size_t>(_logDetailId)]->logType;
    std::string one = logsList.ToStringOneLog(_logDetailId);
    std::string all = logsList.ToString();
    std::string device =
        "*Device:* " + model + " | *DeviceType:* " + kind + " | *DeviceName:* " + deviceName + "\n";

    // First message of a share, under which the rest is threaded. It names the log's type in the
    // detail view and the number of logs in the list view.
    texts.summary = _isLogDetail ? header + "*Log Type:* " + detailType + " | *From:* " + deviceName
                                 : header + "*Logs Count:* " + count + " | *From:* " + deviceName;
    texts.singleLogInfo = "*Date:* " + date + "\n" + device + Dashes + CodeBlock + one + CodeBlock;
    // Holds the full list in the detail view too, since the file flow uploads it in both views.
    texts.allLogsInfo = plainHeader + "Logs Count: " + count + " | From: " + deviceName + "\n" + typeCounts +
                        "\n" + "Date: " + date + "\n" + "Device: " + model + "\nDeviceType: " + kind +
                        "\nDeviceName: " + deviceName + "\n" + Dashes + Dashes + all;
    // Body of the text flow. It follows the view: one log in the detail view, the whole list
    // otherwise. It can be long, so ShareLogsWithText may split it.
    texts.logsListStr = _isLogDetail ? "*Sharing a single log:*\n\n*Log Type:* " + detailType + "\n" +
                                           "*Date:* " + date + "\n" + device + Dashes + Dashes + one
                                     : "*Sharing all logs:*\n\n*Logs Count:* " + count + "\n" + typeCounts +
                                           "\n" + "*Date:* " + date + "\n" + device + Dashes + Dashes + all;

    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm t{};
    // Broken down as UTC to match UtcNow. gmtime_r writes into the local struct, not into a buffer
    // shared with other callers.
    gmtime_r(&seconds, &t);
    char time[32];
    // Hours 0 and 12 both read 12 on a 12-hour clock. Hour 15 gives 15 % 12 = 3, shown as "03"
    // with PM.
    int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    std::snprintf(time, sizeof time, "%02d:%02d:%02d %s", hour12, t.tm_min, t.tm_sec,
                  t.tm_hour < 12 ? "AM" : "PM");
    texts.fileName = "logs";
    if (identity) texts.fileName += "_" + version + "(" + build + ")_" + slug;
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Month and day are not
    // padded, so the fifth of March ends in "_3_5" before the time.
    texts.fileName += "_" + std::to_string(t.tm_year + 1900) + "_" + std::to_string(t.tm_mon + 1) + "_" +
                      std::to_string(t.tm_mday) + " " + time;
    return texts;
}

// Cuts UTF-8 text into pieces of at most PieceLength UTF-16 units without splitting a character.
// Joined again in order, the pieces give the same text. If PieceLength were 5, "abcdef" would
// reach 5 units at "f", push "abcde", and leave "f" for the last piece.
std::vector<std::string> LogSystem::ListSeparation(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0, units = 0, i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how long the character is: 0xE2 means three bytes. A stray
        // continuation byte such as 0x80 counts as one, so the loop still moves forward on
        // malformed text.
        std::size_t bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A four-byte character is a surrogate pair in UTF-16 and counts twice. With one unit left
        // in a piece it does not fit and moves whole to the next.
        std::size_t charUnits = bytes == 4 ? 2 : 1;
        if (units + charUnits > PieceLength) {
            pieces.push_back(text.substr(start, i - start));
            start = i;
            units = 0;
        }
        units += charUnits;
        // Clamped so that a character cut off at the end of the text cannot push the index past
        // the size.
        i += std::min(bytes, text.size() - i);
    }
    // Adds the remainder. Empty text never enters the loop and yields one empty piece, so the
    // result has at least one element.
    if (start < text.size() || pieces.empty()) pieces.push_back(text.substr(start));
    return pieces;
}

// Guards against a second share while one is running. The flows disable both buttons at their
// start; ShowResult enables them again, and so do the exits that show no popup.
void LogSystem::SetShareButtons(bool interactable) {
    if (auto* button = templateRefs.yesButton.Get()) button->SetInteractable(interactable);
    if (auto* button = templateRefs.noButton.Get()) button->SetInteractable(interactable);
}

// Called by both flows once the target is settled. It hides the request popup and disables the
// share button, through the timed routine only while the component is active and enabled.
void LogSystem::LockShareButton() {
    if (auto* popup = templateRefs.validationPopupRequest.Get()) popup->SetActive(false);
    if (isActiveAndEnabled())
        StartRoutine(WaitSharingRoutine());
    else if (auto* button = templateRefs.shareButton.Get())
        button->SetInteractable(false);
}

Engine::Routine LogSystem::WaitSharingRoutine() {
    if (auto* button = templateRefs.shareButton.Get()) button->SetInteractable(false);
    co_await Engine::WaitForSecondsRealtime{ShareLockSeconds};
    // Fetched again after the wait, because the button may have gone in the meantime.
    if (auto* button = templateRefs.shareButton.Get()) button->SetInteractable(true);
}

// Fills the result popup, shows it and frees the yes and no buttons, which ends a share. The
// wording depends on the member custom, so the flows must have set it before calling. Missing
// widgets are skipped one by one, so the rest still shows.
void LogSystem::ShowResult(bool active, const std::string& appChannel, const std::string& channel,
                           const std::string& error) {
    Engine::Image* status = templateRefs.statusImage.Get();
    if (active) {
        if (status) status->sprite = templateRefs.successImage;
        if (auto* label = templateRefs.textPopupStatus.Get()) {
            label->SetText("Successfully");
            label->color = ConsoleColors::ShareBlue;
        }
        // With no app identity, a channel other than the backup is replaced by the hint: an empty
        // appChannel and "general" show "Empty app-name", while "app_demo" and "general" show
        // "general".
        std::string where = !appChannel.empty() || channel == BackupChannel ? channel : "Empty app-name";
        if (auto* label = templateRefs.textPopup.Get())
            label->SetText(std::string("sent on Slack !") + "\n\n" + (custom ? "user: " : "Check on ") +
                           where);
    } else {
        if (status) {
            status->sprite = templateRefs.failureImage;
            // The size can only be set on a RectTransform; with another kind of transform the
            // picture keeps its size.
            if (auto* rect = dynamic_cast<Engine::RectTransform*>(status->transform()))
                rect->SetSizeDelta({282.0f, 282.0f});
        }
        if (auto* label = templateRefs.textPopupStatus.Get()) {
            label->SetText("Failure");
            label->color = ConsoleColors::Error;
        }
        if (auto* label = templateRefs.textPopup.Get())
            label->SetText(std::string("Error sending data to slack ") + (custom ? "user\n" : "channel\n") +
                           channel + "\n\n" + error);
        // The failure goes to the log as well, so it outlasts the popup. The flows pass an error
        // text from which the token has already been redacted.
        Engine::Debug::LogError(
            std::string(debugLogID) +
            (custom ? "Error sending data to slack user: " : "Error sending data to slack channel: ") +
            channel + "\n" + error);
    }
    if (auto* popup = templateRefs.validationPopup.Get()) popup->SetActive(true);
    SetShareButtons(true);
}

// Takes its strings by value because the routine outlives the call that starts it. References to
// the caller's locals would dangle after the wait.
Engine::Routine LogSystem::WaitPopupRoutine(bool active, std::string appChannel, std::string channel,
                                            std::string error) {
    ShowResult(active, appChannel, channel, error);
    co_await Engine::WaitForSecondsRealtime{5.0f};
    if (auto* popup = templateRefs.validationPopup.Get()) popup->SetActive(false);
}

namespace {

// The settings a share needs, or the reason it cannot start.
std::string CheckSettings(const Chat::ChatServiceSettings& settings) {
    // Completeness comes first, so the address test below runs on filled-in settings.
    if (!settings.IsComplete()) return "no chat service settings (Web API address and bot token)";
    if (!SlackWebApi::IsAllowedBaseAddress(settings.webApiBaseAddress))
        return "the chat service address must use https";
    // An empty string means the share may start; both flows stop on anything else.
    return {};
}

}  // namespace

// Entry point for a button. The task is dropped because nothing here waits for it; the user learns
// the outcome from the popup.
void LogSystem::ShareLogsWithFileFromButton() {
    (void)ShareLogsWithFile();
}

// Settles the target, posts the summary, threads the single log under it in the detail view, then
// uploads the full list as a file to the same thread. Each step needs an accepted reply from the
// one before. A failure is shown through fail and ends the flow, so messages already posted stay
// in the chat.
Engine::Task<> LogSystem::ShareLogsWithFile() {
    // The component can be destroyed during a co_await. Each wait is therefore followed by a test
    // of self, which must come before any use of members or of the lambdas, since they capture
    // this.
    Engine::Ref<LogSystem> self(this);
    SetShareButtons(false);
    // Reset for each share, because the value from a previous share to a user would change the
    // popup's wording and switch off the backup channel.
    custom = false;
    DropdownHandler* picker = DropdownHandler::GetInstance();
    std::string channel = picker ? picker->GetDropdownResult() : std::string();
    // Used when there is no dropdown or it returns nothing.
    if (channel.empty()) channel = InGameEditor::Instance()->defaultSlackChannel;
    std::string previousChannel, error, appChannel;
    auto settings = Chat::ChatServiceSettings::Load();
    // Copied into the coroutine, so the lambdas can refer to it across all the waits.
    const std::string token = settings->botToken;
    // Shows a failure after taking the token out of the reason, which may contain text from the
    // service. It captures by reference, so it sees appChannel as it is at the call: empty until
    // the texts are built. The timed routine is started only on an active component; otherwise the
    // popup is filled directly.
    auto fail = [&](const std::string& where, const std::string& why) {
        std::string safeWhy = SlackWebApi::Redact(why, token);
        if (isActiveAndEnabled())
            StartRoutine(WaitPopupRoutine(false, appChannel, where, safeWhy));
        else
            ShowResult(false, appChannel, where, safeWhy);
    };
    auto logLine = [&](const std::string& line) { LogShareLine(SlackWebApi::Redact(line, token)); };
    // Runs before any request, so the token is not sent when the settings are incomplete or the
    // address is not allowed.
    if (std::string problem = CheckSettings(*settings); !problem.empty()) {
        fail(channel, problem);
        co_return;
    }
    SlackWebApi api(settings->webApiBaseAddress);

    std::string typed = templateRefs.customShare ? templateRefs.customShare->text() : std::string();
    // A typed "#dev" is a channel, not a user. custom stays false, so the backup channel, the id
    // lookup and the join below still apply.
    if (channel == CustomChannelEntry && !typed.empty() && typed[0] == '#') {
        channel = typed;
    } else if (channel == CustomChannelEntry) {
        // Drops leading "@" signs: "@ann" becomes "ann". For "@" alone or empty input the search
        // finds nothing, min turns npos into the text's size, and substr gives an empty string.
        channel = typed.substr(std::min(typed.find_first_not_of('@'), typed.size()));
        if (channel.empty()) {
            // Nothing was typed, so the flow ends without a popup. ShowResult will not run, hence
            // the buttons are freed here.
            SetShareButtons(true);
            co_return;
        }
        // Keeps the typed name for messages, because channel is about to become the user's id.
        previousChannel = channel;
        custom = true;
        Reply members = co_await api.GetSlackMember(token);
        if (!self) co_return;
        Verdict verdict = Judge(members);
        if (verdict.kind == Verdict::Kind::NoReply) {
            Engine::Debug::LogError(std::string(debugLogID) + "No response from users list");
            fail(previousChannel, "No response from users list");
            co_return;
        }
        if (verdict.kind == Verdict::Kind::BadStatus) {
            logLine("Error when sending request to slack user: " + previousChannel + ": " + verdict.status);
            fail(previousChannel, verdict.status);
            co_return;
        }
        std::string searchError;
        channel = SlackWebApi::FindUserID(channel, verdict.body, searchError);
        // "-1" marks a user who was not found; searchError then holds the reason.
        if (channel == "-1") {
            logLine("No user found in slack: " + previousChannel + ": " + searchError);
            fail(previousChannel, searchError);
            co_return;
        }
    }

    // Comes after the user lookup, so a share that failed there has not started the lock of the
    // share button.
    LockShareButton();
    ShareTexts texts = BuildShareTexts();
    appChannel = texts.appChannel;
    // Rows that name the typed user rather than the user's id.
    auto named = [&] { return custom ? previousChannel : channel; };

    std::string threadTs;
    {
        // No thread exists yet, so the last argument is empty. The stamp of the accepted reply
        // becomes the thread for everything that follows.
        Reply reply = co_await api.SendCurlSlackRequest("true", texts.summary, channel, token, "");
        if (!self) co_return;
        Verdict verdict = Judge(reply);
        // Refused stands last because it declares locals. A case label after it would jump over
        // their initialization, which C++ does not allow.
        switch (verdict.kind) {
            case Verdict::Kind::NoReply:
                logLine("No response from request when sending message to slack channel: " + channel + ": " +
                        NoResponse);
                fail(channel, NoResponse);
                co_return;
            case Verdict::Kind::BadStatus:
                logLine("Error when sending request to slack channel: " + channel + ": " + verdict.status);
                fail(channel, verdict.status);
                co_return;
            case Verdict::Kind::Accepted:
                threadTs = verdict.ts;
                break;
            case Verdict::Kind::Refused:
                error = verdict.code;
                // Only a missing channel is worth a second try elsewhere. A user has no backup,
                // and a failed backup channel must not be tried again. So "app_demo" with
                // channel_not_found moves on to BackupChannel, while the same channel with
                // not_in_channel fails here.
                if (custom || verdict.code != "channel_not_found" || channel == BackupChannel) {
                    error = verdict.code + verdict.StatusWithBlank();
                    logLine("Error when sending request to slack channel: " + channel + ": " + error);
                    fail(channel, error);
                    co_return;
                }
                previousChannel = channel;
                // Overwritten rather than kept aside, so the single log, the id lookup and the
                // file all go to the backup channel too.
                channel = BackupChannel;
                Reply backup = co_await api.SendCurlSlackRequest("true", texts.summary, channel, token, "");
                if (!self) co_return;
                Verdict fallback = Judge(backup);
                // Names the first channel, so the log tells why the backup was used at all.
                std::string missing = "Error when sending message to slack channel: " + previousChannel +
                                      ": channel_not_found.\n";
                switch (fallback.kind) {
                    case Verdict::Kind::NoReply:
                        logLine(
                            std::string("No response from request when sending message to slack channel: ") +
                            BackupChannel + ": " + NoResponse);
                        fail(BackupChannel, NoResponse);
                        co_return;
                    case Verdict::Kind::BadStatus:
                        logLine(missing + "Failed to backup on #share-logs channel: " + fallback.status);
                        fail(BackupChannel, fallback.status + " channel_not_found");
                        co_return;
                    case Verdict::Kind::Refused:
                        Engine::Debug::LogWarning(SlackWebApi::Redact(
                            std::string(debugLogID) + missing + "Failed to backup on #share-logs channel: " +
                                fallback.code + fallback.StatusWithBlank(),
                            token));
                        fail(BackupChannel, fallback.code + fallback.StatusWithBlank());
                        co_return;
                    case Verdict::Kind::Accepted:
                        // The thread must hang on the message that was accepted, which is the one
                        // in the backup channel.
                        threadTs = fallback.ts;
                        error.clear();
                        Engine::Debug::LogWarning(
                            std::string(debugLogID) + missing +
                            "Successfully sent on the Slack backup channel! Check on #share-logs");
                        break;
                }
                break;
        }
    }

    // In the detail view the chosen log is posted as a message of its own, before the file with
    // the full list.
    if (_isLogDetail) {
        Reply reply =
            co_await api.SendCurlSlackRequest("true", texts.singleLogInfo, channel, token, threadTs);
        if (!self) co_return;
        Verdict verdict = Judge(reply);
        if (verdict.kind == Verdict::Kind::NoReply) {
            logLine("No response from request when sending message to slack channel: " + named() +
                    " to share a log detail. Error: No response from request when sending log detail");
            fail(named(), "No response from request when sending log detail");
            co_return;
        }
        if (verdict.kind == Verdict::Kind::BadStatus) {
            logLine("Error when sending request to slack channel: " + named() + ": " + verdict.status);
            fail(named(), verdict.status);
            co_return;
        }
        if (verdict.kind == Verdict::Kind::Refused) {
            logLine("Error when sending request to slack channel: " + named() + ": " + verdict.code +
                    verdict.StatusWithBlank());
            fail(named(), verdict.code + verdict.StatusWithBlank());
            co_return;
        }
    }

    // The upload and the join take an id instead of a name. For a user, channel already holds one,
    // so only channels are looked up.
    std::string id = channel;
    if (!custom) {
        Reply reply = co_await api.GetSlackChannels(token);
        if (!self) co_return;
        Verdict verdict = Judge(reply);
        if (verdict.kind == Verdict::Kind::NoReply) {
            logLine("No response from request when getting channel id: " + channel);
            fail(channel, NoResponse);
            co_return;
        }
        if (verdict.kind == Verdict::Kind::BadStatus) {
            logLine("Error when when getting channel id: " + channel + ": " + verdict.status);
            fail(channel, verdict.status);
            co_return;
        }
        if (verdict.kind == Verdict::Kind::Refused) {
            logLine("Error when when getting channel id: " + channel + ": " + verdict.code + verdict.status);
            fail(channel, verdict.code + verdict.status);
            co_return;
        }
        std::string searchError;
        // The lookup gets the name without its "#", so "#general" is searched as "general".
        id = SlackWebApi::FindChannelID(WithoutHash(channel), verdict.body, searchError);
        if (id == "-1") {
            fail(channel, searchError);
            co_return;
        }
    }

    {
        Reply reply = co_await api.SendFileToSlack(texts.allLogsInfo, id, token, texts.fileName, threadTs);
        if (!self) co_return;
        Verdict verdict = Judge(reply);
        if (verdict.kind == Verdict::Kind::NoReply) {
            logLine(NoResponse);
            fail(channel, NoResponse);
            co_return;
        }
        if (verdict.kind == Verdict::Kind::BadStatus) {
            logLine("Error when sending file to slack channel: " + named() + ": " + verdict.status);
            fail(named(), verdict.status);
            co_return;
        }
        if (verdict.kind == Verdict::Kind::Refused) {
            // Not being a member can be cured by joining, so this one refusal leads on to the
            // join. Other refusals, and all refusals for a user, end the share.
            if (custom || verdict.code != "not_in_channel") {
                logLine("Error when sending request to slack channel: " + named() + ": " + verdict.code +
                        verdict.StatusWithBlank());
                fail(named(), verdict.code + verdict.StatusWithBlank());
                co_return;
            }
            // The join and the second send report a missing reply and a bad status alike; only
            // the refusal's line differs.
            auto afterJoinFailed = [&](const Verdict& v, const std::string& refusedLine) {
                // Returns true once a failure has been shown, and the caller must then co_return.
                // Only an accepted reply gives false.
                if (v.kind == Verdict::Kind::NoReply) {
                    logLine("No response from request when joining channel: " + channel);
                    fail(channel, NoResponse);
                    return true;
                }
                if (v.kind == Verdict::Kind::BadStatus) {
                    logLine("Error when sending request when joining channel: " + channel +
                            ": not_in_channel" + v.StatusWithBlank());
                    fail(channel, "not_in_channel" + v.StatusWithBlank());
                    return true;
                }
                if (v.kind == Verdict::Kind::Refused) {
                    logLine(refusedLine + channel + ": " + v.code + v.StatusWithBlank());
                    fail(channel, v.code + v.StatusWithBlank());
                    return true;
                }
                return false;
            };
            Reply joined = co_await api.JoinSlackChannel(token, id);
            if (!self) co_return;
            if (afterJoinFailed(Judge(joined), "Error when joining slack channel: ")) co_return;
            // One more try after the join, with the same file and thread stamp, so the file still
            // belongs to the summary posted earlier. A second refusal is final.
            Reply again =
                co_await api.SendFileToSlack(texts.allLogsInfo, id, token, texts.fileName, threadTs);
            if (!self) co_return;
            if (afterJoinFailed(Judge(again), "Error when sending request to slack channel: ")) co_return;
        }
    }

    // The popup should show the name the user typed, not the id it was turned into.
    if (custom) channel = previousChannel;
    if (isActiveAndEnabled())
        StartRoutine(WaitPopupRoutine(true, appChannel, channel, ""));
    else
        ShowResult(true, appChannel, channel, "");
}

// Sends the logs as chat messages instead of a file: it settles the target, posts the summary,
// then posts the body in its thread, split if it is long. The self tests, the redaction and the
// backup rule work as in ShareLogsWithFile.
Engine::Task<> LogSystem::ShareLogsWithText() {
    Engine::Ref<LogSystem> self(this);
    SetShareButtons(false);
    custom = false;
    DropdownHandler* picker = DropdownHandler::GetInstance();
    std::string channel = picker ? picker->GetDropdownResult() : std::string();
    // Falls back to the backup channel, where the file flow uses the editor's default channel.
    if (channel.empty()) channel = BackupChannel;
    std::string error, previousChannel, appChannel;
    auto settings = Chat::ChatServiceSettings::Load();
    const std::string token = settings->botToken;
    // Serves success and failure alike; success passes an empty reason.
    auto popup = [&](bool active, const std::string& where, const std::string& why) {
        std::string safeWhy = SlackWebApi::Redact(why, token);
        if (isActiveAndEnabled())
            StartRoutine(WaitPopupRoutine(active, appChannel, where, safeWhy));
        else
            ShowResult(active, appChannel, where, safeWhy);
    };
    if (std::string problem = CheckSettings(*settings); !problem.empty()) {
        popup(false, channel, problem);
        co_return;
    }
    SlackWebApi api(settings->webApiBaseAddress);

    std::string userFailure;
    if (channel == CustomChannelEntry) {
        channel = templateRefs.customShare ? templateRefs.customShare->text() : std::string();
        if (channel.empty()) {
            // No popup follows an empty entry, so the buttons are freed here.
            SetShareButtons(true);
            co_return;
        }
        previousChannel = channel;
        custom = true;
        Reply members = co_await api.GetSlackMember(token);
        if (!self) co_return;
        if (!members) {
            Engine::Debug::LogError(std::string(debugLogID) + "No response from users list");
            // The failure is only noted here. It is shown after LockShareButton, so the request
            // popup is hidden before the result appears.
            userFailure = "no response from users list";
        } else {
            try {
                // Without a match, channel keeps the typed text and the post below is tried with
                // it.
                if (auto id = SlackWebApi::FindId("members", channel, members->Response().Body()))
                    channel = *id;
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string(debugLogID) + "Invalid parsing from slack response. " +
                                        e.what());
                // An exception from reading the member list becomes a popup text instead of
                // escaping the coroutine.
                userFailure = "invalid parsing from slack response";
            }
        }
    }

    LockShareButton();
    if (!userFailure.empty()) {
        popup(false, previousChannel, userFailure);
        co_return;
    }
    ShareTexts texts = BuildShareTexts();
    appChannel = texts.appChannel;

    std::string threadTs;
    {
        Reply reply = co_await api.SendCurlSlackRequest("true", texts.summary, channel, token, "");
        if (!self) co_return;
        Verdict verdict = Judge(reply);
        switch (verdict.kind) {
            case Verdict::Kind::NoReply:
                popup(false, channel, NoResponse);
                co_return;
            case Verdict::Kind::BadStatus:
                popup(false, channel, verdict.status);
                co_return;
            case Verdict::Kind::Accepted:
                threadTs = verdict.ts;
                break;
            case Verdict::Kind::Refused:
                // Same rule as in the file flow: only a missing channel, neither a user nor the
                // backup itself, gets the second try.
                if (custom || verdict.code != "channel_not_found" || channel == BackupChannel) {
                    popup(false, channel, verdict.code + verdict.StatusWithBlank());
                    co_return;
                }
                previousChannel = channel;
                channel = BackupChannel;
                Reply backup = co_await api.SendCurlSlackRequest("true", texts.summary, channel, token, "");
                if (!self) co_return;
                Verdict fallback = Judge(backup);
                switch (fallback.kind) {
                    case Verdict::Kind::NoReply:
                        popup(false, channel, NoResponse);
                        co_return;
                    case Verdict::Kind::BadStatus:
                        // Shows both failures together: the first channel was not found, and the
                        // backup answered with this status.
                        popup(false, channel, "channel_not_found" + fallback.StatusWithBlank());
                        co_return;
                    case Verdict::Kind::Refused:
                        popup(false, channel, fallback.code + fallback.StatusWithBlank());
                        co_return;
                    case Verdict::Kind::Accepted:
                        threadTs = fallback.ts;
                        Engine::Debug::LogWarning(
                            std::string(debugLogID) + "Channel not found: " + previousChannel +
                            "\nSuccessfully sent on the Slack backup channel! Check on #share-logs");
                        break;
                }
                break;
        }
    }

    // The body follows in the thread; the result is shown once every piece was accepted.
    std::vector<std::string> pieces = Utf16Length(texts.logsListStr) < SinglePostLimit
                                          ? std::vector<std::string>{texts.logsListStr}
                                          : ListSeparation(texts.logsListStr);
    // Each piece waits for the reply to the one before, which keeps the thread in reading order.
    // The first failure stops the loop; pieces already accepted stay in the thread.
    for (const std::string& piece : pieces) {
        Reply reply = co_await api.SendCurlSlackRequest("true", piece, channel, token, threadTs);
        if (!self) co_return;
        Verdict verdict = Judge(reply);
        if (verdict.kind == Verdict::Kind::NoReply) {
            popup(false, channel, NoResponse);
            co_return;
        }
        if (verdict.kind == Verdict::Kind::BadStatus) {
            popup(false, channel, verdict.status);
            co_return;
        }
        if (verdict.kind == Verdict::Kind::Refused) {
            popup(false, channel, verdict.code + verdict.StatusWithBlank());
            co_return;
        }
    }
    // A user is named as typed, since channel may hold the id by now.
    popup(true, custom ? previousChannel : channel, "");
}

}  // namespace Zarvex::IngameEditor::Console
