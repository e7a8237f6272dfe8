/*
 * Registers AwardConfig with the engine under its type name and ties each field name to the member
 * it fills.
 */
#include "game/data/AwardConfig.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(AwardConfig) {
    sk::RegisterAsset<AwardConfig, sk::SettingsAsset>("AwardConfig")
        .Field("AwardType", &AwardConfig::AwardType)
        .Field("Weight", &AwardConfig::Weight)
        .Field("Value", &AwardConfig::Value)
        .Field("Icon", &AwardConfig::Icon)
        .Field("Skin", &AwardConfig::Skin);
}
