/*
 * Registers the record's fields for its JSON form; the names are part of existing saves.
 */
#include "game/meta/SkinOwn.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(SkinOwn) {
    sk::RegisterRecord<SkinOwn>("SkinOwn")
        .Field("ShowIndex", &SkinOwn::ShowIndex)
        .Field("ProgressValue", &SkinOwn::ProgressValue)
        .Field("Own", &SkinOwn::Own)
        .Field("UseSkin", &SkinOwn::UseSkin);
}
