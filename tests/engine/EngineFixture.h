#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"

// A fresh engine on the simulated clock (1/60 s per frame) for every test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::ClearSceneList();
        clock = std::make_shared<Engine::SimulatedClockSource>();
        Engine::EngineLoop::Initialize(clock);
    }
    void TearDown() override {
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
    }
    std::shared_ptr<Engine::SimulatedClockSource> clock;
    // Outlives the objects: their OnDisable/OnDestroy at teardown still write here.
    std::vector<std::string> log;
};

// Writes "name:Callback" for every engine callback into a shared log.
class Recorder : public Engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;

    void Note(const std::string& what) {
        if (log) log->push_back(label + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

// Adds a recorder; the log and label are set before Awake by building it inactive first.
inline Recorder* AddRecorder(Engine::GameObject* go, std::vector<std::string>& log, std::string label) {
    bool wasActive = go->activeSelf();
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->label = std::move(label);
    go->SetActive(wasActive);
    return r;
}
