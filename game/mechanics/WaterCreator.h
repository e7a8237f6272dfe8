#pragma once
#include <limits>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"

// Pours water: a copy of the drop template every `creatInterval` seconds (at most one a frame),
// scattered in a `creatRange` rectangle about this object and parented to it, each gone after
// `lifeTime` seconds, while the object's audio source plays.
class WaterCreator : public sk::Behaviour {
public:
    std::shared_ptr<sk::ObjectTemplate> Obj_Water;
    float lifeTime = 3.f;
    float creatInterval = 0.01f;
    sk::Vector2 creatRange{0.01f, 0.01f};
    float lastSpawnTime = std::numeric_limits<float>::lowest();

    // Stops the sound and the pouring; drops already made live out their time.
    void TapClose();

    void Awake() override;
    void Update() override;
};
