/*
 * These tests follow a log message from capture to display. Engine::Debug calls or HandleLog put a
 * message in a queue, a periodic drain turns queued messages into numbered entries, and filters,
 * counters, the detail view and clearing work on what was stored. A test therefore has to drain,
 * or let enough time run, before it looks at Logs(). The first two tests skip that path and build
 * entries and a list directly, while two others log from several threads to check the queue
 * against a running, then a dying, console.
 */
#include <atomic>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "ingame_editor/console/ConsoleColors.h"
#include "ingame_editor/console/LogButton.h"
#include "ingame_editor/console/LogList.h"
#include "tests/ingame_editor/ConsoleFixture.h"

namespace EditorTests {
namespace {

namespace ConsoleColors = Zarvex::IngameEditor::Console::ConsoleColors;
using Zarvex::IngameEditor::Console::LogList;

// Fixed-width form with two digits in every field and no AM or PM. regex_match compares the whole
// string, so a stamp of one form cannot pass for the other.
const std::regex InvariantTime(R"(\[\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\])");
// Day, month and hour may have one digit here, and the AM or PM suffix is required.
const std::regex CultureTime(R"(\[\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d:\d\d (AM|PM)\])");

// Checks that the two forms of capture differ in text and in time stamp. The traced entry loses
// its final line break in the description but keeps it in the short description, and its stamp has
// the fixed-width form.
TEST(LogEntryCapture, BothFormsOfCaptureAndTheSixtyCharacterRule) {
    auto traced = LogSystem::MakeEntry("a", "b\n", 3, 7);
    EXPECT_EQ(traced->GetLogDescription(), "a\nb");
    EXPECT_EQ(traced->GetLogShortDescription(), "a\nb\n");
    EXPECT_EQ(traced->GetIndex(), 7);
    EXPECT_TRUE(std::regex_match(traced->GetTime(), InvariantTime)) << traced->GetTime();

    // In this form both texts are the bare message, and the stamp is the 12-hour one.
    auto plain = LogSystem::MakeEntry("a", "", 3, 0);
    EXPECT_EQ(plain->GetLogDescription(), "a");
    EXPECT_EQ(plain->GetLogShortDescription(), "a");
    EXPECT_TRUE(std::regex_match(plain->GetTime(), CultureTime)) << plain->GetTime();

    // The joined text is message + "\n" + trace.
    std::string message(20, 'm');
    // 20 + 1 + 37 + 1 = 59 characters, counting the joining and the final line break, so the short
    // description is still the whole joined text.
    auto at59 = LogSystem::MakeEntry(message, std::string(37, 's') + "\n", 0, 0);
    EXPECT_EQ(at59->GetLogShortDescription(), message + "\n" + std::string(37, 's') + "\n");
    // One more character makes 60, and from there on the short description falls back to the
    // message alone.
    auto at60 = LogSystem::MakeEntry(message, std::string(38, 's') + "\n", 0, 0);
    EXPECT_EQ(at60->GetLogShortDescription(), message);
}

TEST(LogEntryCapture, TextFormsOfEntriesAndLists) {
    // The constructor takes type, description, short description, index and time, in that order.
    // ToString prints a name for types 2 and 3, but the bare number for 7, which has no name.
    LogEntry warning(2, "careful", "short", 3, "[t]");
    EXPECT_EQ(warning.ToString(), "[t] - [3] - Type: Warning\ncareful");
    LogEntry info(3, "hello", "hello", 0, "[t]");
    EXPECT_EQ(info.ToString(), "[t] - [0] - Type: Info\nhello");
    LogEntry odd(7, "x", "x", 1, "[t]");
    EXPECT_EQ(odd.ToString(), "[t] - [1] - Type: 7\nx");

    LogList list;
    EXPECT_EQ(list.ToString(), "");
    // The second list runs parallel to the first, with one null for each entry.
    list.AddLog({std::make_shared<LogEntry>(info), std::make_shared<LogEntry>(warning)}, {nullptr, nullptr});
    const std::string dashes = std::string(37, '-') + "\n";
    // The separator follows every entry, the last one included: a blank line, then 37 dashes.
    EXPECT_EQ(list.ToString(), info.ToString() + "\n\n" + dashes + warning.ToString() + "\n\n" + dashes);
    // The argument is a position in the list, not the entry's own index: position 1 finds the
    // warning, whose index is 3. A position past the end gives an empty text instead of failing.
    EXPECT_EQ(list.ToStringOneLog(1), warning.ToString());
    EXPECT_EQ(list.ToStringOneLog(5), "");
}

using LogConsole = ConsoleFixture;

// Sends one message of each kind and then 999 warnings, to show which list and which counter each
// type lands in.
TEST_F(LogConsole, StoresEntriesByTypeAndCountsUpTo999Plus) {
    StartConsole();
    EXPECT_EQ(Count(console->templateRefs.infoLogsCount), "0");
    Engine::Debug::Log("one");
    Engine::Debug::LogError("two");
    Engine::Debug::Write(Engine::LogType::Assert, "three");
    Engine::Debug::Write(Engine::LogType::Exception, "four");
    console->HandleLog("seven", "", 7);
    for (int i = 0; i < 999; ++i) console->HandleLog("w", "", 2);
    EXPECT_TRUE(console->Logs().empty());  // nothing before the drain
    Drain();
    // Five single messages plus 999 warnings make 1004.
    ASSERT_EQ(console->Logs().size(), 1004u);
    EXPECT_EQ(console->templateRefs.versionBuildInfo->text().rfind("v", 0),
              0u);  // "v" + version + " (" + build + ")"
    EXPECT_EQ(console->LogsInfo().size(), 1u);
    // Error, assert and exception share this list, and the message of unknown type 7 is counted
    // here as well: 1 + 1 + 1 + 1 = 4.
    EXPECT_EQ(console->LogsError().size(), 4u);
    ASSERT_EQ(console->UnknownLogs().size(), 1u);
    // The unknown entry is also kept in a list of its own, where it still has its overall index.
    // It was the fifth message, hence 4.
    EXPECT_EQ(console->UnknownLogs()[0]->GetIndex(), 4);
    EXPECT_EQ(Count(console->templateRefs.warningLogsCount), "999");
    EXPECT_EQ(Count(console->templateRefs.errorLogsCount), "4");
    // The thousandth warning is the first that the counter no longer shows as a number.
    console->HandleLog("w", "", 2);
    Drain();
    EXPECT_EQ(Count(console->templateRefs.warningLogsCount), "999+");
}

// Eight threads write 8 * 1200 = 9600 lines while the main thread writes the other 400. The main
// thread also runs the frames, so storing overlaps with logging.
TEST_F(LogConsole, TenThousandMessagesFromNineThreadsAreStoredOnceInOrderOfIndex) {
    StartConsole();
    constexpr int Threads = 8, PerThread = 1200, OnMain = 10000 - Threads * PerThread;
    std::vector<std::thread> threads;
    // t is captured by value because the loop changes it while threads started earlier still read
    // theirs.
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i)
                Engine::Debug::Log("m" + std::to_string(t) + "-" + std::to_string(i));
        });
    for (int i = 0; i < OnMain; ++i) {
        Engine::Debug::LogWarning("main-" + std::to_string(i));
        // True for i = 0, 50, ... 350, so 8 times 5 frames run between the main thread's own
        // lines.
        if (i % 50 == 0) Engine::EngineLoop::RunFrames(5);  // drains run meanwhile
    }
    // The last drain must come after the joins, or lines still being written would be missing from
    // the count.
    for (auto& thread : threads) thread.join();
    Drain();
    ASSERT_EQ(console->Logs().size(), 10000u);
    std::set<std::string> texts;
    for (std::size_t i = 0; i < console->Logs().size(); ++i) {
        // The index must equal the position, whichever thread wrote the line, so numbering has no
        // gap and no repeat.
        EXPECT_EQ(console->Logs()[i]->GetIndex(), static_cast<int>(i));
        texts.insert(console->Logs()[i]->GetLogDescription());
    }
    // Every text is unique, such as m3-17 or main-20. With 10000 entries stored, a set of the same
    // size shows that no line was stored twice in place of a lost one.
    EXPECT_EQ(texts.size(), 10000u);
    EXPECT_EQ(console->LogsInfo().size(), static_cast<std::size_t>(Threads * PerThread));
    EXPECT_EQ(console->LogsWarning().size(), static_cast<std::size_t>(OnMain));
    EXPECT_EQ(Count(console->templateRefs.infoLogsCount), "999+");
}

