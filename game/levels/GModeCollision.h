#pragma once
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/physics/ContactHandlers.h"
#include "game/levels/GModeBase.h"

// One object that ends the collision mode, and the result it gives.
struct CollisionObject {
    sk::Handle<sk::SceneObject> target;
    std::string key;
};

// Ends when one of the listed objects runs into the mode's object (in 2D or 3D); the key is that
// object's. A time-out ends it with its own key.
class GModeCollision : public GModeBase, public sk::ICollision2DHandler, public sk::ICollisionHandler {
public:
    std::vector<CollisionObject> collisionTargets;
    float timeToEnd = 3.f;
    std::string timeEndKey;
    // Target -> key, in list order (the first entry of a target listed twice counts).
    std::vector<std::pair<sk::Handle<sk::SceneObject>, std::string>> Dic_Collision;
    std::string collisionKey;

    void Begin(FinishCallback onFinish) override;

    void Start() override;
    void OnCollisionEnter2D(sk::Collision2D& collision) override;
    void OnCollisionEnter(sk::Collision& collision) override;

private:
    void Hit(sk::SceneObject* colliderObject, sk::SceneObject* bodyObject);
    sk::Sequence TimeOver();
    bool built_ = false;
};
