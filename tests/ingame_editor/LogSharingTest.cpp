/*
 * These tests share console logs with a chat service that runs as a local fake. A share picks its
 * destination from the picker, posts a summary, and then adds the rest to the thread of that
 * summary, either as an uploaded file or as text cut into pieces. Each test scripts the fake, runs
 * the share to its end on the main thread, and then reads the recorded requests, the popup and the
 * log lines. The settings file must point to the fake before a share starts, so SetUp writes it.
 * Further tests call the web client and the destination picker directly.
 */
#include <fstream>
#include <functional>

#include "engine/net/HttpRequest.h"
#include "engine/reflection/Resources.h"
#include "engine/ui/Dropdown.h"
#include "ingame_editor/chat/SlackWebApi.h"
#include "ingame_editor/console/DropdownHandler.h"
#include "tests/fakes/FakeChatService.h"
#include "tests/fakes/MainThreadPump.h"
#include "tests/ingame_editor/ConsoleFixture.h"

namespace EditorTests {
namespace {

using Fakes::FakeChatService;
using Zarvex::IngameEditor::Chat::SlackWebApi;
using Zarvex::IngameEditor::Console::DropdownHandler;
using Names = std::vector<std::string>;

// Adds a running chat service, its settings file and helpers for choosing a destination and
// reading the result.
class LogSharing : public ConsoleFixture {
protected:
    // The base set-up comes first because the settings are written into its overlay folder. The
    // channel made here is the default destination and also the backup.
    void SetUp() override {
        ConsoleFixture::SetUp();
        ASSERT_TRUE(chat.IsRunning());
        chat.AddChannel("share-logs", "C1");
        WriteSettings(chat.BaseUrl(), FakeChatService::DefaultToken);
    }
    // The values are pasted into the JSON without escaping, so they must contain no quotes or
    // backslashes.
    void WriteSettings(const std::string& address, const std::string& token) {
        std::filesystem::create_directories(overlay.Path() / "InGameEditor");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the cache is cleared below.
        std::ofstream(overlay.Path() / "InGameEditor" / "ChatServiceSettings.json")
            << "{\"webApiBaseAddress\": \"" << address << "\", \"botToken\": \"" << token << "\"}";
        // Without this the next share could still work with settings loaded earlier.
        Engine::Resources::ClearCache();
    }
    void StartWithEntries(int count) {
        StartConsole();
        for (int i = 0; i < count; ++i) console->HandleLog("entry " + std::to_string(i), "at frame\n", 3);
        Drain();
    }
    // The destination the picker answers, as if chosen.
    void Choose(const std::string& entry, const std::string& typed = "") {
        // The picker is made once and kept, so a later call only replaces the choice. The typed
        // text is written each time, which also removes what an earlier call left.
        if (!picker) {
            picker = UiPart<DropdownHandler>("Picker", nullptr);
            Engine::EngineLoop::RunFrames(1);  // its first frame empties the choice
        }
        picker->result = entry;
        console->templateRefs.customShare->SetText(typed);
    }
    // The task needs the main thread to go on, so waiting for it without pumping would never end.
    // A failed share must finish normally too: it reports through popup and log, not through an
    // exception. The ASSERT leaves only this helper, not the calling test.
    void Run(Engine::Task<> task) {
        ASSERT_TRUE(Fakes::MainThreadPump::RunUntil([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
    std::string Popup() const { return console->templateRefs.textPopup->text(); }
    std::string Status() const { return console->templateRefs.textPopupStatus->text(); }
    bool Logged(const std::string& fragment) const {
        for (const auto& line : logs.Lines())
            if (line.Message.find(fragment) != std::string::npos) return true;
        return false;
    }

    FakeChatService chat;
    DropdownHandler* picker = nullptr;
};

// With entry 1 open in the detail view, the share sends three things: the summary, that entry and
// the file with all three.
TEST_F(LogSharing, FileFlowPostsTheSummaryTheOpenEntryAndTheFileInOneThread) {
    StartWithEntries(3);
    LogTemplate* clicked = MakeRow(nullptr);
    clicked->index->SetText("1");
    console->ShowLogDetails(*clicked);
    Run(console->ShareLogsWithFile());

    auto posts = chat.Requests(FakeChatService::PostMessage);
    ASSERT_EQ(posts.size(), 2u);
    // The parts are compared in the order they were sent. The summary has no thread_ts because it
    // starts the thread.
    EXPECT_EQ(FakeChatService::PartNames(posts[0]), (Names{"as_user", "text", "token", "channel"}));
    EXPECT_EQ(FakeChatService::Part(posts[0], "as_user"), "true");
    EXPECT_EQ(FakeChatService::Part(posts[0], "channel"), "#share-logs");
    EXPECT_NE(FakeChatService::Part(posts[0], "text")->find("*Log Type:* Log | *From:* "), std::string::npos);
    // rfind from position 0 tests for a prefix, so a charset after the type is accepted.
    EXPECT_EQ(posts[0].Parts[1].ContentType.rfind("text/plain", 0), 0u);
    EXPECT_EQ(FakeChatService::PartNames(posts[1]),
              (Names{"as_user", "text", "token", "channel", "thread_ts"}));
    // The thread named by the second post must also appear in the upload, so that both hang under
    // the summary.
    std::string thread = *FakeChatService::Part(posts[1], "thread_ts");
    EXPECT_FALSE(thread.empty());
    EXPECT_NE(FakeChatService::Part(posts[1], "text")->find("] - [1] - Type: Info\nentry 1"),
              std::string::npos);

    auto uploads = chat.Requests(FakeChatService::Upload);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(FakeChatService::PartNames(uploads[0]),
              (Names{"title", "token", "channels", "content", "filename", "thread_ts"}));
    // Posts name the channel as "#share-logs", but the upload needs its id, which has to be looked
    // up first.
    EXPECT_EQ(FakeChatService::Part(uploads[0], "channels"), "C1");
    EXPECT_EQ(FakeChatService::Part(uploads[0], "filename"),
              *FakeChatService::Part(uploads[0], "title") + ".txt");
    EXPECT_EQ(FakeChatService::Part(uploads[0], "thread_ts"), thread);
    std::string content = *FakeChatService::Part(uploads[0], "content");
    EXPECT_NE(content.find("Logs Count: 3 | From: "), std::string::npos);
    EXPECT_NE(content.find("(Info: 3 | Warning: 0 | Error/Assert/Exception: 0)"), std::string::npos);
    EXPECT_EQ(Status(), "Successfully");
    EXPECT_EQ(Popup(), "sent on Slack !\n\nCheck on #share-logs");
    EXPECT_FALSE(console->templateRefs.shareButton->interactable());  // locked for 5 s
    EXPECT_TRUE(console->templateRefs.yesButton->interactable());
    RunSeconds(5.1);
    EXPECT_TRUE(console->templateRefs.shareButton->interactable());
}

// The summary is tried on the chosen channel, refused, and sent again to the backup. No entry is
// open, so these two attempts are all the posts.
TEST_F(LogSharing, AMissingChannelFallsBackOnTheBackupChannelWithItsWarning) {
    StartWithEntries(1);
    Choose("#missing");
    Run(console->ShareLogsWithFile());
    auto posts = chat.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].first, "#missing");
    EXPECT_EQ(posts[1].first, "#share-logs");
    // The share counts as a success, so the failed first attempt is visible only in the log.
    EXPECT_TRUE(
        Logged("Error when sending message to slack channel: #missing: channel_not_found.\n"
               "Successfully sent on the Slack backup channel! Check on #share-logs"));
    // The rest of the share follows the summary to the backup channel: C1 is its id.
    ASSERT_EQ(chat.Count(FakeChatService::Upload), 1u);
    EXPECT_EQ(FakeChatService::Part(chat.Requests(FakeChatService::Upload)[0], "channels"), "C1");
    EXPECT_EQ(Popup(), "sent on Slack !\n\nCheck on #share-logs");
}

TEST_F(LogSharing, AChannelTheBotHasNotJoinedGetsOneJoinAndOneSecondUpload) {
    // The false means that the bot is not a member. Posting works all the same, but the upload is
    // refused until the bot has joined.
    chat.AddChannel("team", "C2", false);
    StartWithEntries(1);
    Choose("#team");
    Run(console->ShareLogsWithFile());
    EXPECT_EQ(chat.Count(FakeChatService::Join), 1u);
    EXPECT_EQ(FakeChatService::Part(chat.Requests(FakeChatService::Join)[0], "channel"), "C2");
    // One refused upload, one join by channel id, one repeated upload.
    EXPECT_EQ(chat.Count(FakeChatService::Upload), 2u);
    EXPECT_EQ(Status(), "Successfully");
    EXPECT_EQ(Popup(), "sent on Slack !\n\nCheck on #team");  // the app channel is known
}

TEST_F(LogSharing, ASecondRefusalAfterTheJoinFailsTheShare) {
    chat.AddChannel("team", "C2", false);
    // The first upload is already refused for the missing membership. This refuses the second one
    // too, after the join.
    chat.RefuseWith(FakeChatService::Upload, 2, "not_in_channel");
    StartWithEntries(1);
    Choose("#team");
    Run(console->ShareLogsWithFile());
    // Still one: a second refusal ends the share instead of starting another round of joining.
    EXPECT_EQ(chat.Count(FakeChatService::Join), 1u);
    EXPECT_EQ(Status(), "Failure");
    // The status reads OK because the service refuses in the body of a successful HTTP reply, so
    // the error name in front carries the reason.
    EXPECT_EQ(Popup(),
              "Error sending data to slack channel\n#team\n\n"
              "not_in_channel status code: OK, reason phrase: OK");
    EXPECT_TRUE(Logged("Error when sending request to slack channel: #team: not_in_channel status code: OK"));
}

// First a user who exists, then one who does not.
TEST_F(LogSharing, ATypedUserGetsTheFileInAThreadOfADirectMessage) {
    chat.AddMember("ana", "U1");
    StartWithEntries(2);
    // The typed text counts only with the custom entry. Both leading @ signs are removed before
    // the search for the name.
    Choose(LogSystem::CustomChannelEntry, "@@ana");
    Run(console->ShareLogsWithFile());
    EXPECT_EQ(chat.Count(FakeChatService::UsersList), 1u);
    // A direct message uses the user id for the posts and for the upload, so no channel has to be
    // looked up.
    EXPECT_EQ(chat.Count(FakeChatService::ChannelsList), 0u);
    ASSERT_EQ(chat.Posts().size(), 1u);
    EXPECT_EQ(chat.Posts()[0].first, "U1");
    EXPECT_EQ(FakeChatService::Part(chat.Requests(FakeChatService::Upload)[0], "channels"), "U1");
    EXPECT_EQ(Popup(), "sent on Slack !\n\nuser: ana");

    // An unknown user fails before the share is locked.
    Choose(LogSystem::CustomChannelEntry, "bob");
    // Opened by hand to show that this failure leaves it open, so the user can correct the name.
    console->templateRefs.validationPopupRequest->SetActive(true);
    // Waits out the 5 s lock of the first share, or the button would be locked for that reason and
    // the last check would say nothing.
    RunSeconds(5.1);
    Run(console->ShareLogsWithFile());
    EXPECT_EQ(Popup(), "Error sending data to slack user\nbob\n\nno corresponding user ID for bob");
    EXPECT_TRUE(console->templateRefs.validationPopupRequest->activeSelf());
    EXPECT_TRUE(console->templateRefs.shareButton->interactable());
}

// Measures the body of a short share first, then grows the message to reach an exact length, and
// finally lets a piece be refused.
TEST_F(LogSharing, TextFlowCutsALongBodyIntoPiecesPostedInOrderAfterTheSummary) {
    StartWithEntries(1);
    Run(console->ShareLogsWithText());
    auto posts = chat.Requests(FakeChatService::PostMessage);
    ASSERT_EQ(posts.size(), 2u);
    // Length is counted in UTF-16 units, like the limit of the pieces, and not in bytes.
    std::size_t shortBody = LogSystem::Utf16Length(*FakeChatService::Part(posts[1], "text"));
    EXPECT_EQ(Popup(), "sent on Slack !\n\nCheck on #share-logs");

    // The same share with the message grown so that the body is 40,001 characters long.
    console->ClearLogs();
    // Lines queued by now would be drained along with the new entry and make the body longer than
    // planned.
    console->Queue()->TakeAll();
    chat.Server().ClearRequests();
    // Adds exactly what the short body lacks to 40001. This works because the rest of the body
    // keeps its length; the time stamp of an entry with a trace is of fixed width.
    console->HandleLog("entry 0" + std::string(40001 - shortBody, 'x'), "at frame\n", 3);
    Drain();
    Run(console->ShareLogsWithText());
    posts = chat.Requests(FakeChatService::PostMessage);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_FALSE(FakeChatService::Part(posts[0], "thread_ts").has_value());
    // 40001 = 39500 + 501. The text is plain ASCII, so bytes and UTF-16 units are the same number
    // here.
    EXPECT_EQ(FakeChatService::Part(posts[1], "text")->size(), 39500u);
    EXPECT_EQ(FakeChatService::Part(posts[2], "text")->size(), 501u);
    EXPECT_EQ(FakeChatService::Part(posts[1], "thread_ts"), FakeChatService::Part(posts[2], "thread_ts"));
    EXPECT_EQ(Popup(), "sent on Slack !\n\nCheck on #share-logs");

    // A refused piece fails the share.
    chat.Server().ClearRequests();
    // The count runs over the whole life of the service and is not reset by ClearRequests: 2 posts
    // in the first share, 3 in the second, then the summary as the 6th and this piece as the 7th.
    chat.RefuseWith(FakeChatService::PostMessage, 7, "msg_too_long");  // the first piece of the third share
    RunSeconds(5.1);
    Run(console->ShareLogsWithText());
    EXPECT_EQ(Status(), "Failure");
    EXPECT_EQ(Popup(),
              "Error sending data to slack channel\n#share-logs\n\nmsg_too_long status code: OK, reason "
              "phrase: OK");
}

// Covers a body over the limit, one that is an exact multiple of it, and a character lying on the
// cut.
TEST(LogSharingPieces, PiecesOfAtMost39500UnitsNeverCutACharacter) {
    EXPECT_EQ(LogSystem::ListSeparation(std::string(40000, 'a')).size(), 2u);
    // 79000 = 2 * 39500, so an exact multiple must not leave an empty third piece.
    auto two = LogSystem::ListSeparation(std::string(79000, 'a'));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].size(), 39500u);
    // A four-byte character (two UTF-16 units) that would straddle the cut moves to the next piece.
    std::string text = std::string(39499, 'a') + "\xF0\x9F\x98\x80" + "b";
    auto pieces = LogSystem::ListSeparation(text);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], std::string(39499, 'a'));
    EXPECT_EQ(pieces[1],
              "\xF0\x9F\x98\x80"
              "b");
}