// Takes the console away under eight logging threads and checks that they keep running and that
// the queue is released in the end.
TEST_F(LogConsole, DisablingAndDestroyingWhileThreadsLogIsSafe) {
    StartConsole();
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            while (!stop.load()) {
                Engine::Debug::Log("busy");
                written.fetch_add(1);
            }
        });
    while (written.load() < 2000) std::this_thread::yield();
    // A weak pointer watches the queue without keeping it alive, otherwise the last check could
    // not succeed.
    std::weak_ptr<Zarvex::IngameEditor::Console::LogQueue> queue = console->Queue();
    console->SetEnabled(false);
    EXPECT_FALSE(console->IsListening());
    Engine::Object::DestroyImmediate(console->gameObject());
    // The object is gone after DestroyImmediate, so the fixture's pointer must not be left
    // pointing at it.
    console = nullptr;
    EXPECT_EQ(LogSystem::GetInstance(), nullptr);
    // Waiting for 2000 further lines makes sure that logging really goes on after the console was
    // destroyed, not just before.
    int after = written.load();
    while (written.load() < after + 2000) std::this_thread::yield();
    stop = true;
    // The joins come before the check because a thread in the middle of a log call may still hold
    // the queue. They also have to precede the end of stop and written, which the threads use by
    // reference.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(queue.expired());  // the last late line let go of it
}

