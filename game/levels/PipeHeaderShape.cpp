/*
 * Runs one fluid along the pipe's sprite shape when flow enters this end, and cuts it when the end
 * closes. The base class updates State and the linked end first, and the rest acts on the outcome.
 */
#include "game/levels/PipeHeaderShape.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

void PipeHeaderShape::OpenFuild(HeaderState state, PipeFluid::FluidType type) {
    PipeHeaderBase::OpenFuild(state, type);
    if (state == HeaderState::OutToIn && !flow) {
        if (auto tmpl = PipeFluid::LoadFluid(type)) {
            if (sk::SceneObject* made = tmpl->Instantiate(transform()->parent())) {
                flow = made->GetComponent<PipeFluid>();
                if (flow) flow->InitShape(m_TargetShape.get(), IsInvertPoint, m_LinkHeader.get());
            }
        }
    }
    EffectShow(!LinkPipe);
}

void PipeHeaderShape::CloseFuild(bool forceClose) {
    PipeHeaderBase::CloseFuild(forceClose);
    // State survives only an unforced close of an InToOut end: its own fluid runs on, and now
    // spills because the end it fed was closed.
    if (State != HeaderState::None) {
        EffectShow(true);
        return;
    }
    if (flow) flow->Delet();
    flow = nullptr;
    EffectShow(false);
}

void PipeHeaderShape::Start() {
    // The end is passed as a parameter because a coroutine keeps its parameters, while captures
    // would die with the temporary lambda at the first wait.
    StartSequence([](PipeHeaderShape* self) -> sk::Sequence {
        co_await sk::EndOfFrame();
        if (self->IsStartOpen) self->OpenFuild(HeaderState::OutToIn, self->m_StartFluidType);
    }(this));
}

SK_REGISTER(PipeHeaderShape) {
    sk::RegisterComponent<PipeHeaderShape, PipeHeaderBase>("PipeHeaderShape")
        .Field("m_TargetShape", &PipeHeaderShape::m_TargetShape)
        .Field("m_LinkHeader", &PipeHeaderShape::m_LinkHeader)
        .Field("m_StartFluidType", &PipeHeaderShape::m_StartFluidType)
        .Field("IsStartOpen", &PipeHeaderShape::IsStartOpen)
        .Field("IsInvertPoint", &PipeHeaderShape::IsInvertPoint)
        .Method("TestOpen", &PipeHeaderShape::TestOpen)
        .Method("TestClose", &PipeHeaderShape::TestClose);
}
