#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/PipeFluid.h"

// One end of a pipe. Ends link while their triggers touch (tag "PipeHead") and pass the flow on:
// an end the fluid leaves by (InToOut) opens its linked end as one the fluid enters by (OutToIn).
// An end that outputs with nothing linked shows the fluid's spill effect.
class PipeHeaderBase : public sk::Behaviour, public sk::ITrigger2DHandler {
public:
    enum class HeaderState { None = 0, InToOut = 1, OutToIn = 2 };

    sk::Handle<PipeHeaderBase> LinkPipe;
    sk::Handle<sk::Transform> linkPoint;
    HeaderState State = HeaderState::None;
    sk::Handle<sk::ParticleSystem> effect;

    sk::Transform* LinkPoint() const { return linkPoint ? linkPoint.get() : transform(); }

    virtual void OpenFuild(HeaderState state, PipeFluid::FluidType type);
    virtual void CloseFuild(bool forceClose);
    virtual PipeFluid::FluidType GetFluidType() const;
    virtual void EffectShow(bool show);

    void OnTriggerStay2D(sk::Collider2D* other) override;
    void OnTriggerExit2D(sk::Collider2D* other) override;
};