// Entries 0..5 with 1 and 3 warnings; the warning filter off shows 0, 2, 4, 5, shaded alternately.
TEST_F(LogConsole, TypeFilterShowsTheRestShadedAlternatelyAndRestylesItsButton) {
    StartConsole();
    for (int type : {3, 2, 3, 2, 0, 3}) console->HandleLog("entry", "", type);
    Drain();
    // Each call flips the filter: this one hides the warnings, the second one below brings them
    // back.
    console->FilterLogType("Warning");
    EXPECT_EQ(console->displayedLogsInts, (std::vector<int>{0, 2, 4, 5}));
    std::vector<bool> shaded;
    for (const auto& c : console->LogContainerList()) shaded.push_back(c->isBackgroundActive);
    // Shading follows the place among the shown rows, not the index: 0 is shaded, 2 plain, 4
    // shaded, 5 plain. The hidden entries 1 and 3 keep a container, whose flag is false.
    EXPECT_EQ(shaded, (std::vector<bool>{true, false, false, false, true, false}));
    EXPECT_EQ(console->templateRefs.warningLogs->color, ConsoleColors::FilterOff);
    EXPECT_EQ(console->templateRefs.warningLogsSprite->color, ConsoleColors::IconOff);
    EXPECT_EQ(console->templateRefs.warningLogsCount->color, ConsoleColors::CounterOff);
    console->FilterLogType("Warning");
    EXPECT_EQ(console->displayedLogsInts.size(), 6u);
    EXPECT_EQ(console->templateRefs.warningLogsSprite->color, ConsoleColors::Warning);
    console->FilterLogType("Nonsense");  // toggles nothing
    EXPECT_EQ(console->displayedLogsInts.size(), 6u);
}

