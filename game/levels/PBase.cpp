/*
 * Stops sound effects at teardown; a SuperDestroy override must call this version to keep that.
 */
#include "game/levels/PBase.h"

#include "engine/core/FieldCodec.h"
#include "game/sound/NQSound2D.h"

void PBase::SuperDestroy() { NQSound2D::StopAllEffect(); }

SK_REGISTER(PBase) { sk::RegisterComponent<PBase, sk::Behaviour>("PBase"); }
