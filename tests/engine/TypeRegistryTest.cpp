/*
 * Checks the runtime type registry: finding types by name or C++ type, creating objects, and
 * reaching their fields, properties and methods through type descriptions. The fixture fills a new
 * registry before each test, and most tests take a TypeInfo from it, then act on a real object and
 * compare both views. Values travel either as std::any, which must hold the exact type, or as
 * JSON. Refused operations are expected to return false or null and leave the object as it was.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/reflection/TypeBuilder.h"
#include "tests/engine/ReflectFixtures.h"

using namespace ReflectFixtures;
using Engine::OrderedJson;
using Engine::TypeInfo;

namespace {
class TypeRegistryTest : public ::testing::Test {
protected:
    // Each test gets its own registry, so types that one test adds do not reach the next. Static
    // members of the registered classes are still shared.
    void SetUp() override { RegisterAll(registry); }
    // The name must be registered, because the result is dereferenced. The reference points to the
    // registry's own entry, which lets tests compare types by address.
    const TypeInfo& Type(const char* name) {
        const TypeInfo* type = registry.Find(name);
        EXPECT_NE(type, nullptr) << name;
        return *type;
    }
    Engine::TypeRegistry registry;
};
}  // namespace

TEST_F(TypeRegistryTest, FindsTypesByNameAndByCppTypeInRegistrationOrder) {
    const TypeInfo& logger = Type("Zarvex.Logging.Logger");
    // Address equality shows that lookup by name and by C++ type lead to one and the same entry,
    // not to equal copies.
    EXPECT_EQ(registry.Of<Logger>(), &logger);
    EXPECT_EQ(registry.Find(typeid(Logger)), &logger);
    EXPECT_EQ(registry.Find("Logger"), nullptr);  // names are qualified
    EXPECT_EQ(registry.Find("Zarvex.Logging.Missing"), nullptr);

    std::vector<std::string> names;
    for (const TypeInfo* type : registry.All()) names.push_back(type->Name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Zarvex.Services.IService", "Zarvex.Services.IServiceAsync",
                                        "Engine.Component", "Zarvex.Logging.Level", "Zarvex.Logging.Logger",
                                        "Tests.Point", "Tests.Settings", "Tests.Table", "Tests.Holder"}));
}

TEST_F(TypeRegistryTest, ShortNameDropsNamespaceAndOuterTypes) {
    struct Case {
        const char* qualified;
        const char* shortName;
    };
    // The short name starts after the last separator. A dot ends a namespace and a plus ends an
    // outer type, so the second case drops both "Zarvex.Ads." and "AdsManager+". A name with
    // neither stays whole.
    const Case cases[] = {{"Zarvex.Logging.ZarLogger", "ZarLogger"},
                          {"Zarvex.Ads.AdsManager+Placement", "Placement"},
                          {"Plain", "Plain"}};
    for (const Case& c : cases) {
        // Dummy is the same C++ type in each round, and a registry accepts a C++ type only once,
        // so each case needs a new registry.
        Engine::TypeRegistry local;
        struct Dummy {};
        const TypeInfo& type = local.Class<Dummy>(c.qualified).Type();
        EXPECT_EQ(type.ShortName(), c.shortName) << c.qualified;
    }
}

TEST_F(TypeRegistryTest, BaseChainInterfacesAndFlags) {
    const TypeInfo& logger = Type("Zarvex.Logging.Logger");
    const TypeInfo& component = Type("Engine.Component");
    const TypeInfo& service = Type("Zarvex.Services.IService");
    const TypeInfo& serviceAsync = Type("Zarvex.Services.IServiceAsync");

    EXPECT_EQ(logger.Base(), &component);
    EXPECT_EQ(component.Base(), nullptr);
    EXPECT_TRUE(logger.IsSubclassOf(component));
    // IsSubclassOf is strict: a type is not its own subclass. IsAssignableTo below is wider and
    // accepts the type itself as well as its interfaces.
    EXPECT_FALSE(logger.IsSubclassOf(logger));
    EXPECT_FALSE(logger.IsSubclassOf(service));  // interfaces are not in the base chain
    EXPECT_TRUE(logger.Implements(serviceAsync));
    EXPECT_TRUE(logger.Implements(service));  // through IServiceAsync
    EXPECT_FALSE(component.Implements(service));
    EXPECT_TRUE(logger.IsAssignableTo(service));
    EXPECT_TRUE(logger.IsAssignableTo(logger));

    EXPECT_TRUE(service.IsInterface());
    EXPECT_TRUE(service.IsAbstract());
    EXPECT_FALSE(logger.IsAbstract());
    EXPECT_TRUE(component.IsComponent());
    EXPECT_TRUE(logger.IsComponent());  // inherited
    EXPECT_FALSE(Type("Tests.Point").IsComponent());
    EXPECT_TRUE(Type("Zarvex.Logging.Level").IsEnum());
}

TEST_F(TypeRegistryTest, DerivedFromListsImplementersInRegistrationOrder) {
    const TypeInfo& service = Type("Zarvex.Services.IService");
    // By default only types that can be instantiated are listed, which leaves Logger alone.
    // Passing true adds the abstract IServiceAsync, and it comes first because it was registered
    // before Logger.
    std::vector<const TypeInfo*> concrete = registry.DerivedFrom(service);
    ASSERT_EQ(concrete.size(), 1u);
    EXPECT_EQ(concrete[0]->Name(), "Zarvex.Logging.Logger");

    std::vector<const TypeInfo*> all = registry.DerivedFrom(service, true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "Zarvex.Services.IServiceAsync");
}

TEST_F(TypeRegistryTest, CreatesByNameSeenThroughABaseOrInterface) {
    std::shared_ptr<IService> service = registry.Create<IService>("Zarvex.Logging.Logger");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Init(), 7);
    auto* logger = dynamic_cast<Logger*>(service.get());
    ASSERT_NE(logger, nullptr);
    // The returned pointer must address the IService part of the logger. With several bases that
    // part can lie at another offset than the object itself, so a mere reinterpretation of the
    // address would not do.
    EXPECT_EQ(static_cast<IService*>(logger), service.get());

    std::shared_ptr<Component> component = registry.Create<Component>("Zarvex.Logging.Logger");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->name, "component");

    // An abstract type, a type without the requested interface and an unknown name all give null,
    // so callers have to check the result.
    EXPECT_EQ(registry.Create<IService>("Zarvex.Services.IService"), nullptr);  // interface
    EXPECT_EQ(registry.Create<IService>("Tests.Point"), nullptr);               // not a service
    EXPECT_EQ(registry.Create<IService>("Zarvex.Missing"), nullptr);
}

TEST_F(TypeRegistryTest, CastToFindsTheInterfacePartOfAnObject) {
    Logger logger;
    const TypeInfo& type = Type("Zarvex.Logging.Logger");
    // CastTo works on untyped pointers, so the compiler cannot adjust them. The expected values
    // come from static_cast, which does apply the right offset for each base; an unrelated type
    // gives null.
    EXPECT_EQ(type.CastTo(&logger, Type("Zarvex.Services.IService")), static_cast<IService*>(&logger));
    EXPECT_EQ(type.CastTo(&logger, Type("Engine.Component")), static_cast<Component*>(&logger));
    EXPECT_EQ(type.CastTo(&logger, Type("Tests.Point")), nullptr);
}

TEST_F(TypeRegistryTest, SecondRegistrationIsAnErrorAndTheFirstStays) {
    Engine::LogCapture log;
    // The first call repeats a C++ type under a new name, the second reuses a name that is taken.
    // Each logs one error, and neither may change the existing entries.
    registry.Class<Point>("Tests.Point2");
    registry.Class<Settings>("Tests.Point");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2);
    EXPECT_EQ(registry.Find("Tests.Point2"), nullptr);
    EXPECT_EQ(registry.Of<Point>()->Name(), "Tests.Point");
    EXPECT_EQ(registry.Of<Settings>()->Name(), "Tests.Settings");
}

TEST_F(TypeRegistryTest, UnregisteredBaseIsReportedNotFatal) {
    Engine::LogCapture log;
    struct Unregistered {};
    struct Child : Unregistered {};
    // The missing base costs one error, but Child itself stays registered, just with no base.
    registry.Class<Child>("Tests.Child").Base<Unregistered>();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    ASSERT_NE(registry.Find("Tests.Child"), nullptr);
    EXPECT_EQ(registry.Find("Tests.Child")->Base(), nullptr);
}

TEST_F(TypeRegistryTest, FieldsInDeclarationOrderWithFlagsAndValueTypes) {
    const TypeInfo& logger = Type("Zarvex.Logging.Logger");
    std::vector<std::string> own;
    for (const auto& field : logger.Fields()) own.push_back(field->Name());
    // Fields() holds only what Logger declares. The inherited "name" turns up only in AllFields(),
    // ahead of these.
    EXPECT_EQ(own, (std::vector<std::string>{"enableLogs", "level", "_capacity", "_scratch", "instances"}));

    std::vector<std::string> all;
    for (const auto* field : logger.AllFields()) all.push_back(field->Name());
    EXPECT_EQ(all.front(), "name");  // base first

    std::vector<std::string> stored;
    for (const auto* field : logger.SerializedFields()) stored.push_back(field->Name());
    // The serialized set leaves out "_scratch" and the static "instances" but keeps "_capacity",
    // which is not public. Being public is therefore not what decides whether a field is stored.
    EXPECT_EQ(stored, (std::vector<std::string>{"name", "enableLogs", "level", "_capacity"}));

    EXPECT_TRUE(logger.FindField("instances")->IsStatic());
    EXPECT_FALSE(logger.FindField("_capacity")->IsPublic());
    EXPECT_EQ(&logger.FindField("name")->DeclaringType(), &Type("Engine.Component"));

    struct Case {
        const char* type;
        const char* field;
        Engine::ValueKind kind;
        const char* typeName;
    };
    const Case cases[] = {
        {"Zarvex.Logging.Logger", "enableLogs", Engine::ValueKind::Bool, "bool"},
        {"Zarvex.Logging.Logger", "level", Engine::ValueKind::Enum, "Zarvex.Logging.Level"},
        {"Tests.Settings", "count", Engine::ValueKind::Int32, "int"},
        {"Tests.Settings", "ratio", Engine::ValueKind::Float, "float"},
        {"Tests.Settings", "title", Engine::ValueKind::String, "string"},
        {"Tests.Settings", "spawn", Engine::ValueKind::Vector3, "Vector3"},
        {"Tests.Settings", "origin", Engine::ValueKind::Record, "Tests.Point"},
        {"Tests.Settings", "path", Engine::ValueKind::List, "List<Tests.Point>"},
        {"Tests.Settings", "prices", Engine::ValueKind::Map, "Map<string,int>"},
    };
    for (const Case& c : cases) {
        const Engine::FieldInfo* field = Type(c.type).FindField(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(field->Kind(), c.kind) << c.field;
        EXPECT_EQ(field->ValueTypeName(), c.typeName) << c.field;
    }
    // For a list, ValueType() describes the element, while ValueTypeName() above names the whole
    // list.
    EXPECT_EQ(Type("Tests.Settings").FindField("path")->ValueType(), &Type("Tests.Point"));
}

TEST_F(TypeRegistryTest, FieldsReadAndWriteAsJsonAndAsTypedValues) {
    Logger logger;
    const TypeInfo& type = Type("Zarvex.Logging.Logger");
    const Engine::FieldInfo* level = type.FindField("level");
    const Engine::FieldInfo* capacity = type.FindField("_capacity");
    const Engine::FieldInfo* name = type.FindField("name");
    void* self = &logger;

    // An enumeration is written to JSON as its number, so reordering or renumbering its values
    // would change the meaning of stored data.
    EXPECT_EQ(level->GetJson(self), OrderedJson(2));
    EXPECT_TRUE(level->SetJson(self, OrderedJson(3)));
    EXPECT_EQ(logger.level, Level::Info);
    EXPECT_EQ(std::any_cast<Level>(level->Get(self)), Level::Info);
    EXPECT_EQ(type.EnumName(0), "");  // the logger is no enumeration
    EXPECT_EQ(level->ValueType()->EnumName(3), "Info");

    EXPECT_TRUE(capacity->Set(self, std::any(40)));
    EXPECT_EQ(logger.GetCapacity(), 40);
    // std::any values are matched by exact type and never converted, so 40.0 is refused although
    // it equals 40. The failed writes leave the earlier 40 in place.
    EXPECT_FALSE(capacity->Set(self, std::any(40.0)));  // a double is no int
    EXPECT_FALSE(capacity->Set(self, std::any(std::string("40"))));
    EXPECT_EQ(logger.GetCapacity(), 40);

    std::string error;
    EXPECT_FALSE(capacity->SetJson(self, OrderedJson("many"), &error));
    // The message has to name the field, so that a bad value in a larger JSON document can be
    // found.
    EXPECT_NE(error.find("_capacity"), std::string::npos) << error;
    // 5000000000 is above 2147483647, the largest 32-bit int. It must be refused rather than cut
    // down to the low bits.
    EXPECT_FALSE(capacity->SetJson(self, OrderedJson(5000000000LL), &error));  // out of range
    EXPECT_EQ(logger.GetCapacity(), 40);

    // A base field through the base part of the object.
    void* base = type.CastTo(self, name->DeclaringType());
    // Field access needs a pointer to the declaring type. "name" belongs to Component, so the
    // logger's address is first cast to that part; without the cast the write could land at the
    // wrong offset.
    EXPECT_TRUE(name->SetJson(base, OrderedJson("main")));
    EXPECT_EQ(logger.name, "main");

    const Engine::FieldInfo* instances = type.FindField("instances");
    // A static field belongs to no object, so null is accepted in place of one.
    EXPECT_TRUE(instances->Set(nullptr, std::any(3)));
    EXPECT_EQ(Logger::instances, 3);
    EXPECT_EQ(instances->GetJson(nullptr), OrderedJson(3));
    // The counter outlives the fixture, so it is put back to 0 for tests that run later.
    Logger::instances = 0;
}

TEST_F(TypeRegistryTest, NestedRecordsAndListsAreReachableInPlace) {
    Settings settings;
    settings.path = {{1, 2}};
    const TypeInfo& type = Type("Tests.Settings");
    const Engine::FieldInfo* origin = type.FindField("origin");
    // As() gives the address of the member inside settings, not a copy, and null when the
    // requested type is not the field's type.
    Point* point = origin->As<Point>(&settings);
    ASSERT_EQ(point, &settings.origin);
    EXPECT_EQ(origin->As<int>(&settings), nullptr);

    const Engine::FieldInfo* x = origin->ValueType()->FindField("x");
    // Nested access goes in two steps: Address() finds origin within settings, and that address
    // then serves as the object for Point's own field x. Writing 4.5 therefore changes
    // settings.origin directly.
    EXPECT_TRUE(x->SetJson(origin->Address(&settings), OrderedJson(4.5)));
    EXPECT_EQ(settings.origin.x, 4.5f);

    auto path = std::any_cast<std::vector<Point>>(type.FindField("path")->Get(&settings));
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].y, 2.0f);
    EXPECT_EQ(type.FindField("path")->GetJson(&settings), OrderedJson::parse(R"([{"x":1.0,"y":2.0}])"));
}

TEST_F(TypeRegistryTest, PropertiesGetAndSetAndReadOnlyRefusesWrites) {
    Logger logger;
    const TypeInfo& type = Type("Zarvex.Logging.Logger");
    const Engine::PropertyInfo* capacity = type.FindProperty("Capacity");
    ASSERT_NE(capacity, nullptr);
    EXPECT_TRUE(capacity->CanWrite());
    // A new logger reports a capacity of 16; the writes below go through the property and are
    // checked against GetCapacity().
    EXPECT_EQ(std::any_cast<int>(capacity->Get(&logger)), 16);
    EXPECT_TRUE(capacity->Set(&logger, std::any(8)));
    EXPECT_EQ(logger.GetCapacity(), 8);
    EXPECT_TRUE(capacity->SetJson(&logger, OrderedJson(9)));
    EXPECT_EQ(capacity->GetJson(&logger), OrderedJson(9));
    EXPECT_FALSE(capacity->Set(&logger, std::any(std::string("9"))));

    const Engine::PropertyInfo* pending = type.FindProperty("Pending");
    // Pending has no setter. Both kinds of write fail, the JSON one also fills the error text, and
    // reading still works.
    EXPECT_FALSE(pending->CanWrite());
    EXPECT_FALSE(pending->Set(&logger, std::any(1)));
    std::string error;
    EXPECT_FALSE(pending->SetJson(&logger, OrderedJson(1), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(std::any_cast<int>(pending->Get(&logger)), 0);
}

TEST_F(TypeRegistryTest, MethodsInvokeWithTypedOrJsonArguments) {
    Logger logger;
    const TypeInfo& type = Type("Zarvex.Logging.Logger");
    const Engine::MethodInfo* describe = type.FindMethod("Describe");
    ASSERT_NE(describe, nullptr);
    ASSERT_EQ(describe->Parameters().size(), 2u);
    EXPECT_EQ(describe->Parameters()[0].Name, "prefix");
    EXPECT_EQ(describe->Parameters()[0].TypeName(), "string");
    EXPECT_EQ(describe->Parameters()[1].Kind, Engine::ValueKind::Int32);
    EXPECT_FALSE(describe->ReturnsVoid());

    std::any result;
    std::string error;
    ASSERT_TRUE(describe->Invoke(&logger, {std::string("n"), 1}, &result, &error)) << error;
    EXPECT_EQ(std::any_cast<std::string>(result), "n:17");
    // The marker on the method carries a ready argument list as JSON. Calling with it must give
    // the same text as the typed call above.
    ASSERT_TRUE(
        describe->InvokeJson(&logger, describe->FindAttribute("ExposeMethod")->Args["Args"], &result, &error))
        << error;
    EXPECT_EQ(std::any_cast<std::string>(result), "n:17");

    struct Bad {
        std::vector<std::any> arguments;
    };
    // Three ways to fail: one argument too few, a number where the string belongs, and one
    // argument too many.
    const Bad bad[] = {{{std::string("n")}}, {{1, 1}}, {{std::string("n"), 1, 2}}};
    for (const Bad& b : bad) {
        // Cleared in each round, so that a message left by the previous case cannot satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(describe->Invoke(&logger, b.arguments, &result, &error));
        EXPECT_FALSE(error.empty());
    }
    // JSON arguments are not converted either: the string "1" does not pass for an int.
    EXPECT_FALSE(describe->InvokeJson(&logger, OrderedJson::parse(R"(["n","1"])"), &result, &error));
    EXPECT_FALSE(describe->Invoke(nullptr, {std::string("n"), 1}, &result, &error));  // no object

    EXPECT_TRUE(type.FindMethod("Clear")->Invoke(&logger, {}, &result));
    // A method without a return value has to empty the result, which still held a value from the
    // calls before.
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(logger.GetCapacity(), 0);

    const Engine::MethodInfo* add = type.FindMethod("Add");
    EXPECT_TRUE(add->IsStatic());
    // A static method runs without an object, whereas Describe above refused null.
    ASSERT_TRUE(add->Invoke(nullptr, {2, 3}, &result));
    EXPECT_EQ(std::any_cast<int>(result), 5);
}

TEST_F(TypeRegistryTest, MarkersCarryTheirOptionsAndClassMarkersAreInherited) {
    const TypeInfo& logger = Type("Zarvex.Logging.Logger");
    EXPECT_NE(logger.FindAttribute("ExposeClass"), nullptr);
    EXPECT_EQ(Type("Engine.Component").FindAttribute("ExposeClass"), nullptr);

    struct Sub : Logger {};
    registry.Class<Sub>("Tests.Sub").Base<Logger>();
    // Sub carries no marker of its own, so the lookup goes on to Logger. Passing false limits it
    // to the type itself and finds nothing.
    EXPECT_NE(Type("Tests.Sub").FindAttribute("ExposeClass"), nullptr);
    EXPECT_EQ(Type("Tests.Sub").FindAttribute("ExposeClass", false), nullptr);

    const Engine::Attribute* field = logger.FindField("enableLogs")->FindAttribute("ExposeField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Arg<std::string>("GroupName", ""), "Logs");
    EXPECT_TRUE(field->Arg<bool>("Slider", false));
    // The fallback of -1 differs from the stored 0, so the result proves that the option was read
    // and not defaulted.
    EXPECT_EQ(field->Arg<float>("Min", -1.0f), 0.0f);
    EXPECT_EQ(field->Arg<float>("Max", 3.4028235e38f), 3.4028235e38f);  // absent: the reader's default
    EXPECT_EQ(field->Arg<int>("GroupName", -1), -1);                    // of another type: the default
    EXPECT_EQ(logger.FindField("level")->FindAttribute("ExposeField"), nullptr);

    const Engine::Attribute* property = logger.FindProperty("Capacity")->FindAttribute("ExposeProperty");
    ASSERT_NE(property, nullptr);
    // A marker without options is still found; it just has no arguments. Callers must not take
    // empty arguments for a missing marker.
    EXPECT_TRUE(property->Args.empty());
    EXPECT_EQ(logger.FindProperty("Capacity")->FindAttribute("ExposeField"), nullptr);
}

TEST_F(TypeRegistryTest, EnumerationsKnowTheirValueNames) {
    const TypeInfo& level = Type("Zarvex.Logging.Level");
    ASSERT_EQ(level.EnumValues().size(), 3u);
    EXPECT_EQ(level.EnumName(2), "Warning");
    // The values have gaps: 2 and 3 have names, 1 has none and gives an empty string instead of an
    // error.
    EXPECT_EQ(level.EnumName(1), "");
    // Starts at -1, which is none of the expected values, so the 3 below must come from the
    // lookup.
    std::int64_t value = -1;
    EXPECT_TRUE(level.EnumValueOf("Info", value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(level.EnumValueOf("Verbose", value));
    EXPECT_FALSE(level.CanCreate());
}

TEST_F(TypeRegistryTest, ComponentTypesTakeAnAddingFactoryLater) {
    const TypeInfo& logger = Type("Zarvex.Logging.Logger");
    // AddComponent() returns the factory itself, which is empty until one is set. It tests false
    // here, and callers should check it before calling.
    EXPECT_FALSE(logger.AddComponent());
    Logger added;
    logger.SetAddComponentFactory([&](void*, const TypeInfo&) -> void* { return &added; });
    ASSERT_TRUE(logger.AddComponent());
    // The factory's pointer must come back unchanged, hence the comparison with the address of the
    // local logger.
    EXPECT_EQ(logger.AddComponent()(nullptr, logger), &added);
}
