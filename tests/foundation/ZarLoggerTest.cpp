/*
 * Checks the logger by comparing the exact lines it writes, severity prefix included, with
 * expected text. The logger's settings are static and shared by all threads, so the fixture puts
 * the defaults back around each test, and a test that needs other rules installs them before it
 * logs. Output gathers in the fixture's transcript, which the checks read afterwards. The tests of
 * trace text and frame lines need no fixture, as they pass strings in and compare what comes back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "foundation/logging/LogEmitterAttribute.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/logging/ZarLoggerUtils.h"
#include "tests/foundation/LogTranscript.h"

using namespace Zarvex::Logging;

namespace StackFrameFixture {
// The three emitters share one body because the result depends on the calling class alone.
// Separate types let one carry a marker without changing the answer for the others.
struct MarkedEmitter {
    static bool Ask(std::string& id, bool fallback) {
        return ZarLoggerUtils::TryGetLogEmitterIdFromStackFrame(id, fallback);
    }
};
struct PlainEmitter {
    static bool Ask(std::string& id, bool fallback) {
        return ZarLoggerUtils::TryGetLogEmitterIdFromStackFrame(id, fallback);
    }
};
struct UnnamedEmitter {
    static bool Ask(std::string& id, bool fallback) {
        return ZarLoggerUtils::TryGetLogEmitterIdFromStackFrame(id, fallback);
    }
};
}  // namespace StackFrameFixture
using Lines = std::vector<std::string>;

namespace {

class ZarLoggerTest : public ::testing::Test {
protected:
    // Settings outlive a test, so they are reset before as well as after: a disabled logger left
    // behind would make later tests see no lines.
    void SetUp() override { ZarLogger::SetSettings(ZarLoggerSettings()); }
    void TearDown() override { ZarLogger::SetSettings(ZarLoggerSettings()); }

    // The default floor drops everything under ERROR. At -1 even VERBOSE passes it, which leaves
    // the decision to the emitter rows.
    static void NoFloor(ZarLoggerSettings& s) {
        s.productionOverrideLevel = static_cast<ProdLogSeverityWithEmitterLevel>(-1);
    }

    TestSupport::LogTranscript log;
};

TEST_F(ZarLoggerTest, DefaultInstanceWritesOnlyErrorsAndExceptions) {
    ZarLog::Error("DataCacheLocal", "x");
    ZarLog::Warning("DataCacheLocal", "x");
    ZarLog::Info("DataCacheLocal", "x");
    ZarLog::Debug("x");
    ZarLog::Verbose("x");
    ZarLog::Error("bare");
    // An empty id counts as no id, so the line is written without brackets.
    ZarLog::Error("", "empty id");
    ZarLogger logger;
    logger.LogException("DataCacheLocal", "boom");
    logger.LogWarning("DataCacheLocal", "dropped");
    EXPECT_EQ(log.Lines(), (Lines{"error: [DataCacheLocal] x", "error: bare", "error: empty id",
                                  "exception: [DataCacheLocal] boom"}));
}

TEST_F(ZarLoggerTest, ExceptionFacadeWritesTheMessageAtError) {
    std::runtime_error failure("disk full");
    ZarLog::Exception("DataCacheLocal", failure);
    ZarLog::Exception(failure);
    ZarLog::Exception("Store", std::make_exception_ptr(std::logic_error("bad key")));
    // The instance method keeps the exception severity, while the static calls above write the
    // same message as an error.
    ZarLogger().LogException("DataCacheLocal", failure);
    EXPECT_EQ(log.Lines(), (Lines{"error: [DataCacheLocal] disk full", "error: disk full",
                                  "error: [Store] bad key", "exception: [DataCacheLocal] disk full"}));
}

TEST_F(ZarLoggerTest, EmitterRowFiltersAndColours) {
    ZarLogger::UpdateSettings([](ZarLoggerSettings& s) {
        NoFloor(s);
        LogEmitterSettings red("DataCacheLocal", LogSeverity::WARNING);
        red.logColor = {1, 0, 0, 1};
        s.AddLogEmitter(red);
        // The colour is left at its default, which counts as white and adds no tag.
        LogEmitterSettings white("Plain", LogSeverity::VERBOSE);
        s.AddLogEmitter(white);
        LogEmitterSettings odd("Odd", LogSeverity::VERBOSE);
        // 0.5 * 255 = 127.5 rounds up to 128, hex 80; 1.2 becomes FF and -0.1 becomes 00, hence
        // #80FF00.
        odd.logColor = {0.5f, 1.2f, -0.1f, 0.0f};  // rounded, clamped, alpha ignored
        s.AddLogEmitter(odd);
    });
    ZarLog::Info("DataCacheLocal", "dropped");
    ZarLog::Warning("DataCacheLocal", "x");
    ZarLog::Verbose("Plain", "white rows stay uncoloured");
    ZarLog::Info("Unlisted", "no row: only the floor applies");
    ZarLog::Debug("Odd", "y");
    // Verbose and debug lines carry the info prefix, so the prefix does not show which severity
    // passed the filter.
    EXPECT_EQ(log.Lines(), (Lines{"warning: <color=#FF0000>[DataCacheLocal] x</color>",
                                  "info: [Plain] white rows stay uncoloured",
                                  "info: [Unlisted] no row: only the floor applies",
                                  "info: <color=#80FF00>[Odd] y</color>"}));

    // The update edits the current settings, so the rows added above still apply and only the
    // colour tags go.
    ZarLogger::UpdateSettings([](ZarLoggerSettings& s) { s.isColorSupportEnabled = false; });
    ZarLog::Warning("DataCacheLocal", "x");
    EXPECT_EQ(log.Lines().back(), "warning: [DataCacheLocal] x");
}

TEST_F(ZarLoggerTest, FloorsAndMasterSwitch) {
    struct Case {
        int floor;
        LogSeverity severity;
        bool written;
    };
    // Floor 4 passes ERROR and EXCEPTION, 5 passes EXCEPTION alone and -1 passes VERBOSE too. No
    // row is added for the emitter, so the floor decides.
    const Case cases[] = {
        {4, LogSeverity::WARNING, false},  {4, LogSeverity::ERROR, true},
        {4, LogSeverity::EXCEPTION, true}, {5, LogSeverity::ERROR, false},
        {5, LogSeverity::EXCEPTION, true}, {-1, LogSeverity::VERBOSE, true},
    };
    for (const Case& c : cases) {
        ZarLoggerSettings s;
        s.productionOverrideLevel = static_cast<ProdLogSeverityWithEmitterLevel>(c.floor);
        ZarLogger::SetSettings(s);
        // Empties the transcript so that the count below belongs to this case's single call.
        log.Take();
        ZarLogger::LogWithSeverity("E", c.severity, "m");
        EXPECT_EQ(log.Take().size(), c.written ? 1u : 0u)
            << "floor " << c.floor << " severity " << ToString(c.severity);
    }

    ZarLoggerSettings off;
    // The master switch outranks the floors: it stops even an exception, which floor 5 lets
    // through.
    off.enableLogs = false;
    ZarLogger::SetSettings(off);
    ZarLog::Error("E", "m");
    ZarLogger().LogException("E", "m");
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(ZarLoggerTest, RowLookupAndEmitterSeverity) {
    ZarLoggerSettings s;
    s.AddLogEmitter(LogEmitterSettings("A", LogSeverity::INFO));
    s.AddLogEmitter(LogEmitterSettings("A", LogSeverity::EXCEPTION));  // a later duplicate is never reached
    // Lookup finds this row by its missing id, yet its WARNING minimum does not hold back lines
    // without an id, as the last check shows.
    s.AddLogEmitter(LogEmitterSettings(std::nullopt, LogSeverity::WARNING));
    EXPECT_EQ(s.GetLogEmitterSettingFromId("A")->minimumLogSeverity, LogSeverity::INFO);
    EXPECT_EQ(s.GetLogEmitterSettingFromId(std::nullopt)->minimumLogSeverity, LogSeverity::WARNING);
    EXPECT_EQ(s.GetLogEmitterSettingFromId("a"), nullptr);  // ordinal
    EXPECT_EQ(s.GetLogEmitterSettingFromId(""), nullptr);
    EXPECT_EQ(s.GetEmitterSeverity("A"), LogSeverity::INFO);
    // ERROR is only the reported severity for an id without a row. ShouldLog does not filter by
    // it, so VERBOSE passes in the next check.
    EXPECT_EQ(s.GetEmitterSeverity("missing"), LogSeverity::ERROR);
    EXPECT_TRUE(s.ShouldLog("missing", LogSeverity::VERBOSE));
    EXPECT_FALSE(s.ShouldLog("A", LogSeverity::VERBOSE));
    EXPECT_TRUE(s.ShouldLog(std::nullopt, LogSeverity::VERBOSE));  // no id: always
}

TEST_F(ZarLoggerTest, StacktraceInferenceNamesTheCallingClass) {
    ZarLogger::UpdateSettings([](ZarLoggerSettings& s) { s.useStacktrace = true; });
    struct Caller {
        static void Save() { ZarLog::Error("x"); }
    };
    Caller::Save();
    Lines lines = log.Lines();
    // Inference writes an info line of its own before the real one, even though the default floor
    // drops ordinary info lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("info: Zarvex.Logging.ZarLoggerUtils:", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "error: [Caller] x");
}

TEST(ZarLoggerUtils, StacktraceTextParsing) {
    struct Case {
        const char* text;
        bool found;
        const char* id;
    };
    // The id comes from the frame after the logger's own, cut to the last part of the type name:
    // Zarvex.Outer/Inner:Run() gives Inner. Without a logger frame, a following frame or a colon
    // in that frame, nothing is found and the id stays empty.
    const Case cases[] = {
        {"Zarvex.Logging.ZarLog:Error(String)\nZarvex.Store.DataCacheLocal:Save(String)\n", true,
         "DataCacheLocal"},
        {"Zarvex.Logging.ZarLog:Error(String)\nZarvex.Outer/Inner:Run()\n", true, "Inner"},
        {"Zarvex.Logging.ZarLog:Error(String)\nZarvex.Batch`1:Run()\n", true, "Batch"},
        {"Zarvex.Logging.ZarLog:Error(String)\nGlobal:Run()\n", true, "Global"},
        {"", false, ""},
        {"Zarvex.Store.DataCacheLocal:Save()\n", false, ""},
        {"Zarvex.Logging.ZarLog:Error(String)\n", false, ""},
        {"Zarvex.Logging.ZarLog:Error(String)\nno colon here", false, ""},
    };
    for (const Case& c : cases) {
        std::string id;
        EXPECT_EQ(ZarLoggerUtils::TryGetLogEmitterIdFromStacktraceText(c.text, id), c.found) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
    }
}

TEST(ZarLoggerUtils, FrameLinesFromSignatures) {
    EXPECT_EQ(ZarLoggerUtils::FrameLine("void Zarvex::Store::DataCacheLocal::Save(const std::string&)"),
              "Zarvex.Store.DataCacheLocal:Save(const std::string&)");
    // The return type has its own scope marks and angle brackets, which must not be taken for the
    // class name. Template arguments and the trailing bracketed note are dropped.
    EXPECT_EQ(ZarLoggerUtils::FrameLine("std::vector<int> Zarvex::Batch<T>::Run(int) [with T = int]"),
              "Zarvex.Batch:Run(int)");
    EXPECT_EQ(ZarLoggerUtils::FrameLine("int main()"), "main()");
    EXPECT_EQ(ZarLoggerUtils::DeclaringTypeName("void Zarvex::Store::DataCacheLocal::Save()"),
              "Zarvex.Store.DataCacheLocal");
}

TEST_F(ZarLoggerTest, StackFrameInferencePrefersTheMarker) {
    // The marker is keyed by the dotted type name, not the C++ spelling with colons.
    LogEmitterAttribute::Mark("StackFrameFixture.MarkedEmitter", "Custom");
    std::string id;
    EXPECT_TRUE(StackFrameFixture::MarkedEmitter::Ask(id, false));
    EXPECT_EQ(id, "Custom");
    EXPECT_TRUE(StackFrameFixture::PlainEmitter::Ask(id, true));
    EXPECT_EQ(id, "PlainEmitter");
    // The variable still holds PlainEmitter here, so the empty string afterwards proves that a
    // failed lookup clears it.
    EXPECT_FALSE(StackFrameFixture::UnnamedEmitter::Ask(id, false));
    EXPECT_EQ(id, "");
}

// Eight threads log while a ninth keeps replacing the settings: every line arrives whole,
// each thread's lines in its own order, and nothing is torn.
TEST_F(ZarLoggerTest, EightThreadsLogAtOnceWhileSettingsChange) {
    // The check below reads the thread number from a single character, so kThreads must not exceed
    // 10.
    constexpr int kThreads = 8, kLines = 500;
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        bool colour = false;
        while (!stop) {
            ZarLogger::UpdateSettings([colour](ZarLoggerSettings& s) {
                // Without the clear, each pass would append another T0 row, and the first one
                // would keep deciding the colour.
                s._logEmitterSettings.clear();
                LogEmitterSettings row("T0", LogSeverity::VERBOSE);
                if (colour) row.logColor = {0, 0, 1, 1};
                s.AddLogEmitter(row);
            });
            colour = !colour;
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            std::string id = "T" + std::to_string(t);
            for (int i = 0; i < kLines; ++i) ZarLog::Error(id, std::to_string(i));
        });
    }
    // Writers finish before the stop flag is set, so settings keep changing for as long as lines
    // are written.
    for (auto& w : writers) w.join();
    stop = true;
    changer.join();

    // Holds the number expected next from each thread. Lines of different threads may interleave
    // freely.
    std::vector<int> next(kThreads, 0);
    Lines lines = log.Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    for (const std::string& raw : lines) {
        std::string line = raw;
        const std::string blue = "error: <color=#0000FF>";
        // T0 lines arrive with or without colour, depending on the settings at that moment.
        // Stripping the opening tag and the 8 characters of the closing one lets both forms share
        // the checks below.
        if (line.rfind(blue, 0) == 0) {
            ASSERT_EQ(line.substr(line.size() - 8), "</color>");
            line = "error: " + line.substr(blue.size(), line.size() - blue.size() - 8);
        }
        ASSERT_EQ(line.rfind("error: [T", 0), 0u) << raw;
        // In "error: [T3] 42" the digit 3 is at index 9 and the number starts at index 12.
        int t = line[9] - '0';
        ASSERT_EQ(line.substr(10, 2), "] ");
        EXPECT_EQ(line.substr(12), std::to_string(next[t]++)) << raw;
    }
}

}  // namespace
