// Arrows point down only: every #include "<folder>/..." of the program's own folders names its
// own folder or one below it, and inside engine/ its own sub-folder or one below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom first.
const std::vector<std::string> kLayers = {"engine", "platform",  "foundation", "playerdata",    "game",
                                          "meta",   "analytics", "ads",        "ingame_editor", "app"};
// Inside engine/, bottom first; the sub-folders of one step may not include each other.
const std::vector<std::vector<std::string>> kEngineLayers = {
    {"core"}, {"reflection"}, {"scene"}, {"net", "store", "physics", "ui"}, {"anim"}, {"render"}};

// Known upward includes that another change removes. Each must still occur (a stale entry
// fails too, so the list only shrinks). Keep it EMPTY otherwise.
const std::set<std::pair<std::string, std::string>> kTemporaryAllowance = {};

// The index is the rank: "engine" gives 0 and "app" 9, so a larger number stands higher. An
// unlisted folder gives -1, which Violation refuses for the including file but accepts for the
// included one.
int LayerOf(const std::string& folder) {
    auto it = std::find(kLayers.begin(), kLayers.end(), folder);
    return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

// The rank is the index of the group, not of the name, so "net" and "ui" both give 3. Violation
// tells siblings by such equal ranks with different names.
int EngineLayerOf(const std::string& sub) {
    for (size_t i = 0; i < kEngineLayers.size(); ++i)
        if (std::find(kEngineLayers[i].begin(), kEngineLayers[i].end(), sub) != kEngineLayers[i].end())
            return static_cast<int>(i);
    return -1;
}

// Gives the folder at depth `skip`, and counts a part as a folder only when a slash follows it.
// "engine/ui/Text.h" gives "engine", and "ui" with skip 1. "engine/Loose.h" with skip 1 gives an
// empty string, because only the file name is left.
std::string FirstPart(const std::string& path, size_t skip = 0) {
    size_t start = 0;
    for (size_t i = 0; i < skip; ++i) {
        start = path.find('/', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    size_t end = path.find('/', start);
    return end == std::string::npos ? std::string() : path.substr(start, end - start);
}

// Why `file` (relative to the root) may not include `included`; none when it may.
std::optional<std::string> Violation(const std::string& file, const std::string& included) {
    const std::string from = FirstPart(file);
    const std::string to = FirstPart(included);
    // tests and bench are not in kLayers, so this must run before the rank lookup. Otherwise they
    // would pass below as a library's folder, and program code could include test headers. bench
    // may use tests, but not the other way round.
    if (to == "tests" || to == "bench") {
        if (from == to || (from == "bench" && to == "tests")) return std::nullopt;
        return to + "/ is no layer of the program";
    }
    if (from == "tests" || from == "bench") return std::nullopt;  // tests and benchmarks see everything
    const int fromLayer = LayerOf(from), toLayer = LayerOf(to);
    // The including side is checked first: a file in an unlisted folder is refused whatever it
    // includes among non-test headers, as the tools/x.cpp case shows.
    if (fromLayer < 0) return from + "/ has no place in the order";
    // An include without any folder, such as "Foo.h", also ends here, since its first part is
    // empty and has no rank.
    if (toLayer < 0) return std::nullopt;  // not one of ours (a library's own folder)
    if (toLayer > fromLayer) return from + "/ may not include " + to + "/, which stands above it";
    // By now the target ranks equal or lower, which is enough everywhere except between two engine
    // files; those go on to the finer order.
    if (from != "engine" || to != "engine") return std::nullopt;
    const std::string fromSub = FirstPart(file, 1), toSub = FirstPart(included, 1);
    const int fromStep = EngineLayerOf(fromSub), toStep = EngineLayerOf(toSub);
    // A file lying directly in engine/ has an empty sub-folder name and so no rank; the message
    // shows it as "*".
    if (fromStep < 0)
        return "engine/" + (fromSub.empty() ? std::string("*") : fromSub) +
               " has no place in the engine's order";
    // Stricter than the top level: an unknown name below engine/ cannot be a library's folder, so
    // it is refused until kEngineLayers lists it.
    if (toStep < 0)
        return "engine/" + (toSub.empty() ? std::string("*") : toSub) + " has no place in the engine's order";
    if (toStep > fromStep)
        return "engine/" + fromSub + "/ may not include engine/" + toSub + "/, which stands above it";
    if (toStep == fromStep && toSub != fromSub)
        return "engine/" + fromSub + "/ may not include engine/" + toSub + "/, its sibling";
    return std::nullopt;
}

// One quoted include as found, with `file` relative to the root and `line` counted from 1 for the
// report.
struct Include {
    std::string file;
    int line;
    std::string included;
};

// Reads the sources line by line without preprocessing, so includes inside inactive #if branches
// count too. The folders come from kLayers, so adding a name there both ranks it and has it
// scanned.
std::vector<Include> ScanTree(const fs::path& root) {
    // Only the quoted form matches; angle-bracket includes are left out. The anchor at the line
    // start skips includes commented out with two slashes.
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> folders = kLayers;
    folders.insert(folders.end(), {"tests", "bench"});
    std::vector<Include> found;
    for (const std::string& folder : folders) {
        // The directory iterator throws on a missing folder, so one that does not exist is passed
        // over.
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inl"))
                continue;
            // The path must be relative and use forward slashes, because FirstPart splits on them
            // and expects the layer's name first.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            int line = 0;
            std::smatch match;
            while (std::getline(in, text)) {
                ++line;
                // The match points into `text`, which the next getline overwrites, so the path is
                // copied out at once.
                if (std::regex_search(text, match, kInclude)) found.push_back({file, line, match[1].str()});
            }
        }
    }
    return found;
}

// Tests Violation on made-up pairs, without touching the disk, so a mistake in the rules shows up
// apart from a bad include in the tree. A change to either layer table may need its cases here
// changed as well.
TEST(IncludeOrder, TheRulesAllowDownwardsAndRefuseUpwardsAndAcrossSiblings) {
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"playerdata/store/DataCacheLocal.cpp", "foundation/services/IService.h", true},
        {"playerdata/store/DataCacheLocal.cpp", "playerdata/store/DataCacheState.h", true},
        {"foundation/batching/BatchManager.h", "playerdata/store/DataCacheLocal.h", false},
        {"playerdata/consent/GDPRManager.cpp", "analytics/idfa/IdfaManager.h", false},
        {"platform/Vibrator.cpp", "foundation/logging/ZarLog.h", false},
        {"app/main.cpp", "ingame_editor/InGameEditor.h", true},
        {"analytics/AnalyticsCenter.h", "playerdata/ports/IAnalyticsHub.h", true},
        {"engine/render/UiRenderer.cpp", "engine/ui/Text.h", true},
        {"engine/anim/Animator.cpp", "engine/ui/Graphic.h", true},
        {"engine/ui/Text.cpp", "engine/render/Font.h", false},
        {"engine/core/EngineLoop.cpp", "engine/store/PreferenceStore.h", false},
        {"engine/ui/Text.cpp", "engine/net/HttpRequest.h", false},
        {"engine/net/HttpRequest.cpp", "engine/ui/Text.h", false},
        {"engine/scene/SceneFile.cpp", "engine/reflection/TypeRegistry.h", true},
        {"engine/physics/PhysicsWorld.cpp", "engine/scene/Scene.h", true},
        {"engine/core/Object.cpp", "foundation/json/JSONNode.h", false},
        {"engine/Loose.h", "engine/core/Object.h", false},
        {"engine/core/Object.h", "engine/gadgets/Gadget.h", false},
        {"foundation/json/JSONNode.cpp", "tests/foundation/Fixture.h", false},
        {"tests/foundation/BatchManagerTest.cpp", "tests/playerdata/StoreFixture.h", true},
        {"tests/foundation/BatchManagerTest.cpp", "playerdata/store/DataCacheLocal.h", true},
        {"bench/json_bench.cpp", "tests/fakes/FakeBackend.h", true},
        {"tools/x.cpp", "engine/core/Object.h", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.included);
        EXPECT_EQ(!Violation(c.file, c.included).has_value(), c.allowed);
    }
}

