/*
 * Describes the hero asset and the rows of its level table to the engine, tying each stored name
 * to a member.
 */
#include "game/data/HeroConfig.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(HeroConfig) {
    // LevelUp holds rows of this type by value, so they are registered as a record, not as an
    // asset.
    sk::RegisterRecord<HeroConfig::LvState>("HeroConfig.LvState")
        .Field("level", &HeroConfig::LvState::level)
        .Field("power", &HeroConfig::LvState::power)
        .Field("IconName", &HeroConfig::LvState::IconName)
        .Field("ModelName", &HeroConfig::LvState::ModelName)
        .Field("money", &HeroConfig::LvState::money);
    sk::RegisterAsset<HeroConfig, sk::SettingsAsset>("HeroConfig")
        .Field("HeroName", &HeroConfig::HeroName)
        .Field("LevelUp", &HeroConfig::LevelUp);
}
