/*
 * Registers the visitor record's two fields under their saved names.
 */
#include "game/meta/VisitorData.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(VisitorData) {
    sk::RegisterRecord<VisitorData>("VisitorData").Field("Key", &VisitorData::Key).Field("Level", &VisitorData::Level);
}
