#pragma once
// Small component and record types that scene and template files name, and a fixture with a
// content folder of its own.
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempFolder.h"

namespace SceneFixtures {

enum class Gait { Walk = 0, Run = 1, Sprint = 2 };

struct Stride {
    float length = 1.0f;
    Gait gait = Gait::Walk;
    std::vector<int> beats;
};

// Registered, but not a scene component.
struct Lap {
    int number = 0;
};

// A settings asset the scenes point at by resource path.
struct Palette {
    std::string name = "default";
    int shades = 1;
};

// What each runner saw when it woke, so tests can tell fields were set first.
inline std::vector<std::string> g_events;

class Runner : public Engine::Component {
public:
    int lane = 0;
    float speed = 1.5f;
    std::string label = "runner";
    bool leader = false;
    Gait gait = Gait::Walk;
    Stride stride;
    std::vector<Stride> stages;
    std::vector<std::string> tags;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Runner> rival;
    Engine::Ref<Engine::Transform> anchor;
    std::vector<Engine::Ref<Runner>> pack;
    std::shared_ptr<Palette> palette;
    std::shared_ptr<const Engine::Template> follower;
    int loadHooks = 0;

    void OnAfterDeserialize() { ++loadHooks; }
    void Awake() override {
        g_events.push_back("Awake " + label + " lane=" + std::to_string(lane) +
                           " rival=" + (rival ? rival->label : std::string("none")));
    }
    void OnEnable() override { g_events.push_back("OnEnable " + label); }

    int stamina() const { return _stamina; }
    static void RegisterType(Engine::TypeRegistry& registry);

private:
    int _secret = 0;
    int _stamina = 10;
};

// A component without fields, to be named by references.
class Finish : public Engine::Component {};

// Throws from its load hook when told to, as a broken component might.
class Fragile : public Engine::Component {
public:
    bool explode = false;
    void OnAfterDeserialize() {
        if (explode) throw std::runtime_error("cracked");
    }
};

template <class T>
void Addable(const Engine::TypeInfo& type) {
    type.SetAddComponentFactory([](void* gameObject, const Engine::TypeInfo&) -> void* {
        return static_cast<Engine::GameObject*>(gameObject)->AddComponent<T>();
    });
}

inline void Runner::RegisterType(Engine::TypeRegistry& registry) {
    auto runner = registry.Class<Runner>("Race.Runner")
                      .Component()
                      .Field("lane", &Runner::lane)
                      .Field("speed", &Runner::speed)
                      .Field("label", &Runner::label)
                      .Field("leader", &Runner::leader)
                      .Field("gait", &Runner::gait)
                      .Field("stride", &Runner::stride)
                      .Field("stages", &Runner::stages)
                      .Field("tags", &Runner::tags)
                      .Field("target", &Runner::target)
                      .Field("rival", &Runner::rival)
                      .Field("anchor", &Runner::anchor)
                      .Field("pack", &Runner::pack)
                      .Field("palette", &Runner::palette)
                      .Field("follower", &Runner::follower)
                      .Field("_secret", &Runner::_secret, Engine::MemberFlags::NonPublic)
                      .Field("_stamina", &Runner::_stamina,
                             Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
    Addable<Runner>(runner.Type());
}

inline void Register(Engine::TypeRegistry& registry) {
    registry.Enum<Gait>("Race.Gait", {{"Walk", 0}, {"Run", 1}, {"Sprint", 2}});
    registry.Class<Stride>("Race.Stride")
        .Field("length", &Stride::length)
        .Field("gait", &Stride::gait)
        .Field("beats", &Stride::beats);
    registry.Class<Palette>("Race.Palette").Field("name", &Palette::name).Field("shades", &Palette::shades);
    Runner::RegisterType(registry);
    auto finish = registry.Class<Finish>("Race.Finish").Component();
    Addable<Finish>(finish.Type());
    auto fragile = registry.Class<Fragile>("Race.Fragile").Component().Field("explode", &Fragile::explode);
    Addable<Fragile>(fragile.Type());
    // Registered, but no scene component.
    registry.Class<Lap>("Race.Lap").Field("number", &Lap::number);
}

}  // namespace SceneFixtures

// The engine on the simulated clock with a content folder of its own (Scenes/, Templates/,
// Resources/) and the types above in a registry of the test's.
class SceneContentFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneFixtures::g_events.clear();
        Engine::RegisterUiTypes(registry);
        SceneFixtures::Register(registry);
        Engine::Resources::SetContentRoot(content.Path());
        Engine::Resources::ClearCache();
        Engine::Template::ClearCache();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Template::ClearCache();
        Engine::Resources::ClearCache();
        Engine::Resources::SetContentRoot(TRAVOR_CONTENT_DIR);
    }

    // Writes <content>/RELATIVE.
    std::filesystem::path Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = content.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    TempFolder content;
    Engine::TypeRegistry registry;
};
