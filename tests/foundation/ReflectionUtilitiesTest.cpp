/*
 * Checks the helpers that list, read, write and create things by name on top of the engine's type
 * registry. A small family of fixture types is described to a new registry for each test, and the
 * helpers get that registry passed in, so results depend on those registrations and their order.
 * Reading and writing follow one path: binding flags choose the members, a name picks one, and a
 * value is converted to the member's type or refused. One test uses the shared registry instead,
 * because its lookup cache is what it examines.
 */
#include <gtest/gtest.h>

#include <any>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LogCapture.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/extensions/ClassFieldsData.h"
#include "foundation/extensions/IntrospectionExtensions.h"
#include "foundation/utils/TypeExtensions.h"
#include "foundation/utils/TypeReflection.h"
#include "foundation/utils/TypesGetter.h"

using namespace Zarvex::Extensions;
using Zarvex::Utils::TypeReflection;
using Zarvex::Utils::TypesGetter;

namespace {

enum class Team { Red = 0, Blue = 1 };

struct Pit {
    float x = 0;
    float y = 0;
    bool operator==(const Pit&) const = default;
};

class Vehicle {
public:
    virtual ~Vehicle() = default;
    int wheels = 4;
    std::string label = "car";

protected:
    // The registration takes the address of the protected _speed, which needs access from outside
    // the class.
    friend void RegisterFixtures(Engine::TypeRegistry&);
    float _speed = 1.5f;
};

class Racer : public Vehicle {
public:
    float boost = 0.5f;
    Team team = Team::Blue;
    glm::vec3 spawn{1, 2, 3};
    // Stands for a value that may be null: an empty optional is listed as null, and an empty value
    // can be assigned to it.
    std::optional<int> best;
    Pit pit;
    static int count;

