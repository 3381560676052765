/*
 * Gives tests a freshly started registry scene. SetUp registers component types, starts the scene
 * and steps two frames; TearDown shuts the engine down and empties the process-wide lists and the
 * texture pool, so that nothing from one test counts in the next. The static helpers build the
 * smallest camera, canvas and raw image a test needs, and they work on the live scene, so they
 * belong after SetUp.
 */
#pragma once
// The engine on the simulated clock with the main-thread executor running, the layer
// "Renderer3D" configured, and a one-cube template for render managers to copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "meta/MetaTypes.h"
#include "tests/foundation/LogTranscript.h"
#include "tests/foundation/RegistryScene.h"

namespace Tests {

// The root is an empty object and the mesh sits on its child, so a test notices when a manager
// treats only the root of a copy, for instance when it sets the layer.
inline std::shared_ptr<const Engine::Template> CubeTemplate(const std::string& name = "PreviewCube") {
    auto document = Engine::OrderedJson::parse(R"({"objects": [{"name": "Cube", "children": [
        {"name": "Mesh", "components": [
            {"type": "Engine.MeshFilter", "fields": {"parts": [{"primitive": "Box"}]}},
            {"type": "Engine.MeshRenderer"}]}]}]})");
    return Engine::Template::FromJson(name, document, "test");
}

class PreviewRun : public ::testing::Test {
protected:
    static constexpr int PreviewLayer = 8;

    void SetUp() override {
        Engine::RegisterEngineComponentTypes(Engine::TypeRegistry::Main());
        Zarvex::RegisterFoundationTypes();
        Zarvex::RegisterFoundationExecutorTypes();
        Zarvex::RegisterMetaTypes();
        Zarvex::Services::ServicesManagerEvents::Clear();
        // A negative index means that no layer has the name yet.
        if (Engine::LayerMask::NameToLayer("Renderer3D") < 0)
            Engine::LayerMask::SetLayerName(PreviewLayer, "Renderer3D");
        auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
        settings->registeredServices = {"Zarvex.Executor.MainThreadExecutor"};
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Tests::StartRegistryScene(settings, clock);
        Engine::EngineLoop::RunFrames(2);
        // Textures and log lines left by the startup frames are dropped here, so PooledCount and
        // log.Take start from nothing in the test body.
        Engine::RenderTexture::ClearPool();
        log.Take();
    }
    void TearDown() override {
        // Shutdown goes before ClearPool, so a texture handed back during shutdown is cleared as
        // well.
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Zarvex::Services::ServicesManagerEvents::Clear();
        Engine::RenderTexture::ClearPool();
    }

    static Engine::Camera* AddMainCamera(float z) {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag(Engine::Camera::MainCameraTag);
        go->transform()->SetPosition({0.0f, 1.0f, z});
        return go->AddComponent<Engine::Camera>();
    }
    static Engine::RectTransform* AddCanvas() {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        // The rect is updated right here so that raw images can be placed under the canvas before
        // a frame has run.
        go->AddComponent<Engine::Canvas>()->UpdateCanvasRect();
        return static_cast<Engine::RectTransform*>(go->transform());
    }
    static Engine::RawImage* AddRawImage(Engine::RectTransform* parent, glm::vec2 size, glm::vec2 center) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("raw image");
        auto* rt = static_cast<Engine::RectTransform*>(go->transform());
        rt->SetParent(parent, false);
        // With both anchors on the parent's corner (0, 0), size is absolute and center is measured
        // from that corner: size {50, 50} at {30, 30} covers 5 to 55 on both axes, given a pivot
        // in the middle.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return go->AddComponent<Engine::RawImage>();
    }
    // The cast holds because AddRawImage creates its object with a RectTransform; a raw image made
    // elsewhere must meet the same condition.
    static Engine::RectTransform* RectOf(Engine::RawImage* raw) {
        return static_cast<Engine::RectTransform*>(raw->gameObject()->transform());
    }

    TestSupport::LogTranscript log;
    std::shared_ptr<Engine::SimulatedClockSource> clock;
};

}  // namespace Tests
