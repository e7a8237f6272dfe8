/*
 * Registers the figure as a record, so its strokes can be nested in a template's JSON.
 */
#include "game/levels/GestureData.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(GestureData) { sk::RegisterRecord<GestureData>("GestureData").Field("lines", &GestureData::lines); }
