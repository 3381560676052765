// Our JSON model against nlohmann ordered_json, RapidJSON and simdjson (parse only) on the same
// inputs. Each parse benchmark walks the whole tree into a checksum and drops it (tear-down included),
// and the checksums of all readers must match before anything is timed. Every benchmark is repeated
// (5 times unless --benchmark_repetitions says otherwise); the ratios of the medians (ours / peer,
// below 1 is faster) are printed last. Two inputs are real-world documents from bench/data.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "foundation/json/ZarJson.h"

using namespace Zarvex::Json;

namespace {

// ---- inputs ---------------------------------------------------------------------------------------

std::string AnalyticsBatch() {
    // 61 messages as the analytics client sends them.
    std::mt19937 rng(61);
    // A generator with a constant seed makes the batch text the same on each run, so timings of
    // separate runs compare like with like.
    JSONValue batch = JSONValue::NewArray();
    for (int i = 0; i < 61; ++i) {
        JSONValue m = JSONValue::NewObject();
        // The kinds rotate with i: 0 gives race_finished, 1 shop_item_unlocked, 2 session_start.
        // Over 61 messages that makes 21, 20 and 20 of them.
        m["event_name"] = i % 3 == 0 ? "race_finished" : i % 3 == 1 ? "shop_item_unlocked" : "session_start";
        m["event_id"] = "a1b2c3d4e5f6" + std::to_string(100000 + i);
        m["timestamp"] = 1718000000000.0 + i * 1234;
        m["session_number"] = 17;
        m["user_id"] = "5f0c6b7e-3a9d-4c21-9b6e-" + std::to_string(900000000000 + i);
        // Nothing assigns params back to m, so the writes below count on AsObject giving a handle
        // to the node stored in the message. The same holds for props and items.
        JSONValue params = m["params"].AsObject();
        params["stage"] = static_cast<int>(rng() % 300);
        params["rank"] = static_cast<int>(rng() % 8 + 1);
        // Gives 0 to 99.999 with up to three decimals: a draw of 12345 becomes 12.345. This puts
        // fractions among the whole numbers.
        params["duration"] = (rng() % 100000) / 1000.0;
        params["town"] = "Default";
        params["coins"] = static_cast<int>(rng() % 5000);
        params["is_daily"] = i % 5 == 0;
        JSONValue props = m["user_properties"].AsObject();
        props["ab_group"] = "B";
        props["country"] = "FR";
        props["app_version"] = "1.42.0";
        props["device"] = "Pixel 7";
        JSONValue items = m["items"].AsArray();
        for (int k = 0; k < 3; ++k) items.Add("skin_" + std::to_string(rng() % 40));
        batch.Add(m);
    }
    return batch.ToString();
}

std::string SaveBody() {
    // 200 stored values, many of them JSON texts kept as strings.
    JSONValue body = JSONValue::NewObject();
    for (int i = 0; i < 200; ++i) {
        JSONValue inner = JSONValue::NewObject();
        inner["v"] = i * 3;
        inner["expiry"] = 1718000000 + i;
        // The quotes get escaped twice: once when inner is written, and again when that text
        // becomes a string in body. One quote thus ends up as the four characters \\\" in the
        // result, which loads the escape handling of the readers and writers.
        inner["name"] = "value \"" + std::to_string(i) + "\"";
        JSONValue list = inner["list"].AsArray();
        list.Add(i);
        list.Add("x");
        // Multiples of four store a number, the others the text of inner: key 4 holds 5, key 5
        // holds a JSON text. That makes 50 numbers and 150 strings; for the numbers inner is built
        // and then dropped.
        body["PlayerData_key_" + std::to_string(i)] =
            i % 4 == 0 ? JSONValue(i * 1.25) : JSONValue(inner.ToString());
    }
    return body.ToString();
}

std::string Numbers() {
    std::mt19937_64 rng(10000);
    JSONValue arr = JSONValue::NewArray();
    for (int i = 0; i < 10000; ++i) {
        // Even positions get whole numbers from -1000000 to 999999, odd ones fractions between
        // -10000 and 10000. The cast to a signed type must come before the subtraction: the
        // generator yields unsigned values, so a draw of 5 would otherwise wrap round to a huge
        // number instead of -999995.
        if (i % 2 == 0)
            arr.Add(static_cast<double>(static_cast<std::int64_t>(rng() % 2000000) - 1000000));
        else
            arr.Add(std::uniform_real_distribution<double>(-1e4, 1e4)(rng));
    }
    return arr.ToString();
}

std::string NonAscii() {
    // Together the words hold UTF-8 sequences of one to four bytes: plain spaces, two bytes for
    // Cyrillic, Greek and Arabic letters, three for Japanese, four for emoji.
    const char* words[] = {"Привет мир", "こんにちは世界", "😀🏃‍♂️🏁", "Ünïcödé façade", "مرحبا",
                           "速度と情熱", "Ελληνικά",       "ラン ラン ラン"};
    JSONValue arr = JSONValue::NewArray();
    for (int i = 0; i < 400; ++i) {
        JSONValue o = JSONValue::NewObject();
        // As 3 and 8 share no factor, the second word runs through all eight as well: i = 1 pairs
        // words 1 and 3, i = 4 pairs word 4 with itself. The three indexes depend on i modulo 8,
        // so eight different objects recur 50 times each.
        o["name"] = std::string(words[i % 8]) + " " + words[(i * 3) % 8];
        o["label"] = words[(i + 5) % 8];
        arr.Add(o);
    }
    return arr.ToString();
}

// The generator comes in by reference, so successive records continue one sequence and differ.
// Adding, removing or reordering a draw changes the values after it, and with them the input that
// earlier timings were taken on.
std::string Record(std::mt19937& rng, int id) {
    // A runner's profile: nested records of the shape the game stores and sends.
    static const char* kTowns[] = {"Default", "Harbour", "Old Mill", "Ridge", "Canal Street"};
    JSONValue r = JSONValue::NewObject();
    r["id"] = id;
    r["name"] = "runner " + std::to_string(id);
    r["town"] = kTowns[rng() % 5];
    r["active"] = rng() % 3 != 0;
    JSONValue pos = r["position"].AsObject();
    // Draws of 0 to 199999 become -1000 to 999.99: 150000 gives 500. The subtraction can leave
    // rounding digits, so some coordinates may need a longer text than two decimals.
    pos["x"] = (rng() % 200000) / 100.0 - 1000;
    pos["y"] = (rng() % 5000) / 100.0;
    pos["z"] = (rng() % 200000) / 100.0 - 1000;
    JSONValue tags = r["tags"].AsArray();
    for (int k = 0; k < 3; ++k) tags.Add("tag_" + std::to_string(rng() % 50));
    JSONValue stats = r["stats"].AsObject();
    stats["speed"] = (rng() % 1000) / 10.0;
    stats["stamina"] = static_cast<int>(rng() % 100);
    JSONValue history = stats["history"].AsArray();
    // The races sit four containers deep (record, stats, history, race), so the walks and writers
    // have real nesting to follow.
    for (int k = 0; k < 4; ++k) {
        JSONValue race = JSONValue::NewObject();
        race["race"] = static_cast<int>(rng() % 300);
        race["rank"] = static_cast<int>(rng() % 8 + 1);
        race["time"] = (rng() % 100000) / 1000.0;
        race["skin"] = "skin_" + std::to_string(rng() % 40);
        history.Add(race);
    }
    return r.ToString();
}

// Records in an array until the text reaches the size.
std::string Records(std::size_t bytes) {
    // Seeding with the size gives each size its own repeatable sequence, so the small and the
    // large input do not begin with the same records.
    std::mt19937 rng(static_cast<unsigned>(bytes));
    std::string text = "[";
    // For 1024 bytes, records are added while the text is shorter than 1022 characters. The last
    // one goes in whole, so the result may run past the size by most of a record. A size of 3 or
    // less gives an empty array.
    for (int id = 0; text.size() + 2 < bytes; ++id) {
        // The comma goes before a record, except the first, because JSON allows none after the
        // last element.
        if (id > 0) text += ',';
        text += Record(rng, id);
    }
    return text + "]";
}

std::string DataFile(const char* name) {
    std::string path = std::string(TRAVOR_BENCH_DATA_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    // A missing file ends the whole program. Inputs() reads the data files while building its
    // list, so this happens even if the chosen benchmarks don't use them.
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The name becomes the middle part of the benchmark names and of the keys RatioReporter looks up,
// so it must be unique among the inputs.
struct Input {
    const char* name;
    std::string text;
    int repeat;  // tiny documents are read many times per iteration
};

// The list is built on the first call and lives until the program ends. The benchmark lambdas and
// RatioReporter::Finalize depend on that, as they refer to the texts long after Register has
// returned. Its order is also the order of the printed ratios.
const std::vector<Input>& Inputs() {
    static const std::vector<Input> inputs = {
        {"tiny", R"({"value":5})", 1000},
        {"records1k", Records(1024), 10},
        {"analytics61", AnalyticsBatch(), 1},
        {"save200", SaveBody(), 1},
        {"numbers10k", Numbers(), 1},
        {"nonascii", NonAscii(), 1},
        {"nodehttp280k", DataFile("node-http-api.json"), 1},
        {"records1m", Records(1 << 20), 1},
        {"s3model1m", DataFile("s3-service-model.json"), 1},
    };
    return inputs;
}

// ---- checksums: node counts and text bytes exactly, numbers as a sum ------------------------------

struct Sum {
    // Keys add their bytes but no node. For {"value":5} that is 2 nodes (object and number), 5
    // text bytes and a sum of 5.
    std::uint64_t nodes = 0, textBytes = 0;
    double numbers = 0;
    void Text(std::size_t n) { ++nodes, textBytes += n; }
    void Key(std::size_t n) { textBytes += n; }
    void Number(double v) { ++nodes, numbers += v; }
    void Other() { ++nodes; }
    // The counts must be equal, while the sums may differ by a billionth of their size, or by 1e-9
    // when the sum is below 1. A sum of 1000000 thus allows a difference of 0.001. A NaN sum
    // matches nothing.
    bool Matches(const Sum& o) const {
        return nodes == o.nodes && textBytes == o.textBytes &&
               std::fabs(numbers - o.numbers) <= 1e-9 * std::max(1.0, std::fabs(numbers));
    }
};

// The four overloads must count alike, or the check in Register stops the program: a container is
// one node plus its children, a key adds bytes, and booleans and null fall through to Other. The
// recursion goes as deep as the document is nested.
void Walk(const JSONValue& v, Sum& s) {
    switch (*v.Type()) {
        case JSONNodeType::Object:
            s.Other();
            for (const auto& [key, value] : *v.As<JSONObject>()) {
                s.Key(key.size());
                Walk(value, s);
            }
            break;
        case JSONNodeType::Array:
            s.Other();
            for (const auto& element : *v.As<JSONArray>()) Walk(element, s);
            break;
        case JSONNodeType::String:
            s.Text(v.As<JSONString>()->Text().size());
            break;
        case JSONNodeType::Number:
            s.Number(v.As<JSONNumber>()->Number());
            break;
        default:
            s.Other();
    }
}

void Walk(const nlohmann::ordered_json& v, Sum& s) {
    if (v.is_object()) {
        s.Other();
        for (const auto& [key, value] : v.items()) {
            s.Key(key.size());
            Walk(value, s);
        }
    } else if (v.is_array()) {
        s.Other();
        for (const auto& element : v) Walk(element, s);
    } else if (v.is_string()) {
        s.Text(v.get_ref<const std::string&>().size());
    } else if (v.is_number()) {
        // is_number covers signed, unsigned and floating values; reading them all as double gives
        // a sum comparable with those of the other readers.
        s.Number(v.get<double>());
    } else {
        s.Other();
    }
}

void Walk(const rapidjson::Value& v, Sum& s) {
    if (v.IsObject()) {
        s.Other();
        for (const auto& m : v.GetObject()) {
            // The stored length is used instead of a search for a terminating zero, so a string
            // with an embedded null character still counts in full.
            s.Key(m.name.GetStringLength());
            Walk(m.value, s);
        }
    } else if (v.IsArray()) {
        s.Other();
        for (const auto& element : v.GetArray()) Walk(element, s);
    } else if (v.IsString()) {
        s.Text(v.GetStringLength());
    } else if (v.IsNumber()) {
        s.Number(v.GetDouble());
    } else {
        s.Other();
    }
}

// An element is a light view into memory owned by the parser, so passing it by value is cheap, but
// the parser must outlive the walk and must not parse again during it.
void Walk(simdjson::dom::element v, Sum& s) {
    switch (v.type()) {
        case simdjson::dom::element_type::OBJECT:
            s.Other();
            for (auto field : simdjson::dom::object(v)) {
                s.Key(field.key.size());
                Walk(field.value, s);
            }
            break;
        case simdjson::dom::element_type::ARRAY:
            s.Other();
            for (auto element : simdjson::dom::array(v)) Walk(element, s);
            break;
        case simdjson::dom::element_type::STRING:
            s.Text(std::string_view(v).size());
            break;
        // simdjson keeps three number types apart; they share one branch because each converts to
        // double.
        case simdjson::dom::element_type::INT64:
        case simdjson::dom::element_type::UINT64:
        case simdjson::dom::element_type::DOUBLE:
            s.Number(double(v));
            break;
        default:
            s.Other();
    }
}

// The tree is a temporary that ends with the Walk statement, so its tear-down falls inside the
// timed call. The returned sum depends on the whole tree, which keeps the work from being
// optimised away.
Sum OursParse(const std::string& text) {
    Sum s;
    Walk(JSON::Parse(text), s);
    return s;
}
Sum NlohmannParse(const std::string& text) {
    Sum s;
    Walk(nlohmann::ordered_json::parse(text), s);
    return s;
}
Sum RapidParse(const std::string& text) {
    Sum s;
    rapidjson::Document d;
    // RapidJSON reports errors through the document instead of throwing. After a failed parse the
    // fresh document is still null and walks as a single node, which the comparison in Register
    // would notice.
    d.Parse(text.data(), text.size());
    Walk(d, s);
    return s;
}
// The parser owns the tree and reuses its buffers on the next parse, so unlike the other three
// this reading has no tear-down to pay for. The text must be a padded_string because simdjson
// reads in blocks that may run past the end. A failed parse throws from value().
Sum SimdParse(simdjson::dom::parser& parser, const simdjson::padded_string& text) {
    Sum s;
    Walk(parser.parse(text).value(), s);
    return s;
}

// ---- benchmarks -----------------------------------------------------------------------------------

void Register() {
    for (std::size_t i = 0; i < Inputs().size(); ++i) {
        const Input& in = Inputs()[i];
        std::string name = in.name;
        int repeat = in.repeat;
        // The lambdas below run after this loop has ended. Capturing text by reference still
        // works, since it refers to the string inside the static list and not to a local; repeat
        // and bytes are locals and are captured by value.
        const std::string& text = in.text;

        // The readers must agree before anything is timed.
        Sum ours = OursParse(text), nl = NlohmannParse(text), rj = RapidParse(text);
        simdjson::dom::parser checkParser;
        simdjson::padded_string padded(text);
        Sum sj = SimdParse(checkParser, padded);
        // Comparing our sum with each peer is enough to tie all four together. A mismatch ends the
        // program, as times of readers that see different trees would mean nothing.
        if (!ours.Matches(nl) || !ours.Matches(rj) || !ours.Matches(sj)) {
            std::fprintf(stderr, "checksum mismatch on %s\n", in.name);
            std::exit(1);
        }
        // One iteration handles the text repeat times, so the throughput must count it as often:
        // the tiny input has 11 bytes and counts as 11000.
        auto bytes = static_cast<std::int64_t>(text.size()) * repeat;

        // The names follow the pattern operation/input/reader. RatioReporter::Finalize rebuilds
        // them to find the times, so a change here must be made there too.
        benchmark::RegisterBenchmark(("parse/" + name + "/ours").c_str(),
                                     [&text, repeat, bytes](benchmark::State& st) {
                                         for (auto _ : st)
                                             for (int r = 0; r < repeat; ++r)
                                                 benchmark::DoNotOptimize(OursParse(text));
                                         st.SetBytesProcessed(st.iterations() * bytes);
                                     });
        benchmark::RegisterBenchmark(("parse/" + name + "/nlohmann").c_str(),
                                     [&text, repeat, bytes](benchmark::State& st) {
                                         for (auto _ : st)
                                             for (int r = 0; r < repeat; ++r)
                                                 benchmark::DoNotOptimize(NlohmannParse(text));
                                         st.SetBytesProcessed(st.iterations() * bytes);
                                     });
        benchmark::RegisterBenchmark(("parse/" + name + "/rapidjson").c_str(),
                                     [&text, repeat, bytes](benchmark::State& st) {
                                         for (auto _ : st)
                                             for (int r = 0; r < repeat; ++r)
                                                 benchmark::DoNotOptimize(RapidParse(text));
                                         st.SetBytesProcessed(st.iterations() * bytes);
                                     });
        benchmark::RegisterBenchmark(("parse/" + name + "/simdjson").c_str(),
                                     [&text, repeat, bytes](benchmark::State& st) {
                                         // The parser and the padded copy are made before the
                                         // loop, so neither the copy nor the first growth of the
                                         // buffers is charged to each reading.
                                         simdjson::dom::parser parser;
                                         simdjson::padded_string padded(text);
                                         for (auto _ : st)
                                             for (int r = 0; r < repeat; ++r)
                                                 benchmark::DoNotOptimize(SimdParse(parser, padded));
                                         st.SetBytesProcessed(st.iterations() * bytes);
                                     });

        // Tear-down alone, on the large inputs (the pause costs too much for small ones); a fixed
        // count of drops, as each needs an untimed reading first.
        if (text.size() >= 100000) {
            benchmark::RegisterBenchmark(("drop/" + name + "/ours").c_str(), [&text](benchmark::State& st) {
                for (auto _ : st) {
                    st.PauseTiming();
                    JSONValue tree = JSON::Parse(text);
                    st.ResumeTiming();
                    // Assigning an empty value lets go of the tree while the clock runs; the parse
                    // above it stays untimed.
                    tree = JSONValue();
                }
            })->Iterations(10);
            benchmark::RegisterBenchmark(("drop/" + name + "/nlohmann").c_str(), [&text](
                                                                                     benchmark::State& st) {
                for (auto _ : st) {
                    st.PauseTiming();
                    // The tree lives on the heap so that delete fixes the moment of its tear-down,
                    // right after the clock resumes.
                    auto* tree = new nlohmann::ordered_json(nlohmann::ordered_json::parse(text));
                    st.ResumeTiming();
                    delete tree;
                }
            })->Iterations(10);
            benchmark::RegisterBenchmark(("drop/" + name + "/rapidjson").c_str(), [&text](
                                                                                      benchmark::State& st) {
                for (auto _ : st) {
                    st.PauseTiming();
                    // A Document takes its nodes from its own pool, so this delete frees blocks of
                    // memory instead of visiting node after node.
                    auto* d = new rapidjson::Document();
                    d->Parse(text.data(), text.size());
                    st.ResumeTiming();
                    delete d;
                }
            })->Iterations(10);
        }

        benchmark::RegisterBenchmark(("write/" + name + "/ours").c_str(),
                                     [&text, repeat, bytes](benchmark::State& st) {
                                         // The tree is parsed once, outside the loop, so the time
                                         // is that of writing alone. The byte count still uses the
                                         // length of the input text, the same figure for each
                                         // writer even if their outputs differ in length.
                                         JSONValue tree = JSON::Parse(text);
                                         for (auto _ : st)
                                             for (int r = 0; r < repeat; ++r)
                                                 benchmark::DoNotOptimize(tree.ToString());
                                         st.SetBytesProcessed(st.iterations() * bytes);
                                     });
        benchmark::RegisterBenchmark(("write/" + name + "/nlohmann").c_str(),
                                     [&text, repeat, bytes](benchmark::State& st) {
                                         auto tree = nlohmann::ordered_json::parse(text);
                                         for (auto _ : st)
                                             for (int r = 0; r < repeat; ++r)
                                                 benchmark::DoNotOptimize(tree.dump());
                                         st.SetBytesProcessed(st.iterations() * bytes);
                                     });
        benchmark::RegisterBenchmark(
            ("write/" + name + "/rapidjson").c_str(), [&text, repeat, bytes](benchmark::State& st) {
                rapidjson::Document d;
                d.Parse(text.data(), text.size());
                for (auto _ : st)
                    for (int r = 0; r < repeat; ++r) {
                        // A new buffer per round makes RapidJSON pay for its memory each time, and
                        // the copy into a std::string below gives it the same kind of result as
                        // the other two writers.
                        rapidjson::StringBuffer buffer;
                        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
                        d.Accept(writer);
                        benchmark::DoNotOptimize(std::string(buffer.GetString(), buffer.GetSize()));
                    }
                st.SetBytesProcessed(st.iterations() * bytes);
            });
    }
}

// Prints the usual table, keeps the time of each run, and ends with the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With 5 repetitions the library reports the single runs and then aggregates; the median
    // aggregate, the third of the five sorted times, is kept and the single runs are passed over.
    // The key is function_name because the full run name may carry suffixes such as the fixed
    // iteration count of the drop benchmarks.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // The median of the repetitions; a single run stands for itself.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                _nanos[run.run_name.function_name] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && run.repetitions <= 1)
                _nanos[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // CPU time: on a shared machine the time a benchmark waits for a core is not its own.
        std::printf("\nRatios of the medians, ours / peer CPU time (below 1.00: ours is faster):\n");
        for (const char* op : {"parse", "drop", "write"})
            for (const auto& in : Inputs()) {
                std::string base = std::string(op) + "/" + in.name + "/";
                auto ours = _nanos.find(base + "ours");
                // An input below 100000 bytes has no drop benchmark, and a filter on the command
                // line may leave out others; such rows are skipped.
                if (ours == _nanos.end()) continue;
                std::printf("  %-20s %8zu B", (std::string(op) + " " + in.name).c_str(), in.text.size());
                for (const char* peer : {"nlohmann", "rapidjson", "simdjson"}) {
                    auto it = _nanos.find(base + peer);
                    // simdjson has no drop or write entry, so its column is missing there. The
                    // test for zero avoids a division by it. With ours at 30 and the peer at 40
                    // the line shows 0.75.
                    if (it != _nanos.end() && it->second > 0)
                        std::printf("  vs %-9s %5.2f", peer, ours->second / it->second);
                }
                std::printf("\n");
            }
    }

private:
    // CPU time by benchmark name, in the unit of the run. No benchmark here sets its own unit, so
    // two entries can be divided directly.
    std::map<std::string, double> _nanos;
};

}  // namespace

int main(int argc, char** argv) {
    // Registration builds the inputs and compares the readers before the command line is looked
    // at, so a failed check ends the program whatever flags were given.
    Register();
    // Repeated unless the command line says otherwise, so the ratios compare medians; the
    // repetitions of all benchmarks are interleaved, so a busy machine slows every reader alike.
    std::vector<char*> args(argv, argv + argc);
    // Matches the start of an argument, so --benchmark_repetitions=9 counts as given and the
    // default of 5 is not added.
    auto given = [&args](const char* flag) {
        for (char* arg : args)
            if (std::string(arg).rfind(flag, 0) == 0) return true;
        return false;
    };
    // The argument list holds pointers to writable characters, which a string literal cannot
    // provide; static arrays can, and they stay valid as long as the library might refer to them.
    static char kRepetitions[] = "--benchmark_repetitions=5";
    static char kInterleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions")) args.push_back(kRepetitions);
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(kInterleaving);
    // Counted before the null pointer is added, since that is the usual end mark of an argument
    // list and not an argument. The data pointer is taken after the last push_back, which may move
    // the array.
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    // Initialize takes the flags it knows out of the list and lowers argc, so whatever is left
    // over is unknown and ends the run with code 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
