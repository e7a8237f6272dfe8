#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class GModeEraseRoll;

// The ball inside a roll holder: once it has rolled more than distanceThredhold from where it started,
// it brushes the holder's picture at its position every frame.
class GModeEraseBall : public sk::Behaviour {
public:
    sk::Handle<GModeEraseRoll> m_TargetSprite;
    float distanceThredhold = 1.f;
    std::optional<sk::Vector3> lastPos;
    float radius = 12.f;

    void Awake() override;
    void Update() override;
};