    float GetBoost() const { return boost; }
    void SetBoost(float value) { boost = value; }
    // Has no setter, so its property is registered as read-only.
    int Laps() const { return 3; }
};
int Racer::count = 2;

// Each instance is registered as a type of its own, Batch<int> and Batch<std::string>; nothing is
// registered for the bare template.
template <class T>
struct Batch {
    std::vector<T> Items;
};
struct IntBatch : Batch<int> {};

struct IProvider {
    virtual ~IProvider() = default;
    virtual std::string Name() const = 0;
};
struct ProviderA : IProvider {
    std::string Name() const override { return "A"; }
};
struct ProviderA2 : ProviderA {
    std::string Name() const override { return "A2"; }
};
// Leaves Name pure, so it cannot be created and the instance search has to pass it by.
struct AbstractProvider : IProvider {};
// Concrete, but without a default constructor, so it can be registered and not created.
struct NoDefault : IProvider {
    explicit NoDefault(int) {}
    std::string Name() const override { return "none"; }
};
struct Throwing : IProvider {
    std::string Name() const override { return "throws"; }
};
struct ProviderB : IProvider {
    std::string Name() const override { return "B"; }
};

// The tests rely on this order: listings and created instances come out as registered, with Team
// first and ProviderB last. A new type here also changes the expected total of 14.
void RegisterFixtures(Engine::TypeRegistry& registry) {
    registry.Enum<Team>("Tests.Race.Team", {{"Red", 0}, {"Blue", 1}});
    // The plus sign separates an outer type from a nested one, so the simple name of this type is
    // Pit.
    registry.Class<Pit>("Tests.Race.Track+Pit").Field("x", &Pit::x).Field("y", &Pit::y);
    registry.Class<Vehicle>("Tests.Race.Vehicle")
        .Field("wheels", &Vehicle::wheels)
        .Field("label", &Vehicle::label)
        .Field("_speed", &Vehicle::_speed, Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
    // Base links Racer to Vehicle, which is what lets the inherited fields be found and listed.
    registry.Class<Racer>("Tests.Race.Racer")
        .Base<Vehicle>()
        .Field("boost", &Racer::boost)
        .Field("team", &Racer::team)
        .Field("spawn", &Racer::spawn)
        .Field("best", &Racer::best)
        .Field("pit", &Racer::pit)
        .StaticField("count", &Racer::count)
        .Property("Boost", &Racer::GetBoost, &Racer::SetBoost)
        .Property("Laps", &Racer::Laps);
    registry.Class<Batch<int>>("Tests.Batch<int>").Field("Items", &Batch<int>::Items);
    registry.Class<Batch<std::string>>("Tests.Batch<string>").Field("Items", &Batch<std::string>::Items);
    registry.Class<IntBatch>("Tests.IntBatch").Base<Batch<int>>();
    registry.Interface<IProvider>("Tests.IProvider");
    registry.Class<ProviderA>("Tests.ProviderA").Implements<IProvider>();
    registry.Class<AbstractProvider>("Tests.AbstractProvider").Implements<IProvider>();
    registry.Class<NoDefault>("Tests.NoDefault").Implements<IProvider>();
    // Its factory throws, standing for a constructor that fails while the instances are being
    // made.
    registry.Class<Throwing>("Tests.Throwing")
        .Implements<IProvider>()
        .Factory([]() -> std::shared_ptr<Throwing> { throw std::runtime_error("no licence"); });
    registry.Class<ProviderA2>("Tests.ProviderA2").Base<ProviderA>();
    registry.Class<ProviderB>("Tests.ProviderB").Implements<IProvider>();
}

class ReflectionUtilitiesTest : public ::testing::Test {
protected:
    // Each test gets its own registry, filled anew, so no test sees another's registrations.
    void SetUp() override { RegisterFixtures(registry); }
    // Dereferences the lookup directly, so the name must be one that RegisterFixtures has
    // registered.
    const Engine::TypeInfo& Type(const char* name) { return *registry.Find(name); }
    // Compares records by their printed form "type name = value", which checks type, name and
    // value together.
    std::vector<std::string> Texts(const std::vector<ClassFieldsData>& records) {
        std::vector<std::string> out;
        for (const auto& record : records) out.push_back(record.ToString());
        return out;
    }
    Engine::TypeRegistry registry;
};

TEST_F(ReflectionUtilitiesTest, AllTypesInRegistrationOrderAndTheirSimpleNames) {
    auto all = TypesGetter::GetAllTypes(registry);
    // One enumeration, one interface and twelve classes; each generic instance counts separately.
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all.front()->Name(), "Tests.Race.Team");
    EXPECT_EQ(all.back()->Name(), "Tests.ProviderB");
    EXPECT_EQ(TypesGetter::GetSimpleName(Type("Tests.Race.Track+Pit")), "Pit");

    struct Case {
        const char* name;
        const char* simple;
    };
    // Namespace and outer type are dropped, also inside the angle brackets:
    // List<Tests.Race.Track+Pit> becomes List<Pit>. A name without either stays as it is.
    const Case cases[] = {
        {"Tests.Race.Track+Pit", "Pit"},
        {"List<Tests.Race.Track+Pit>", "List<Pit>"},
        {"List<Tests.Race.Racer>", "List<Racer>"},
        {"List<float>", "List<float>"},
        {"int", "int"},
        {"Outer+Inner", "Inner"},
    };
    for (const Case& c : cases) EXPECT_EQ(TypesGetter::GetSimpleName(c.name), c.simple) << c.name;
    // A listed member's type name reads the same way.
    EXPECT_EQ(TypesGetter::GetSimpleName(Type("Tests.Batch<int>").FindField("Items")->ValueTypeName()),
              "List<int>");
}

TEST_F(ReflectionUtilitiesTest, RawGenericChecksWalkTheBaseChain) {
    struct Case {
        const char* toCheck;
        const char* generic;
        bool expected;
    };
    // A generic name is compared by its definition, so the arguments do not matter: IntBatch
    // derives from Batch<int> and still matches Batch<string>. A plain name has to match the type
    // itself or one of its bases.
    const Case cases[] = {
        {"Tests.IntBatch", "Tests.Batch<>", true},        // a subclass of an instance
        {"Tests.IntBatch", "Tests.Batch<string>", true},  // any instance stands for its definition
        {"Tests.Batch<int>", "Tests.Batch<>", true},
        {"Tests.Race.Racer", "Tests.Batch<>", false},
        {"Tests.Race.Racer", "Tests.Race.Vehicle", true},  // without arguments a name stands for itself
        {"Tests.Race.Vehicle", "Tests.Race.Racer", false},
        {"Tests.IProvider", "Tests.IProvider", true},   // an interface checks only itself
        {"Tests.ProviderA", "Tests.IProvider", false},  // interfaces are not bases
        {"Tests.ProviderA2", "Tests.ProviderA", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypesGetter::IsSubclassOfRawGeneric(Type(c.toCheck), c.generic), c.expected)
            << c.toCheck << " / " << c.generic;
        // Tests.Batch<> is not registered, so for it the name form alone is checked. Where the
        // name is a registered type, the overload that takes a type must give the same answer.
        if (const Engine::TypeInfo* generic = registry.Find(c.generic)) {
            EXPECT_EQ(TypesGetter::IsSubclassOfRawGeneric(Type(c.toCheck), *generic), c.expected)
                << c.toCheck;
        }
    }
}

TEST_F(ReflectionUtilitiesTest, InstancesOfEveryConcreteTypeAssignableToT) {
    Engine::LogCapture log;
    std::vector<std::shared_ptr<IProvider>> providers;
    // Fills the list with one new object for each type that can be created and assigned to the
    // list's element type.
    TypeReflection::GetInstancesFromAssembly(registry, providers);
    std::vector<std::string> names;
    for (const auto& provider : providers) names.push_back(provider->Name());
    // The walk goes past the two that cannot be made, each written at exception level.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A2", "B"}));
    // The two are NoDefault and Throwing. AbstractProvider is passed over without a line, as it is
    // not meant to be created.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 2);
    EXPECT_EQ(log.Count(Engine::LogType::Exception, "Tests.NoDefault: it has no default constructor"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Exception, "Tests.Throwing: no licence"), 1);

    std::vector<std::shared_ptr<ProviderA>> own;  // a concrete T counts itself
    TypeReflection::GetInstancesFromAssembly(registry, own);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1]->Name(), "A2");
}

