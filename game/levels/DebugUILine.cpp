/*
 * Registers the marker component by name, without fields of its own.
 */
#include "game/levels/DebugUILine.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(DebugUILine) { sk::RegisterComponent<DebugUILine, sk::Behaviour>("DebugUILine"); }