TEST(IncludeOrder, EveryIncludeInTheTreeRunsDown) {
    const std::vector<Include> includes = ScanTree(TRAVOR_SOURCE_DIR);
    // A wrong root would give an empty scan with no violations, and the test would pass without
    // checking anything. The lower bound rules that out.
    ASSERT_GT(includes.size(), 1000u) << "the tree was not found under " << TRAVOR_SOURCE_DIR;
    std::set<std::pair<std::string, std::string>> allowanceUsed;
    std::string report;
    for (const Include& include : includes) {
        std::optional<std::string> why = Violation(include.file, include.included);
        if (!why) continue;
        // Matched by file and included path, not by line, so an entry survives edits that shift
        // the include. The use is noted for the stale-entry check at the end.
        if (kTemporaryAllowance.contains({include.file, include.included})) {
            allowanceUsed.insert({include.file, include.included});
            continue;
        }
        // Violations are gathered rather than failed one at a time, so a single run lists them all
        // with file and line.
        report += include.file + ":" + std::to_string(include.line) + ": \"" + include.included +
                  "\": " + *why + "\n";
    }
    EXPECT_TRUE(report.empty()) << "includes against the order:\n" << report;
    // An allowance that no violation used fails the test. With the set empty, this loop does
    // nothing.
    for (const auto& allowed : kTemporaryAllowance)
        EXPECT_TRUE(allowanceUsed.contains(allowed))
            << allowed.first << " no longer includes " << allowed.second
            << ": remove it from kTemporaryAllowance";
}

}  // namespace
