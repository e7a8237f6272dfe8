/*
 * Starts one fluid for each fixed path when flow enters, and cuts them all when it closes. The
 * base class runs first in both calls, since the State it leaves decides what happens here.
 */
#include "game/levels/PipeHeaderPath.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

void PipeHeaderPath::OpenFuild(HeaderState state, PipeFluid::FluidType type) {
    PipeHeaderBase::OpenFuild(state, type);
    // Joining ends opens them again with their present State; the empty check keeps a second set
    // of fluids from being made.
    if (state == HeaderState::OutToIn && flows.empty()) {
        auto tmpl = PipeFluid::LoadFluid(type);
        for (const Path& path : m_Paths) {
            if (!tmpl) break;
            sk::SceneObject* made = tmpl->Instantiate(transform()->parent());
            auto* fluid = made ? made->GetComponent<PipeFluid>() : nullptr;
            if (!fluid) continue;
            made->transform()->setLocalPosition(sk::Vector3::zero());
            PipeHeaderBase* end = nullptr;
            if (!path.points.empty() && path.points.back()) end = path.points.back()->sceneObject()->GetComponent<PipeHeaderBase>();
            fluid->InitPath(path.points, end);
            flows.emplace_back(fluid);
        }
    }
    EffectShow(!LinkPipe);
}

void PipeHeaderPath::CloseFuild(bool forceClose) {
    PipeHeaderBase::CloseFuild(forceClose);
    // An unforced close leaves an InToOut end open, so its fluids stay.
    if (State != HeaderState::None) return;
    for (auto& fluid : flows)
        if (fluid) fluid->Delet();
    // Dropping the handles lets a later opening make new fluids.
    flows.clear();
    EffectShow(false);
}

SK_REGISTER(PipeHeaderPath) {
    sk::RegisterRecord<PipeHeaderPath::Path>("PipeHeaderPath.Path").Field("points", &PipeHeaderPath::Path::points);
    sk::RegisterComponent<PipeHeaderPath, PipeHeaderBase>("PipeHeaderPath").Field("m_Paths", &PipeHeaderPath::m_Paths);
}
