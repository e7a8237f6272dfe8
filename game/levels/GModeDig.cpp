/*
 * Registers the mode as a component without fields of its own.
 */
#include "game/levels/GModeDig.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(GModeDig) { sk::RegisterComponent<GModeDig, GModeBase>("GModeDig"); }
