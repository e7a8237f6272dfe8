/*
 * Cuts every parent and child link between a scene's objects before freeing them, so no link
 * points at a freed transform.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace sk {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    for (auto& o : objects_) {
        o->transform()->parent_ = nullptr;
        o->transform()->children_.clear();
    }
    objects_.clear();
}

}  // namespace sk
