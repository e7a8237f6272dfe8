#pragma once
#include <memory>
#include <string>
#include <vector>

namespace sk {

class SceneObject;

// A loaded scene: it owns its objects; roots are kept in their order.
class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<SceneObject*> GetRootObjects() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    // Objects built for checking only: no callbacks, never registered with the frame loop.
    bool detached_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<SceneObject*> roots_;
};

}  // namespace sk