TEST_F(ReflectionUtilitiesTest, FieldsAreReportedLevelByLevel) {
    Racer racer;
    racer.best = 7;
    const Vehicle& asVehicle = racer;  // seen through a base, the object's own type is inspected
    // Without DeclaredOnly each level lists its inherited public fields too. Racer's level gives
    // its five and Vehicle's two, then Vehicle's level gives those two again, which makes nine.
    EXPECT_EQ(
        Texts(IntrospectionExtensions::GetPublicFields(
            asVehicle, BindingFlags::Public | BindingFlags::Instance, {}, registry)),
        (std::vector<std::string>{"float boost = 0.5", "Team team = Blue", "Vector3 spawn = (1, 2, 3)",
                                  "int best = 7", "Track+Pit pit = Tests.Race.Track+Pit", "int wheels = 4",
                                  "string label = car", "int wheels = 4", "string label = car"}));

    racer.best.reset();
    // DeclaredOnly limits each level to its own fields, so wheels and label appear once. The names
    // in braces are left out: five of Racer's fields less spawn and pit, plus two of Vehicle's.
    auto declared = IntrospectionExtensions::GetAllFields(
        racer, BindingFlags::Public | BindingFlags::Instance | BindingFlags::DeclaredOnly, {"spawn", "pit"},
        registry);
    EXPECT_EQ(Texts(declared),
              (std::vector<std::string>{"float boost = 0.5", "Team team = Blue", "int best = null",
                                        "int wheels = 4", "string label = car"}));
    // An empty optional yields an empty any, which prints as null.
    EXPECT_FALSE(declared[2].GetValue().has_value());
    // An enumeration's value is held as a 64-bit integer, here 1 for Blue, though it prints by
    // name.
    EXPECT_EQ(std::any_cast<std::int64_t>(declared[1].GetValue()), 1);
    EXPECT_EQ(std::any_cast<std::string>(declared[4].GetValue()), "car");
    EXPECT_EQ(declared[0].type(), nullptr);  // built-in value types are not registry types
    EXPECT_EQ(declared[1].type(), registry.Of<Team>());

    // The flags decide, not the method's name: NonPublic brings out the protected field. It is
    // listed once, unlike the inherited public fields above.
    EXPECT_EQ(Texts(IntrospectionExtensions::GetPublicFields(
                  racer, BindingFlags::NonPublic | BindingFlags::Instance, {}, registry)),
              (std::vector<std::string>{"float _speed = 1.5"}));
    EXPECT_EQ(Texts(IntrospectionExtensions::GetPublicFields(
                  racer, BindingFlags::Public | BindingFlags::Static, {}, registry)),
              (std::vector<std::string>{"int count = 2"}));
    // Neither Instance nor Static is given, so no field can qualify and the list is empty.
    EXPECT_TRUE(IntrospectionExtensions::GetPublicFields(racer, BindingFlags::Public, {}, registry).empty());
}

