#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "foundation/json/ZarJson.h"

using namespace Zarvex::Json;

// A read document's nodes share memory; any of them kept alone must stay whole and changeable
// after the rest is gone (AddressSanitizer checks the memory itself).
TEST(JSONNodeArena, NodesKeptAfterTheirDocumentStayWholeAndChangeable) {
    JSONValue list, record, text;
    {
        JSONValue root = JSON::Parse(R"({"list":[1,2,3],"record":{"name":"runner","long name":)"
                                     R"("a text well past the short-string size"},"n":5})");
        list = root["list"];
        record = root["record"];
        text = root["record"]["long name"];
    }
    // Growing a read container moves its elements out of the document's memory.
    for (int i = 4; i <= 40; ++i) list.Add(i);
    record["added"] = "x";
    EXPECT_EQ(list.Count(), 40);
    EXPECT_EQ(list[39].AsInt(), 40);
    EXPECT_EQ(record.ToString(),
              R"({"name":"runner","long name":"a text well past the short-string size","added":"x"})");
    record = JSONValue();
    EXPECT_EQ(text.AsString(), "a text well past the short-string size");
}

// Nodes moved between two read documents and a built tree keep every tree whole, whichever is
// dropped first and on whichever thread.
TEST(JSONNodeArena, NodesSharedAcrossDocumentsAndBuiltTrees) {
    for (bool dropFirstOnOtherThread : {false, true}) {
        JSONValue a = JSON::Parse(R"({"obj":{"k":"v"},"nums":[1,2]})");
        JSONValue b = JSON::Parse(R"({"list":["x","y"]})");
        JSONValue built = JSONValue::NewObject();
        a["fromB"] = b["list"];
        b["fromA"] = a["obj"];
        built["fromA"] = a["nums"];
        a["built"] = built;
        if (dropFirstOnOtherThread)
            std::thread([a = std::move(a)]() mutable { a = JSONValue(); }).join();
        else
            a = JSONValue();
        EXPECT_EQ(b.ToString(), R"({"list":["x","y"],"fromA":{"k":"v"}})");
        b = JSONValue();
        EXPECT_EQ(built.ToString(), R"({"fromA":[1,2]})");
    }
}

// Objects filled when they close: a later entry under a key already read replaces its node and
// keeps the first place, whether the keys are few or many, plain or escaped.
TEST(JSONNodeArena, ClosingObjectsKeepTheReadersKeyRules) {
    std::string many = "{";
    std::string manyWritten = "{";
    for (int i = 0; i < 20; ++i) {
        many += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        manyWritten += "\"k" + std::to_string(i) + "\":" + std::to_string(i == 3 ? 99 : i) + ",";
    }
    many += "\"k3\":99}";
    manyWritten.back() = '}';
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {R"({"a\u0062":1,"ab":2,"c\"d":3})", R"({"ab":2,"c\"d":3})"},
        {R"({"x":{"y":1},"x":[2]})", R"({"x":[2]})"},
        {many, manyWritten},
    };
    for (const auto& c : cases) EXPECT_EQ(JSON::Parse(c.text).ToString(), c.written) << c.text;
}