// A reply that repeats the token in its error text is the way by which it could get into the popup
// and the log.
TEST_F(LogSharing, TheTokenReachesNoLogLineAndNoPopup) {
    chat.RefuseWith(FakeChatService::PostMessage, 1, std::string("bad ") + FakeChatService::DefaultToken);
    StartWithEntries(1);
    Run(console->ShareLogsWithFile());
    EXPECT_EQ(Status(), "Failure");
    EXPECT_EQ(Popup().find(FakeChatService::DefaultToken), std::string::npos);
    // The rest of the error text stays readable, with only the token replaced.
    EXPECT_NE(Popup().find("bad [token]"), std::string::npos);
    for (const auto& line : logs.Lines())
        EXPECT_EQ(line.Message.find(FakeChatService::DefaultToken), std::string::npos);
}

// Three set-ups that cannot work, each with its own message: an address where nothing answers, an
// address without TLS, and no settings file.
TEST_F(LogSharing, ARefusedPortOrMissingSettingsFailWithAClearPopup) {
    WriteSettings(Fakes::FakeHttpServer::ClosedUrl(""), FakeChatService::DefaultToken);
    StartWithEntries(1);
    Run(console->ShareLogsWithFile());
    EXPECT_EQ(Popup(), "Error sending data to slack channel\n#share-logs\n\nNo response from request");
    EXPECT_TRUE(Logged("Exception when sending HTTP request: "));
    RunSeconds(5.1);

    WriteSettings("http://chat.example.invalid", FakeChatService::DefaultToken);  // no TLS: refused
    Run(console->ShareLogsWithText());
    EXPECT_EQ(Popup(),
              "Error sending data to slack channel\n#share-logs\n\nthe chat service address must use https");
    // Removing the file is not enough, since the settings may be cached, so the cache is cleared
    // as well.
    std::filesystem::remove(overlay.Path() / "InGameEditor" / "ChatServiceSettings.json");
    Engine::Resources::ClearCache();
    RunSeconds(5.1);
    Run(console->ShareLogsWithFile());
    EXPECT_NE(Popup().find("no chat service settings"), std::string::npos);
    // None of the three shares got as far as the fake service.
    EXPECT_EQ(chat.Count(FakeChatService::PostMessage), 0u);
}

