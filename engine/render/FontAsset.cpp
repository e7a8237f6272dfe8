/*
 * Registers FontAsset as a settings asset with one field, family.
 */
#include "engine/render/FontAsset.h"

#include "engine/core/FieldCodec.h"

namespace sk {
SK_REGISTER(FontAsset) { RegisterAsset<FontAsset, SettingsAsset>("FontAsset").Field("family", &FontAsset::family); }
}  // namespace sk
