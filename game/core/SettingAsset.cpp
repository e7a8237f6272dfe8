#include "game/core/SettingAsset.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(SettingAsset) { sk::RegisterAsset<SettingAsset, sk::SettingsAsset>("SettingAsset").Field("Language", &SettingAsset::Language); }