TEST_F(ReflectionUtilitiesTest, ClassFieldsDataSlotsFollowTheType) {
    // The text "5" is not parsed here. The int slot stays at 0, GetValue follows the declared type
    // and returns that 0, and the text as given remains in _otherTypes.
    ClassFieldsData wrongKind("x", std::string("5"), "int", registry);
    EXPECT_EQ(wrongKind._int, 0);
    EXPECT_EQ(std::any_cast<int>(wrongKind.GetValue()), 0);
    EXPECT_EQ(std::any_cast<std::string>(wrongKind._otherTypes), "5");

    // No member of Team has the value 9, so the number itself is printed in place of a name.
    ClassFieldsData unknownEnum("team", std::int64_t{9}, "Tests.Race.Team", registry);
    EXPECT_EQ(unknownEnum.ToString(), "Team team = 9");
    ClassFieldsData retyped("n", 3u, "uint", registry);
    EXPECT_EQ(retyped._uint, 3u);
    // Takes the type from a registry entry and stores its full name, replacing "uint".
    retyped.SetType(*registry.Of<Team>());
    EXPECT_EQ(retyped._type, "Tests.Race.Team");
}

TEST_F(ReflectionUtilitiesTest, FindAndReadFieldsAndPropertiesByName) {
    Racer racer;
    const auto instance = BindingFlags::Public | BindingFlags::Instance;
    // The comparison is by address: an inherited field is found as the very entry registered on
    // Vehicle, not as a copy made for Racer.
    EXPECT_EQ(IntrospectionExtensions::GetSpecificField(racer, "wheels", instance, registry),
              registry.Of<Vehicle>()->FindField("wheels"));
    EXPECT_EQ(IntrospectionExtensions::GetSpecificField(racer, "_speed", instance, registry), nullptr);
    EXPECT_NE(IntrospectionExtensions::GetSpecificField(
                  racer, "_speed", BindingFlags::NonPublic | BindingFlags::Instance, registry),
              nullptr);
    EXPECT_NE(IntrospectionExtensions::GetSpecificProperty(racer, "Laps", instance, registry), nullptr);
    // Laps belongs to an instance, so asking for static members hides it.
    EXPECT_EQ(IntrospectionExtensions::GetSpecificProperty(
                  racer, "Laps", BindingFlags::Public | BindingFlags::Static, registry),
              nullptr);

    EXPECT_EQ(IntrospectionExtensions::GetFieldValue<int>(racer, "wheels", instance, registry), 4);
    // An unknown name is an expected outcome and gives nullopt, while asking for a known field as
    // the wrong type is a caller's mistake and throws.
    EXPECT_EQ(IntrospectionExtensions::GetFieldValue<int>(racer, "nothing", instance, registry),
              std::nullopt);
    EXPECT_THROW(IntrospectionExtensions::GetFieldValue<std::string>(racer, "wheels", instance, registry),
                 std::invalid_argument);
    // Asking for std::any avoids the type check and returns the value as it is stored, here a Pit
    // with both coordinates at 0.
    auto pit = IntrospectionExtensions::GetFieldValue<std::any>(racer, "pit", instance, registry);
    ASSERT_TRUE(pit.has_value());
    EXPECT_EQ(std::any_cast<Pit>(*pit), Pit{});
}

