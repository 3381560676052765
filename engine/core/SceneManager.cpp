/*
 * Holds the scene list, the loaded scenes and the queue of requested loads in globals of this
 * file. A load, at once or from the queue, goes through LoadNow: the old scenes are emptied, the
 * new Scene becomes active, its loader fills it, then its active roots are activated and the
 * listeners hear of it. The kept scene lives apart from g_loaded, which is why a load leaves it
 * alone.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"

namespace Engine {
namespace {
struct SceneEntry {
    std::string name;
    SceneManager::SceneLoader loader;
};
struct PendingLoad {
    int buildIndex;
    AsyncOperation operation;
};

// Ordered by index, which lets sceneCountInBuildSettings read the highest one from the end.
std::map<int, SceneEntry> g_sceneList;
std::vector<std::unique_ptr<Scene>> g_loaded;
std::unique_ptr<Scene> g_keepScene;
Scene* g_active = nullptr;
// Set only while a loader runs; SceneForNewObject prefers it to the active scene.
Scene* g_loading = nullptr;
std::vector<PendingLoad> g_pending;
struct LoadHook {
    int id;
    SceneManager::LoadHookTime when;
    std::function<void()> hook;
};
std::vector<LoadHook> g_loadHooks;
std::vector<std::pair<int, std::function<void(Scene&)>>> g_loadedListeners;
// Shared by load hooks and scene listeners. It starts at 1, so 0 can stand for no hook.
int g_nextListenerId = 1;

}  // namespace

void SceneManager::UnloadScenesExceptKept() {
    // Take them out first: destroy callbacks may look scenes up.
    auto scenes = std::move(g_loaded);
    g_loaded.clear();
    g_active = nullptr;
    // Every scene is emptied before any Scene is freed, so a destroy callback can still reach an
    // object's scene in this batch.
    for (auto& scene : scenes) scene->DestroyAllObjects();
    scenes.clear();
}

void SceneManager::LoadNow(int buildIndex) {
    // A copy, because the loader may change the scene list while it runs. The index must be
    // registered, as at() throws otherwise.
    const SceneEntry entry = g_sceneList.at(buildIndex);
    UnloadScenesExceptKept();
    g_loaded.push_back(std::make_unique<Scene>(entry.name, buildIndex));
    Scene& scene = *g_loaded.back();
    g_active = &scene;
    scene._loading = true;
    g_loading = &scene;
    GuardedCall(
        [&] {
            if (entry.loader) entry.loader(scene);
        },
        [&] { return "Exception while loading scene '" + entry.name + "'"; });
    // Loading ends before the activation below, so objects created in an Awake go to the new scene
    // as the active one.
    scene._loading = false;
    g_loading = nullptr;
    // Copied because activation can add or remove roots, which would upset a loop over the live
    // list.
    auto roots = scene.GetRootGameObjects();
    for (GameObject* root : roots) {
        Ref<GameObject> ref(root);
        if (ref && root->activeSelf()) root->ActivationChanged(true);
    }
    // Copied so that a listener may add or remove listeners; one removed during this round is
    // still called.
    auto listeners = g_loadedListeners;
    for (auto& [id, listener] : listeners) listener(scene);
}

void SceneManager::RegisterScene(int buildIndex, std::string name, SceneLoader loader) {
    if (buildIndex < 0) {
        Debug::LogError("Scene '" + name + "' needs a build index of 0 or more.");
        return;
    }
    // A second registration for an index replaces the first.
    g_sceneList[buildIndex] = SceneEntry{std::move(name), std::move(loader)};
}

void SceneManager::ClearSceneList() {
    g_sceneList.clear();
}

int SceneManager::sceneCountInBuildSettings() {
    // Gaps count too: indices 0 and 4 give 5.
    return g_sceneList.empty() ? 0 : g_sceneList.rbegin()->first + 1;
}

bool SceneManager::HasScene(int buildIndex) {
    return g_sceneList.count(buildIndex) > 0;
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    AsyncOperation operation;
    if (!HasScene(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the scene list.");
        operation._state->completion.TrySetCanceled();
        return operation;
    }
    operation._state->progress = 0.1f;
    g_pending.push_back(PendingLoad{buildIndex, operation});
    return operation;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the scene list.");
        return false;
    }
    LoadNow(buildIndex);
    return true;
}

void SceneManager::RunPendingLoads() {
    // Taken out first, so a load requested by a loader or an Awake waits for the next call. When
    // several are queued they run in order, each unloading the one before, and the last stays.
    auto pending = std::move(g_pending);
    g_pending.clear();
    for (auto& load : pending) {
        LoadNow(load.buildIndex);
        load.operation.Finish();
    }
}

Scene* SceneManager::GetActiveScene() {
    return g_active;
}

int SceneManager::sceneCount() {
    return static_cast<int>(g_loaded.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return g_loaded[static_cast<size_t>(index)].get();
}

Scene& SceneManager::CreateScene(std::string name) {
    // -1 marks a scene that has no place in the scene list.
    g_loaded.push_back(std::make_unique<Scene>(std::move(name), -1));
    if (!g_active) g_active = g_loaded.back().get();
    return *g_loaded.back();
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    if (!g_keepScene) g_keepScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *g_keepScene;
}

void SceneManager::ForEachLoadedScene(const std::function<void(Scene&)>& visit) {
    // The pointers are collected first, so the visitor may create scenes without disturbing the
    // loop.
    std::vector<Scene*> scenes;
    for (auto& s : g_loaded) scenes.push_back(s.get());
    if (g_keepScene) scenes.push_back(g_keepScene.get());
    for (Scene* s : scenes) visit(*s);
}

int SceneManager::AddLoadHook(LoadHookTime when, std::function<void()> hook) {
    if (!hook) return 0;
    int id = g_nextListenerId++;
    g_loadHooks.push_back(LoadHook{id, when, std::move(hook)});
    return id;
}

void SceneManager::RemoveLoadHook(int id) {
    std::erase_if(g_loadHooks, [id](const LoadHook& h) { return h.id == id; });
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    int id = g_nextListenerId++;
    g_loadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(g_loadedListeners, [id](auto& e) { return e.first == id; });
}

Scene& SceneManager::SceneForNewObject() {
    if (g_loading) return *g_loading;
    if (g_active) return *g_active;
    return CreateScene("Untitled");
}

void SceneManager::RunLoadHooks(LoadHookTime when) {
    // Hooks run from a copy and may therefore add or remove hooks; changes count from the next
    // call.
    auto hooks = g_loadHooks;
    for (auto& entry : hooks) {
        if (entry.when != when) continue;
        Guarded("a load hook", [&] { entry.hook(); });
    }
}

void SceneManager::UnloadAll() {
    g_pending.clear();
    UnloadScenesExceptKept();
    // The kept scene goes last, so callbacks of the other scenes' objects can still find it.
    if (g_keepScene) {
        auto keep = std::move(g_keepScene);
        keep->DestroyAllObjects();
    }
}

}  // namespace Engine
