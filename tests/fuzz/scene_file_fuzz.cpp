/*
 * Parses each input as JSON, builds it into a scene with a small set of types made for this
 * target, destroys the roots and traps if any object remains. The registry and the scene last for
 * the whole run, so each input must leave the scene empty for the next.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/UiTypes.h"

namespace {

enum class Gait { Walk = 0, Run = 1 };

struct Stride {
    float length = 1.0f;
    Gait gait = Gait::Walk;
    std::vector<int> beats;
};

// The fields cover different shapes a scene file can fill: plain values, a nested record, lists,
// and references to objects and components, alone or in a list.
class Runner : public Engine::Component {
public:
    int lane = 0;
    std::string label;
    Stride stride;
    std::vector<Stride> stages;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Runner> rival;
    std::vector<Engine::Ref<Runner>> pack;
};

// A registry separate from the main one, filled on the first call and reused for later inputs.
Engine::TypeRegistry& Registry() {
    static Engine::TypeRegistry registry;
    static bool ready = [] {
        Engine::RegisterUiTypes(registry);  // the interface's transform kind
        registry.Enum<Gait>("Fuzz.Gait", {{"Walk", 0}, {"Run", 1}});
        registry.Class<Stride>("Fuzz.Stride")
            .Field("length", &Stride::length)
            .Field("gait", &Stride::gait)
            .Field("beats", &Stride::beats);
        auto runner = registry.Class<Runner>("Fuzz.Runner")
                          .Component()
                          .Field("lane", &Runner::lane)
                          .Field("label", &Runner::label)
                          .Field("stride", &Runner::stride)
                          .Field("stages", &Runner::stages)
                          .Field("target", &Runner::target)
                          .Field("rival", &Runner::rival)
                          .Field("pack", &Runner::pack);
        // The factory works on untyped pointers, so the cast relies on being handed a GameObject.
        runner.Type().SetAddComponentFactory([](void* gameObject, const Engine::TypeInfo&) -> void* {
            return static_cast<Engine::GameObject*>(gameObject)->AddComponent<Runner>();
        });
        return true;
    }();
    (void)ready;
    return registry;
}

}  // namespace

// Scene content is read from files anyone can edit: any JSON must build or be refused
// with lines, never crash, and leave nothing half-built behind once destroyed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = Engine::RecordSerializer::Parse(text);
    if (!document) return 0;
    // Holds back the lines that refused content writes, which could otherwise flood the output.
    Engine::LogCapture quiet;
    static Engine::Scene& scene = Engine::SceneManager::CreateScene("Fuzz");
    auto roots = Engine::SceneFile::Build(*document, "fuzz", &scene, nullptr, Registry());
    for (Engine::GameObject* root : roots) Engine::Object::DestroyImmediate(root);
    // Catches objects that the build created but did not return among its roots.
    if (scene.objectCount() != 0) __builtin_trap();
    return 0;
}
