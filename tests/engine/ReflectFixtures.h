/*
 * Defines sample types and registers them, to give reflection code something of each sort to work
 * on: interfaces, inheritance, private members, enums, nested records and storage hooks.
 * RegisterAll enters them into a registry the caller supplies; Logger registers itself through its
 * own static method, which can name its private members. Tests compare against the default values
 * and the order of the Field calls, so changing either changes expected texts elsewhere.
 */
#pragma once
// Small types registered by the registry, serialiser and resources tests.
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/reflection/TypeBuilder.h"

namespace ReflectFixtures {

struct IService {
    virtual ~IService() = default;
    virtual int Init() = 0;
};
struct IServiceAsync : IService {
    virtual int Pending() const = 0;
};

// Having a virtual function makes the class polymorphic, so the actual type of an object can be
// found through a Component reference.
class Component {
public:
    virtual ~Component() = default;
    std::string name = "component";
};

// The values skip 1, so a number cannot be mistaken for a position in the list of names: Warning
// is 2 although it comes second.
enum class Level : int { Error = 0, Warning = 2, Info = 3 };

// A component service with a second base, so its interface part sits at
// another address than the object.
class Logger : public Component, public IServiceAsync {
public:
    int Init() override { return 7; }
    int Pending() const override { return 0; }

    bool enableLogs = false;
    Level level = Level::Warning;
    static int instances;

    int GetCapacity() const { return _capacity; }
    void SetCapacity(int value) { _capacity = value; }
    // Depends on its arguments and on the object: with the default capacity of 16, the prefix "p"
    // and the count 2 give "p:18".
    std::string Describe(const std::string& prefix, int count) const {
        return prefix + ":" + std::to_string(count + _capacity);
    }
    void Clear() { _capacity = 0; }
    static int Add(int a, int b) { return a + b; }

    // A static member, because only code inside the class may take the addresses of the private
    // fields. The two private fields differ on purpose in their flags: _capacity is marked
    // Serialized and _scratch is not.
    static void Register(Engine::TypeRegistry& registry) {
        registry.Class<Logger>("Zarvex.Logging.Logger")
            .Base<Component>()
            .Implements<IServiceAsync>()
            .ClassMarker("ExposeClass")
            .Field("enableLogs", &Logger::enableLogs)
            .Marker("ExposeField", {{"GroupName", "Logs"}, {"Min", 0.0}, {"Slider", true}})
            .Field("level", &Logger::level)
            .Field("_capacity", &Logger::_capacity,
                   Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized)
            .Field("_scratch", &Logger::_scratch, Engine::MemberFlags::NonPublic)
            .StaticField("instances", &Logger::instances)
            .Property("Capacity", &Logger::GetCapacity, &Logger::SetCapacity)
            .Marker("ExposeProperty")
            .Property("Pending", &Logger::Pending)
            .Method("Describe", &Logger::Describe, {"prefix", "count"})
            .Marker("ExposeMethod", {{"Args", Engine::OrderedJson::array({"n", 1})}})
            .Method("Clear", &Logger::Clear)
            .StaticMethod("Add", &Logger::Add);
    }

private:
    int _capacity = 16;
    int _scratch = 5;
};
// Inline, so that several source files can include this header without defining the variable
// twice.
inline int Logger::instances = 0;

struct Point {
    float x = 0;
    float y = 0;
};

// Each field has a default that differs from zero or is empty, so tests can tell a field that kept
// its default from one that was overwritten.
struct Settings {
    int count = 3;
    float ratio = 0.5f;
    std::string title = "race";
    Level level = Level::Info;
    glm::vec3 spawn{1, 2, 3};
    Point origin;
    std::vector<Point> path;
    std::map<std::string, int> prices;
    bool hidden = true;  // public but kept out of the stored form
    static inline int shared = 9;
};

// Keeps its dictionary in two arrays while stored.
struct Table {
    std::map<std::string, int> entries;
    std::vector<std::string> m_keys;
    std::vector<int> m_values;
    int afterLoadCalls = 0;

    // Rebuilds both arrays from the map, clearing them first so that storing twice does not list
    // the entries twice. Position i in one array belongs to position i in the other.
    void OnBeforeSerialize() {
        m_keys.clear();
        m_values.clear();
        for (const auto& [key, value] : entries) {
            m_keys.push_back(key);
            m_values.push_back(value);
        }
    }
    void OnAfterDeserialize() {
        ++afterLoadCalls;
        // With different lengths the pairs cannot be matched, so the method stops before clearing
        // and the map keeps its old entries.
        if (m_keys.size() != m_values.size()) return;
        entries.clear();
        // A repeated key keeps its last value: the keys a, a with the values 1, 2 give a = 2. Two
        // empty arrays leave an empty map.
        for (std::size_t i = 0; i < m_keys.size(); ++i) entries[m_keys[i]] = m_values[i];
        m_keys.clear();
        m_values.clear();
    }
};

// Holds a table directly and more in a list, so that hooks are tried on nested records as well.
struct Holder {
    Table table;
    std::vector<Table> more;
};

// Enters bases and interfaces ahead of Logger, and Point and Table ahead of the records that
// contain them. A new fixture type has to be added here, or converting it fails as unregistered.
inline void RegisterAll(Engine::TypeRegistry& registry) {
    registry.Interface<IService>("Zarvex.Services.IService");
    registry.Interface<IServiceAsync>("Zarvex.Services.IServiceAsync").Implements<IService>();
    registry.Class<Component>("Engine.Component").Component().Field("name", &Component::name);
    registry.Enum<Level>("Zarvex.Logging.Level", {{"Error", 0}, {"Warning", 2}, {"Info", 3}});
    Logger::Register(registry);
    registry.Class<Point>("Tests.Point").Field("x", &Point::x).Field("y", &Point::y);
    // The order of these calls is the order of the fields in the stored text. Both hidden and
    // shared are registered, yet neither is stored: one is flagged NonSerialized and the other is
    // static.
    registry.Class<Settings>("Tests.Settings")
        .Field("count", &Settings::count)
        .Field("ratio", &Settings::ratio)
        .Field("title", &Settings::title)
        .Field("level", &Settings::level)
        .Field("spawn", &Settings::spawn)
        .Field("origin", &Settings::origin)
        .Field("path", &Settings::path)
        .Field("prices", &Settings::prices)
        .Field("hidden", &Settings::hidden, Engine::MemberFlags::NonSerialized)
        .StaticField("shared", &Settings::shared);
    // Only the two arrays are registered. The entries map and the call counter stay unknown to the
    // registry, so they are neither written nor read directly.
    registry.Class<Table>("Tests.Table")
        .Field("m_keys", &Table::m_keys, Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized)
        .Field("m_values", &Table::m_values,
               Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
    registry.Class<Holder>("Tests.Holder").Field("table", &Holder::table).Field("more", &Holder::more);
}

}  // namespace ReflectFixtures