TEST_F(ReflectionUtilitiesTest, SetFieldValueConvertsToTheFieldsType) {
    const auto instance = BindingFlags::Public | BindingFlags::Instance;
    // The type held in value matters as much as the value: the same field is given text, whole
    // numbers, fractions and booleans. The check then looks at the object itself, not just at the
    // returned flag.
    struct Case {
        const char* field;
        std::any value;
        bool ok;
        std::function<bool(const Racer&)> check;
    };
    // A number is accepted where it can be turned into the field's type, and a refused value must
    // leave the starting value in place. For example, 1e12 is beyond a 32-bit int, so wheels stays
    // at 4, and the unknown name Green leaves team at Blue.
    const Case cases[] = {
        {"wheels", std::string("5"), true, [](const Racer& r) { return r.wheels == 5; }},
        {"wheels", 2.5, true, [](const Racer& r) { return r.wheels == 2; }},  // halves to even
        {"wheels", 3.5f, true, [](const Racer& r) { return r.wheels == 4; }},
        {"wheels", true, true, [](const Racer& r) { return r.wheels == 1; }},
        {"boost", std::string("0.25"), true, [](const Racer& r) { return r.boost == 0.25f; }},
        {"boost", 2, true, [](const Racer& r) { return r.boost == 2.0f; }},
        {"label", 7, true, [](const Racer& r) { return r.label == "7"; }},
        {"label", 0.1f, true, [](const Racer& r) { return r.label == "0.1"; }},
        {"label", false, true, [](const Racer& r) { return r.label == "False"; }},
        {"team", std::string("Red"), true, [](const Racer& r) { return r.team == Team::Red; }},
        {"team", std::int64_t{0}, true, [](const Racer& r) { return r.team == Team::Red; }},
        {"best", 9, true, [](const Racer& r) { return r.best == 9; }},
        {"best", std::any(), true, [](const Racer& r) { return !r.best.has_value(); }},
        {"pit", Pit{1, 2}, true,
         [](const Racer& r) {
             return r.pit == Pit{1, 2};
         }},  // no conversion: as given
        {"spawn", glm::vec3(4, 5, 6), true, [](const Racer& r) { return r.spawn == glm::vec3(4, 5, 6); }},
        // Values that do not fit leave the field alone.
        {"wheels", std::string("four"), false, [](const Racer& r) { return r.wheels == 4; }},
        {"wheels", 1e12, false, [](const Racer& r) { return r.wheels == 4; }},
        {"team", std::string("Green"), false, [](const Racer& r) { return r.team == Team::Blue; }},
        {"pit", 5, false, [](const Racer& r) { return r.pit == Pit{}; }},
        {"wheels", std::any(), false, [](const Racer& r) { return r.wheels == 4; }},
        {"missing", 1, false, [](const Racer&) { return true; }},
    };
    // Captures across the whole table, so its error count can be matched with the number of
    // refused values.
    Engine::LogCapture log;
    int failures = 0;
    for (const Case& c : cases) {
        // A new object for each case, so one assignment cannot hide the failure of the next.
        Racer racer;
        // Starts with a value, so that clearing it with an empty any makes a visible difference.
        racer.best = 1;
        EXPECT_EQ(IntrospectionExtensions::SetFieldValue(racer, c.field, c.value, instance, registry), c.ok)
            << c.field;
        EXPECT_TRUE(c.check(racer)) << c.field << " " << c.value.type().name();
        // Counts the cases that should log an error, five in this table; the missing field is left
        // out because it returns false without a line.
        if (!c.ok && std::string(c.field) != "missing") ++failures;
    }
    // A value that does not fit is an error line; a name that is not there only answers false.
    EXPECT_EQ(log.Count(Engine::LogType::Error), failures);

    Racer racer;
    // The non-public field is reachable once the flags ask for it, and the text "3" is converted
    // just as for a public one.
    EXPECT_TRUE(IntrospectionExtensions::SetFieldValue(
        racer, "_speed", std::string("3"), BindingFlags::NonPublic | BindingFlags::Instance, registry));
    EXPECT_EQ(IntrospectionExtensions::GetFieldValue<float>(
                  racer, "_speed", BindingFlags::NonPublic | BindingFlags::Instance, registry),
              3.0f);
}

