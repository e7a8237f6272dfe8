/*
 * Registers SettingAsset with its Language field under a text name, and adds
 * SettingReader::ResetForTests to the static resets.
 */
#include "game/core/SettingAsset.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/StaticResets.h"
#include "game/core/SettingReader.h"

SK_REGISTER(SettingAsset) { sk::RegisterAsset<SettingAsset, sk::SettingsAsset>("SettingAsset").Field("Language", &SettingAsset::Language); }

SK_REGISTER(SettingAssetStatics) {
    sk::StaticResets::Add([] {
        SettingReader::ResetForTests();
    });
}