// Three entries are searched for a word that only a trace contains, then for a piece of the time
// stamp.
TEST_F(LogConsole, TextFilterIgnoresCaseReadsTheTraceAndNeverTheTime) {
    StartConsole();
    console->HandleLog("first", "at pipeline.run\n", 3);
    console->HandleLog("Second", "", 3);
    console->HandleLog("third", "", 3);
    Drain();
    // Matches "at pipeline.run" in the trace of entry 0 despite the different case. Setting the
    // text filters nothing by itself, so FilterText has to follow.
    console->templateRefs.filterText->SetText("PIPELINE");
    console->FilterText();
    EXPECT_EQ(console->displayedLogsInts, (std::vector<int>{0}));
    EXPECT_TRUE(console->templateRefs.resetFilterText->gameObject()->activeSelf());
    console->templateRefs.filterText->SetText("/20");  // part of every time stamp
    console->FilterText();
    EXPECT_TRUE(console->displayedLogsInts.empty());
    // Empties the input and also shows all three entries again, without a further FilterText call.
    console->ResetFilterText();
    EXPECT_EQ(console->templateRefs.filterText->text(), "");
    EXPECT_FALSE(console->IsFilterTextOn());
    EXPECT_EQ(console->displayedLogsInts.size(), 3u);
}

TEST_F(LogConsole, PausedLinesAppearTogetherOnePeriodAfterTheResumeOnRealTime) {
    StartConsole();
    Engine::Time::SetTimeScale(0.0f);  // the game's slow motion does not hold the drain
    // The same call pauses and resumes. The button shows what the next press will do, so "play"
    // means paused.
    console->StopRestartRoutine();
    EXPECT_EQ(console->templateRefs.playPauseImage->sprite->name, "play");
    // Lines written during the pause wait in the queue and are not dropped.
    for (int i = 0; i < 3; ++i) Engine::Debug::Log("paused " + std::to_string(i));
    RunSeconds(3.0);
    EXPECT_TRUE(console->Logs().empty());
    console->StopRestartRoutine();
    EXPECT_EQ(console->templateRefs.playPauseImage->sprite->name, "pause");
    // The period starts anew at the resume, whatever time went by in the pause. Nothing is stored
    // after 0.9 s, and all three lines are there after 1.1 s in total.
    RunSeconds(0.9);
    EXPECT_TRUE(console->Logs().empty());
    RunSeconds(0.2);
    EXPECT_EQ(console->Logs().size(), 3u);
    // The time scale is static state, so the test puts it back itself.
    Engine::Time::SetTimeScale(1.0f);
}

// Clearing concerns stored entries only. Two lines queued before ClearLogs survive it and are
// stored by the next drain.
TEST_F(LogConsole, ClearingKeepsQueuedLinesWhichCountFromZeroAgain) {
    StartConsole();
    for (int i = 0; i < 4; ++i) console->HandleLog("old", "", 3);
    Drain();
    // This only asks for confirmation by showing the popup. ClearLogs does the work and hides the
    // popup.
    console->ClearLogsPopupRequest();
    EXPECT_TRUE(console->templateRefs.clearLogsRequest->activeSelf());
    console->HandleLog("queued a", "", 3);
    console->HandleLog("queued b", "", 2);
    console->ClearLogs();
    EXPECT_FALSE(console->templateRefs.clearLogsRequest->activeSelf());
    EXPECT_TRUE(console->Logs().empty());
    EXPECT_EQ(Count(console->templateRefs.infoLogsCount), "0");
    Drain();
    ASSERT_EQ(console->Logs().size(), 2u);
    // Numbering follows the emptied list: after the four old entries these lines would have been 4
    // and 5, but they become 0 and 1.
    EXPECT_EQ(console->Logs()[0]->GetIndex(), 0);
    EXPECT_EQ(console->Logs()[1]->GetIndex(), 1);
    console->ClearLogs();
    console->ClearLogsPopupRequest();  // nothing stored: no popup
    EXPECT_FALSE(console->templateRefs.clearLogsRequest->activeSelf());
}

