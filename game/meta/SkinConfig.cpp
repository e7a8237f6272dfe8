/*
 * Registers the skin asset's fields under the names they are read by; renaming one breaks existing
 * assets.
 */
#include "game/meta/SkinConfig.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(SkinConfig) {
    sk::RegisterAsset<SkinConfig, sk::SettingsAsset>("SkinConfig")
        .Field("IndexUI", &SkinConfig::IndexUI)
        .Field("Name", &SkinConfig::Name)
        .Field("skinType", &SkinConfig::skinType)
        .Field("Price", &SkinConfig::Price);
}
