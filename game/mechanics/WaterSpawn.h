#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"

// A spawner laid out in content whose Spawn makes nothing: the game never pours through it.
class WaterSpawn : public sk::Behaviour {
public:
    std::shared_ptr<sk::ObjectTemplate> Obj_Water;
    int Num = 100;
    sk::Vector2 range{4.f, 3.f};

    void Spawn() {}
};
