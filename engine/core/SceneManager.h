#pragma once
#include <functional>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace Engine {

// The scene list by build index and the loaded scenes. Each scene is built by a loader
// registered for its index (a content loader reads scene JSON through the type registry;
// tests register lambdas). Objects the loader creates go into the new scene; their Awake and
// OnEnable run once the loader returns, so it may set fields first.
class SceneManager {
public:
    using SceneLoader = std::function<void(Scene&)>;
    enum class LoadHookTime { BeforeFirstSceneLoad, AfterFirstSceneLoad };

    static void RegisterScene(int buildIndex, std::string name, SceneLoader loader);
    static void ClearSceneList();
    static int sceneCountInBuildSettings();  // highest registered index + 1
    static bool HasScene(int buildIndex);

    // The load happens at the start of the next frame: the loaded scenes' objects are destroyed
    // (not those kept with DontDestroyOnLoad), the new scene is built and becomes active, then the
    // operation completes. An unregistered index: error line and an operation that never loads
    // (its task is cancelled).
    static AsyncOperation LoadSceneAsync(int buildIndex);
    // Same, done at once (the engine's start uses it for the first scene).
    static bool LoadScene(int buildIndex);

    static Scene* GetActiveScene();
    static int sceneCount();  // loaded scenes, the kept-across-loads scene not counted
    static Scene* GetSceneAt(int index);
    // A new empty loaded scene (tests and tools); becomes active when none is.
    static Scene& CreateScene(std::string name);
    static Scene& DontDestroyOnLoadScene();
    // Loaded scenes in load order, then the kept-across-loads scene (when it exists).
    static void ForEachLoadedScene(const std::function<void(Scene&)>& visit);

    // Static operations the engine calls once per run: before the first scene loads, and after
    // it has loaded (its objects awake, before their Start).
    // Returns an id for RemoveLoadHook.
    static int AddLoadHook(LoadHookTime when, std::function<void()> hook);
    static void RemoveLoadHook(int id);
    // Raised after each scene load, with the new scene.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);

private:
    friend class EngineLoop;
    friend class GameObject;
    static Scene& SceneForNewObject();
    static void RunPendingLoads();
    static void RunLoadHooks(LoadHookTime when);
    static void UnloadAll();
    static void LoadNow(int buildIndex);
    static void UnloadScenesExceptKept();
};

}  // namespace Engine
