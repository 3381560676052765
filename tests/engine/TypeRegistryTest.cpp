#include <gtest/gtest.h>

#include "engine/RecordSerializer.h"
#include "engine/Resources.h"
#include "engine/TypeBuilder.h"

namespace {
struct Simple {
    int a = 1;
    float b = 2.0f;
    std::string c = "x";
    std::vector<int> d;
    int Twice(int v) const { return v * 2; }
    int Get() const { return a; }
    void Set(int v) { a = v; }
};
}  // namespace

TEST(TypeRegistry, Smoke) {
    Engine::TypeRegistry registry;
    registry.Class<Simple>("Tests.Simple")
        .Field("a", &Simple::a)
        .Marker("ExposeField", {{"GroupName", "G"}})
        .Field("b", &Simple::b)
        .Field("c", &Simple::c)
        .Field("d", &Simple::d)
        .Property("A", &Simple::Get, &Simple::Set)
        .Method("Twice", &Simple::Twice);
    Simple s;
    EXPECT_EQ(Engine::RecordSerializer::ToJson(s, registry), R"({"a":1,"b":2.0,"c":"x","d":[]})");
}
