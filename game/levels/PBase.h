#pragma once
#include "engine/core/Behaviour.h"

// Base of the per-scene managers: creation, first-active and destruction become SuperAwake,
// SuperStart and SuperDestroy; a scene manager going away stops every sound effect.
class PBase : public sk::Behaviour {
public:
    void Awake() final { SuperAwake(); }
    void Start() final { SuperStart(); }
    void OnDestroy() final { SuperDestroy(); }

protected:
    virtual void SuperAwake() {}
    virtual void SuperStart() {}
    virtual void SuperDestroy();
};