// Opens an entry whose joined text has three lines, checks the rows made from it, copies it, and
// goes back.
TEST_F(LogConsole, AThreeLineEntryOpensThreeShadedRowsAndCopiesItsLongDescription) {
    StartConsole();
    // With the time off, the texts below can be compared whole.
    console->showTime = false;
    console->HandleLog("boom", "frame one\nframe two\n", 0);
    Drain();
    LogTemplate* clicked = MakeRow(nullptr);
    clicked->type->sprite = Engine::Sprite{};
    clicked->type->sprite->name = "error";
    // The text of the index label decides which entry opens: "0" finds the stored one, and "42"
    // further down finds none.
    clicked->index->SetText("0");
    console->ShowLogDetails(*clicked);
    EXPECT_TRUE(console->IsLogDetail());
    ASSERT_EQ(console->logDetailList.size(), 3u);
    std::vector<Engine::Color> backgrounds;
    for (auto& row : console->logDetailList) backgrounds.push_back(row->background->color);
    // Shading starts with the first row and alternates from there.
    EXPECT_EQ(backgrounds, (std::vector<Engine::Color>{ConsoleColors::RowShaded, ConsoleColors::RowPlain,
                                                       ConsoleColors::RowShaded}));
    EXPECT_EQ(console->logDetailList[1]->description->text(), "frame one");
    // The last row differs from the others: its line spacing is 1.5 and its height is the
    // calculated text height plus 20.
    EXPECT_FLOAT_EQ(console->logDetailList[2]->description->lineSpacing(), 1.5f);
    // The size belongs to RectTransform, so the transform has to be cast down first.
    auto height = [](LogTemplate* row) {
        return dynamic_cast<Engine::RectTransform*>(row->transform())->size().y;
    };
    float h = console->HeightCalculation(*console->logDetailList[2]->description);
    EXPECT_FLOAT_EQ(height(console->logDetailList[2].Get()), h + 20.0f);
    EXPECT_EQ(console->templateRefs.detailedLogType->color, ConsoleColors::Error);
    EXPECT_EQ(console->templateRefs.detailedLogType->sprite->name, "error");

    console->CopyToClipboard();
    EXPECT_EQ(Platform::Clipboard::GetText(), "boom\nframe one\nframe two");
    EXPECT_TRUE(console->templateRefs.copyTextPopup->activeSelf());
    // The notice about the copy hides itself, at the latest after 2.1 s.
    RunSeconds(2.1);
    EXPECT_FALSE(console->templateRefs.copyTextPopup->activeSelf());

    console->BackToConsole();
    EXPECT_FALSE(console->IsLogDetail());
    EXPECT_TRUE(console->logDetailList.empty());
    EXPECT_EQ(console->logDetailToCopy, "");
    clicked->index->SetText("42");  // no such entry: ignored
    console->ShowLogDetails(*clicked);
    EXPECT_FALSE(console->IsLogDetail());
}

TEST_F(LogConsole, WithoutStaffTheConsoleRemovesItselfAndCapturesNothing) {
    // The switch has to be off before the components are added, because they decide during their
    // creation whether to stay.
    Tests::StaffSwitch::Set(false);
    Start();
    auto* go = Engine::GameObject::Create("Console");
    auto* removed = go->AddComponent<LogSystem>();
    Engine::GameObject::Create("LogButton")->AddComponent<Zarvex::IngameEditor::Console::LogButton>();
    // Listening and the instance are refused at once, but the objects themselves disappear only
    // with the next frame. Until then removed may be read, and after RunFrames it must not be.
    EXPECT_FALSE(removed->IsListening());
    EXPECT_EQ(LogSystem::GetInstance(), nullptr);
    Engine::EngineLoop::RunFrames(1);
    EXPECT_TRUE(Engine::FindObjectsOfType<LogSystem>(true).empty());
    EXPECT_TRUE(Engine::FindObjectsOfType<Zarvex::IngameEditor::Console::LogButton>(true).empty());
}

}  // namespace
}  // namespace EditorTests