// Adds nothing to the fixture and only gives the client tests a suite name of their own.
class ChatClient : public LogSharing {};

TEST_F(ChatClient, PartsOfTheCallsAndTheSearchesInListReplies) {
    StartConsole();
    SlackWebApi api(chat.BaseUrl());
    const std::string token = FakeChatService::DefaultToken;
    // Waits for a call by pumping the main thread and gives null if the task failed, so callers
    // can check for a reply before using it.
    auto pump = [](Engine::Task<SlackWebApi::Reply> task) {
        EXPECT_TRUE(Fakes::MainThreadPump::RunUntil([&] { return task.IsCompleted(); }));
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    };
    ASSERT_NE(pump(api.SendCurlSlackRequest("true", "hi", "#share-logs", token, "")), nullptr);
    ASSERT_NE(pump(api.SendFileToSlack("body", "C1", token, "logs", "")), nullptr);
    ASSERT_NE(pump(api.GetSlackChannels(token)), nullptr);
    auto upload = chat.Requests(FakeChatService::Upload).at(0);
    EXPECT_EQ(upload.Parts.size(), 6u);
    EXPECT_EQ(upload.Parts.back().Name, "thread_ts");
    EXPECT_EQ(upload.Parts.back().Data, "");
    EXPECT_EQ(FakeChatService::PartNames(chat.Requests(FakeChatService::ChannelsList).at(0)),
              (Names{"token", "exclude_archived", "limit"}));
    // A wrong token is refused by the service; the reply still comes back.
    auto refused = pump(api.GetSlackMember("wrong"));
    ASSERT_NE(refused, nullptr);
    std::string error;
    EXPECT_EQ(SlackWebApi::FindUserID("ana", refused->Response().Body(), error), "-1");
    EXPECT_EQ(error, "no corresponding user ID for ana");

    struct Case {
        std::string content, name, id, error;
    };
    // The name appears twice, and the first match wins, so the id is U1.
    const std::string members =
        R"({"ok":true,"members":[{"name":"ana","id":"U1"},{"name":"ana","id":"U2"}]})";
    // Names are compared with their case. Text that is not JSON, and members that are not a list,
    // are both parsing errors, not a missing user.
    for (const Case& c : std::vector<Case>{
             {members, "ana", "U1", ""},
             {members, "Ana", "-1", "no corresponding user ID for Ana"},
             {"not json", "ana", "-1", "invalid parsing from slack response"},
             {R"({"members":{"name":"ana"}})", "ana", "-1", "invalid parsing from slack response"}}) {
        // One error variable serves all the cases, so each search has to replace what the one
        // before it left there.
        EXPECT_EQ(SlackWebApi::FindUserID(c.name, c.content, error), c.id) << c.content;
        EXPECT_EQ(error, c.error) << c.content;
    }
    // Valid JSON of the wrong shape is also a parsing error, and the channel search words it
    // differently from the user search.
    EXPECT_EQ(SlackWebApi::FindChannelID("general", "[]", error), "-1");
    EXPECT_EQ(error, "invalid parsing from slack response for channel ID");
    EXPECT_EQ(SlackWebApi::FindChannelID("general", R"({"channels":[{"name":"general","id":"C9"}]})", error),
              "C9");
}

}  // namespace
}  // namespace EditorTests

