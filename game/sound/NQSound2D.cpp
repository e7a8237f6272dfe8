#include "game/sound/NQSound2D.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(NQSound2D) { sk::RegisterComponent<NQSound2D, sk::Behaviour>("NQSound2D"); }
