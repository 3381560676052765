#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// One loaded scene: owns its objects and keeps its roots in order.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }
    // True while the scene's loader runs: Awake/OnEnable wait until it returns.
    bool isLoading() const { return _loading; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    const std::vector<GameObject*>& GetRootGameObjects() const { return _roots; }
    int objectCount() const { return static_cast<int>(_objects.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> object);  // as a new root, last
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(GameObject* object, int index = -1);
    void RemoveRoot(GameObject* object);
    // Moves `root` and its descendants into `target` (as a root there when asRoot).
    void MoveHierarchyTo(GameObject* root, Scene& target, bool asRoot);
    void DestroyAllObjects();

    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    bool _loading = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
};

}  // namespace Engine
