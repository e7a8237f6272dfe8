#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteShapeController.h"

// Keeps a sprite shape's spline on marker objects: one spline point per marker, in this object's
// space. It stops following once the spline's point count no longer matches the markers.
class SpriteShapeUpdate : public sk::Behaviour {
public:
    sk::Handle<sk::SpriteShapeController> m_Contrller;
    std::vector<sk::Handle<sk::Transform>> m_Points;

    void Awake() override;
    void Update() override;
};
