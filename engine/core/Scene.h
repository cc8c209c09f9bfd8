#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rt {

class GameObject;

// A set of scene objects that is loaded and unloaded as one. Objects of a
// scene that is not loaded yet (being built in the background) are not
// active in the hierarchy, so none of their hooks run before activation.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Lifecycle;

    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Remove(GameObject* object);
    void SetLoaded(bool loaded);

    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace rt
