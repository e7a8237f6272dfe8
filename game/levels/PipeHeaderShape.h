#pragma once
#include "game/levels/PipeHeaderBase.h"

// An end of a pipe whose body is a sprite shape: fluid entering here runs along the body's spline
// to `m_LinkHeader`, the pipe's other end. A source end opens by itself once the level has started.
class PipeHeaderShape : public PipeHeaderBase {
public:
    sk::Handle<sk::SpriteShapeController> m_TargetShape;
    sk::Handle<PipeHeaderBase> m_LinkHeader;
    PipeFluid::FluidType m_StartFluidType = PipeFluid::FluidType::Green;
    bool IsStartOpen = false;
    bool IsInvertPoint = false;
    sk::Handle<PipeFluid> flow;

    void OpenFuild(HeaderState state, PipeFluid::FluidType type) override;
    void CloseFuild(bool forceClose) override;
    void Start() override;

    void TestOpen() { OpenFuild(HeaderState::OutToIn, PipeFluid::FluidType::Green); }
    void TestClose() { CloseFuild(true); }
};
