/*
 * Tests the debug log from both ends: what listeners receive and what is printed on stderr.
 * LogCapture collects lines while it is in scope and by default silences stderr for that time;
 * StderrToFile redirects descriptor 2 to a file so that the printed text can be read. Where a test
 * uses both, StderrToFile is declared first and so outlives the capture. The cases cover many
 * threads, nested captures, and listeners that log, change the listener list or throw.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/LogCapture.h"

using Engine::Debug;
using Engine::LogCapture;
using Engine::LogType;

namespace {
// Sends fd 2 to a temporary file while it lives; Text() answers what was printed.
class StderrToFile {
public:
    StderrToFile() {
        // Text still buffered belongs to the real stderr, so it has to go out before the
        // descriptor is switched.
        std::fflush(stderr);
        _file = std::tmpfile();
        // Keeps a second descriptor for the original stderr, because dup2 closes the old
        // descriptor 2.
        _saved = dup(2);
        dup2(fileno(_file), 2);
    }
    ~StderrToFile() {
        Restore();
        std::fclose(_file);
    }
    // Ends the redirection before reading, so anything printed afterwards goes to the real stderr.
    // The rewind is needed because the writes have left the shared file position at the end.
    std::string Text() {
        Restore();
        std::rewind(_file);
        std::string text;
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, _file)) > 0) text.append(buffer, n);
        return text;
    }

private:
    // Runs from both Text and the destructor; the negative _saved makes the second call do
    // nothing. The flush must come before dup2, while descriptor 2 still leads to the file.
    void Restore() {
        if (_saved < 0) return;
        std::fflush(stderr);
        dup2(_saved, 2);
        close(_saved);
        _saved = -1;
    }
    std::FILE* _file;
    int _saved;
};
}  // namespace

TEST(Debug, ChannelsReachListenersWithTheirType) {
    LogCapture capture;
    Debug::Log("info");
    Debug::LogWarning("warn");
    Debug::LogError("<color=red>err</color>");
    Debug::LogException("boom");
    Debug::Write(LogType::Assert, "asserted");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].Type, LogType::Log);
    EXPECT_EQ(lines[1].Type, LogType::Warning);
    EXPECT_EQ(lines[2].Type, LogType::Error);
    EXPECT_EQ(lines[2].Message, "<color=red>err</color>");
    EXPECT_EQ(lines[3].Type, LogType::Exception);
    EXPECT_EQ(lines[4].Type, LogType::Assert);
}

TEST(Debug, LinesFromManyThreadsAreAllCapturedAndPrintedWhole) {
    constexpr int kThreads = 8, kLines = 300;
    StderrToFile err;
    std::string printed;
    {
        // Printing stays on here, so the same lines can be checked in the capture and in the file.
        LogCapture capture(/*silenceStderr=*/false);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < kLines; ++i)
                    Debug::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
            });
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(capture.Count(LogType::Log), kThreads * kLines);
        EXPECT_EQ(capture.Count(LogType::Log, "thread 3 line 299"), 1);
        printed = err.Text();
    }
    std::istringstream in(printed);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        // A line broken up by another thread would fail this prefix check or upset the total of 8
        // * 300 = 2400.
        ASSERT_EQ(line.rfind("thread ", 0), 0u) << line;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

TEST(Debug, CaptureSilencesStderrAndRestoresIt) {
    StderrToFile err;
    ASSERT_TRUE(Debug::PrintsToStderr());
    {
        LogCapture outer;
        {
            LogCapture inner;
            Debug::Log("hidden");
            EXPECT_EQ(inner.Count(LogType::Log, "hidden"), 1);
        }
        // The inner capture has ended, but the outer one still keeps stderr silent.
        EXPECT_FALSE(Debug::PrintsToStderr());
        EXPECT_EQ(outer.Count(LogType::Log, "hidden"), 1);
    }
    EXPECT_TRUE(Debug::PrintsToStderr());
    Debug::Log("shown");
    EXPECT_EQ(err.Text(), "shown\n");
}

TEST(Debug, ListenerThatLogsNeitherDeadlocksNorRecurses) {
    LogCapture capture;
    std::atomic<int> calls{0};
    int id = Debug::AddListener([&](LogType, const std::string& message, const std::string&) {
        ++calls;
        Debug::LogError("listener saw: " + message);
        // Changing the listener list from inside a listener must not block either.
        Debug::RemoveListener(Debug::AddListener([](LogType, const std::string&, const std::string&) {}));
    });
    Debug::Log("first");
    // A second thread shows that holding back the listener's own lines does not keep it from
    // hearing others.
    std::thread other([] { Debug::Log("second"); });
    other.join();
    Debug::RemoveListener(id);
    Debug::Log("third");
    EXPECT_EQ(calls.load(), 2);
    // The listener's own lines are printed only; they are not delivered again.
    EXPECT_EQ(capture.Count(LogType::Error), 0);
    EXPECT_EQ(capture.Count(LogType::Log), 3);
}

TEST(Debug, ListenerThatThrowsIsSkippedAndLaterListenersStillHear) {
    StderrToFile err;
    // Added before the capture, so the capture is the later listener that must still receive
    // "bad".
    int id = Debug::AddListener([](LogType, const std::string& message, const std::string&) {
        if (message == "bad") throw std::runtime_error("listener failed");
    });
    {
        LogCapture capture;
        EXPECT_NO_THROW(Debug::Log("bad"));
        Debug::Log("good");
        EXPECT_EQ(capture.Count(LogType::Log, "bad"), 1);
        EXPECT_EQ(capture.Count(LogType::Log, "good"), 1);
    }
    Debug::RemoveListener(id);
    // The listener throws only while the capture is silencing stderr, yet the exception's text
    // must still be printed.
    EXPECT_NE(err.Text().find("listener failed"), std::string::npos);
}

TEST(Debug, MessagesKeepEmbeddedNul) {
    LogCapture capture;
    // The explicit length matters: built from the bare literal, the view would end at the NUL
    // after "a".
    Debug::Log(std::string_view("a\0b", 3));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].Message, std::string("a\0b", 3));
}