namespace EditorTests {
namespace {

// Lists the default channel, the app's own channel and the custom entry, and shows the input field
// only for the last.
TEST_F(LogSharing, ThePickerListsEachDestinationOnceAndShowsTheInputForACustomOne) {
    StartConsole();
    auto* list = UiPart<Engine::Dropdown>("List", nullptr);
    auto* typed = UiPart<Engine::InputField>("Typed", nullptr);
    auto* handler = UiPart<DropdownHandler>("Picker", nullptr);
    handler->dropdown = list;
    handler->inputField = typed;
    // The options are filled in during the first frame, so the dropdown and the input field have
    // to be set before it.
    Engine::EngineLoop::RunFrames(1);
    ASSERT_EQ(list->options.size(), 3u);
    EXPECT_EQ(list->options[0].text, "#share-logs");
    EXPECT_EQ(list->options[1].text.rfind("#app_", 0), 0u);
    EXPECT_EQ(list->options[2].text, LogSystem::CustomChannelEntry);
    EXPECT_EQ(handler->GetDropdownResult(), "#share-logs");
    EXPECT_FALSE(typed->gameObject()->activeSelf());
    // Position 2 is the custom entry. Changing the value is enough to update the result and show
    // the input.
    list->SetValue(2);
    EXPECT_EQ(handler->GetDropdownResult(), LogSystem::CustomChannelEntry);
    EXPECT_TRUE(typed->gameObject()->activeSelf());
    EXPECT_EQ(DropdownHandler::GetInstance(), handler);
    EXPECT_FALSE(handler->IsDropDownOpened());
}

}  // namespace
}  // namespace EditorTests

