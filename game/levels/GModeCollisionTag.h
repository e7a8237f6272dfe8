#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/physics/ContactHandlers.h"
#include "game/levels/GModeBase.h"

// A body by the tag of its object, heavy enough to count, and the result it gives.
struct CollisionTag {
    std::string tag;
    std::string key;
    float mass = 0.f;
};

// Ends when a body with a listed tag, at least as heavy as its entry asks, runs into the mode's
// object (in 2D or 3D). A time-out ends it with its own key.
class GModeCollisionTag : public GModeBase, public sk::ICollision2DHandler, public sk::ICollisionHandler {
public:
    std::vector<CollisionTag> collisionTargets;
    float timeToEnd = 3.f;
    std::string timeEndKey;
    // Tag -> entry (an index into collisionTargets), in list order.
    std::vector<std::pair<std::string, int>> Dic_Collision;
    // The entry found for the latest contact, or -1.
    int collisionKey = -1;

    void Begin(FinishCallback onFinish) override;

    void Start() override;
    void OnCollisionEnter2D(sk::Collision2D& collision) override;
    void OnCollisionEnter(sk::Collision& collision) override;

private:
    void Hit(sk::SceneObject* bodyObject, float mass);
    sk::Sequence TimeOver();
    bool built_ = false;
};