TEST_F(ReflectionUtilitiesTest, SetPropertyValueConvertsAndRefusesReadOnly) {
    Engine::LogCapture log;
    Racer racer;
    const auto instance = BindingFlags::Public | BindingFlags::Instance;
    // The text is converted to the property's float type and goes through SetBoost; the double 2.0
    // further down takes the same way.
    EXPECT_TRUE(
        IntrospectionExtensions::SetPropertyValue(racer, "Boost", std::string("0.75"), instance, registry));
    EXPECT_EQ(racer.boost, 0.75f);
    EXPECT_TRUE(IntrospectionExtensions::SetPropertyValue(racer, "Boost", 2.0, instance, registry));
    EXPECT_EQ(racer.boost, 2.0f);
    // Both calls answer false for different reasons: Laps exists but has no setter and logs that,
    // while Nothing is not found.
    EXPECT_FALSE(IntrospectionExtensions::SetPropertyValue(racer, "Laps", 4, instance, registry));
    EXPECT_FALSE(IntrospectionExtensions::SetPropertyValue(racer, "Nothing", 4, instance, registry));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "'Laps' of Tests.Race.Racer is read-only"), 1);
}

// The shared registry's lookups are cached for the run, misses included.
TEST(IntrospectionTypeCache, AMissIsRememberedForTheRun) {
    // The shared registry and its cache last for the whole run, so these type names must not be
    // looked up or registered by another test.
    struct LateType {};
    auto& main = Engine::TypeRegistry::Main();
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString(""), nullptr);
    // This lookup has to come before the registration, because it is what puts the miss into the
    // cache.
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString("Tests.Cache.LateType"), nullptr);
    main.Class<LateType>("Tests.Cache.LateType");
    ASSERT_NE(main.Find("Tests.Cache.LateType"), nullptr);
    // The registry knows the type by now, as the line above shows, but the cached miss answers
    // first. Types therefore have to be registered before their name is first asked for.
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString("Tests.Cache.LateType"), nullptr);

    struct EarlyType {};
    main.Class<EarlyType>("Tests.Cache.EarlyType");
    // With the registration done first, the same lookup finds the type, and a repeat gives the
    // same entry.
    const Engine::TypeInfo* early = IntrospectionExtensions::GetTypeFromString("Tests.Cache.EarlyType");
    EXPECT_EQ(early, main.Of<EarlyType>());
    EXPECT_EQ(IntrospectionExtensions::GetTypeFromString("Tests.Cache.EarlyType"), early);
}

TEST_F(ReflectionUtilitiesTest, EngineSerializedTypes) {
    struct Case {
        const char* name;
        bool expected;
    };
    // A list is judged by its element, to any depth, so List<List<int>> comes down to int. Arrays
    // are stricter: double passes alone but double[] does not. A name the registry cannot resolve
    // is refused.
    const Case cases[] = {
        {"int", true},
        {"double", true},  // a value type
        {"Vector3", true},
        {"string", true},
        {"string[]", true},
        {"byte[]", true},
        {"double[]", false},        // arrays only of the plain five
        {"List<List<int>>", true},  // a list stands for its element
        {"List<Tests.Race.Team>", true},
        {"Tests.Race.Team", true},    // an enumeration
        {"Tests.Race.Racer", false},  // a record, neither value type nor engine object
        {"Tests.Batch<int>", false},  // another generic type
        {"Map<string,int>", false},
        {"Unknown.Type", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zarvex::Utils::TypeExtensions::IsEngineSerialized(c.name, registry), c.expected) << c.name;

    // A separate registry with a single component type shows that engine components count as
    // serialized, alone and as list elements, unlike the plain record above.
    Engine::TypeRegistry components;
    components.Class<Engine::Component>("Tests.Marker").Component();
    EXPECT_TRUE(Zarvex::Utils::TypeExtensions::IsEngineSerialized("Tests.Marker", components));
    EXPECT_TRUE(Zarvex::Utils::TypeExtensions::IsEngineSerialized("List<Tests.Marker>", components));
}

}  // namespace
