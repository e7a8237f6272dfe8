/*
 * Times how long fluid keeps running out of the outlet and, when the time is up, looks up the
 * fluid's kind in `Ends` and passes that key to the parent GModePipe.
 */
#include "game/levels/GModePipeEnd.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "game/levels/GModePipe.h"
#include "game/levels/PipeHeaderBase.h"

void GModePipeEnd::Start() {
    modePipe = GetComponentInParent<GModePipe>();
    pipeHeader = GetComponent<PipeHeaderBase>();
}

void GModePipeEnd::Update() {
    if (!pipeHeader) return;
    // A single frame without flow restarts the count from zero.
    if (pipeHeader->State != PipeHeaderBase::HeaderState::None) nowTime += sk::Time::deltaTime();
    else nowTime = 0.f;
    if (nowTime < TimeToOver) return;
    const PipeFluid::FluidType type = pipeHeader->GetFluidType();
    for (const PipeEnd& end : Ends) {
        if (end.type != type) continue;
        if (modePipe) modePipe->End(end.key);
        break;
    }
    // Reached with or without a matching entry, so the outlet stops updating either way.
    SetEnabled(false);
}

SK_REGISTER(GModePipeEnd) {
    sk::RegisterRecord<PipeEnd>("PipeEnd").Field("type", &PipeEnd::type).Field("key", &PipeEnd::key);
    sk::RegisterComponent<GModePipeEnd, sk::Behaviour>("GModePipeEnd")
        .Field("TimeToOver", &GModePipeEnd::TimeToOver)
        .Field("Ends", &GModePipeEnd::Ends)
        .Field("nowTime", &GModePipeEnd::nowTime);
}
