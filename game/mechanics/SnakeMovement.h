#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"

// A body of parts laid on an arc from the head to the tail each frame. Holding Q grows it by one part
// a frame (a designer's key), up to kMaxParts.
class SnakeMovement : public sk::Behaviour {
public:
    static constexpr int kMaxParts = 500;

    std::vector<sk::Handle<sk::Transform>> bodyParts;  // the head first
    float minDistance = 0.25f;
    int beginSize = 0;
    float speed = 1.f;
    float rotationSpeed = 50.f;
    std::shared_ptr<sk::ObjectTemplate> bodyPrefabs;
    float centerOffset = 1.f;
    float dis = 0.f;
    sk::Handle<sk::Transform> curBodyPart;
    sk::Handle<sk::Transform> PrevBodyPart;

    // A copy of the part template at the last part's place and rotation, parented here, appended.
    void AddBodyPart();
    // The middle parts on the arc about the head's centre point (head and tail stay).
    void Layout();

    void Awake() override;
    void Update() override;
};