namespace EditorTests {
namespace {

// Each case breaks one step of the file flow and expects the popup and the log to name that step's
// error.
TEST_F(LogSharing, FileFlowFailuresNameTheStepAndTheReply) {
    struct Case {
        std::function<void(FakeChatService&)> script;
        std::string channel, error, line;
    };
    // The steps are the summary post, twice, then the channel lookup and the join. In the second
    // case the chosen channel is itself the backup, so channel_not_found is reported without
    // another attempt, although only the first post is refused.
    const std::vector<Case> cases{
        {[](FakeChatService& c) { c.FailWithStatus(FakeChatService::PostMessage, 1, 500); }, "#share-logs",
         "status code: InternalServerError, reason phrase: Internal Server Error",
         "Error when sending request to slack channel: #share-logs: status code: InternalServerError"},
        {[](FakeChatService& c) { c.RefuseWith(FakeChatService::PostMessage, 1, "channel_not_found"); },
         "#share-logs", "channel_not_found status code: OK, reason phrase: OK",
         "Error when sending request to slack channel: #share-logs: channel_not_found status code: OK"},
        {[](FakeChatService& c) { c.FailWithStatus(FakeChatService::ChannelsList, 1, 429); }, "#share-logs",
         "status code: 429, reason phrase: Too Many Requests",
         "Error when when getting channel id: #share-logs: status code: 429"},
        {[](FakeChatService& c) {
             c.AddChannel("team", "C2", false);
             c.RefuseWith(FakeChatService::Join, 1, "is_archived");
         },
         "#team", "is_archived status code: OK, reason phrase: OK",
         "Error when joining slack channel: #team: is_archived status code: OK"},
    };
    StartWithEntries(1);
    for (const Case& c : cases) {
        // A fresh service for each case starts the call counts at 1 again and carries over no
        // scripted failure. The settings must then be written again, as its address is different.
        FakeChatService peer;
        peer.AddChannel("share-logs", "C1");
        c.script(peer);
        WriteSettings(peer.BaseUrl(), FakeChatService::DefaultToken);
        Choose(c.channel);
        // Cleared so that a line of an earlier case cannot satisfy the checks of this one.
        logs.Clear();
        Run(console->ShareLogsWithFile());
        EXPECT_EQ(Popup(), "Error sending data to slack channel\n" + c.channel + "\n\n" + c.error) << c.line;
        EXPECT_TRUE(Logged(c.line)) << c.line;
        EXPECT_TRUE(Logged("Error sending data to slack channel: " + c.channel + "\n" + c.error)) << c.line;
        // Lets the 5 s lock run out while the service of this case still exists.
        RunSeconds(5.1);
    }
}

// Text typed under the custom entry is treated as a user, even with a leading #. The user list is
// asked once and knows no such name, yet the text flow goes on and posts summary and body to
// "#ops" as typed.
TEST_F(LogSharing, TextFlowTakesATypedHashNameAsAUserAndPostsToIt) {
    chat.AddChannel("ops", "C3");
    StartWithEntries(1);
    Choose(LogSystem::CustomChannelEntry, "#ops");
    Run(console->ShareLogsWithText());
    EXPECT_EQ(chat.Count(FakeChatService::UsersList), 1u);
    ASSERT_EQ(chat.Posts().size(), 2u);
    EXPECT_EQ(chat.Posts()[0].first, "#ops");
    EXPECT_EQ(Popup(), "sent on Slack !\n\nuser: #ops");
}

}  // namespace
}  // namespace EditorTests
