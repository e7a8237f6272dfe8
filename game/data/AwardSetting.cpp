/*
 * Gives access to one shared AwardSetting and registers its tables by field name. Instance and
 * ResetForTests go through the same slot, and the static reset at the end empties that slot along
 * with the engine's other statics.
 */
#include "game/data/AwardSetting.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/StaticResets.h"
#include "game/data/SettingsInstance.h"

namespace {
SettingsInstance<AwardSetting>& Slot() {
    // Built on the first call, so code that runs during static initialisation can already use it.
    static SettingsInstance<AwardSetting> slot("Award Setting");
    return slot;
}
}  // namespace

AwardSetting* AwardSetting::Instance() { return Slot().Get(); }
void AwardSetting::ResetForTests() { Slot().Reset(); }

// Searches Turntable_Skin only and returns the first match. The pointer is borrowed from the
// table's shared_ptr, so it must not be deleted or kept after the entry is released.
AwardConfig* AwardSetting::FindAwardSkin(const std::string& key) const {
    // Empty entries and awards without a skin are passed over before the key is compared.
    for (auto& a : Turntable_Skin)
        if (a && a->Skin && a->Skin->Key() == key) return a.get();
    return nullptr;
}

SK_REGISTER(AwardSetting) {
    sk::RegisterAsset<AwardSetting, sk::SettingsAsset>("AwardSetting")
        .Field("Turntable_Coin", &AwardSetting::Turntable_Coin)
        .Field("Turntable_Skin", &AwardSetting::Turntable_Skin)
        .Field("LoginAward", &AwardSetting::LoginAward)
        .Field("LoginSkinReplace", &AwardSetting::LoginSkinReplace)
        .Field("Key_Coin", &AwardSetting::Key_Coin)
        .Field("Key_Diamond", &AwardSetting::Key_Diamond)
        .Field("Key_Equip", &AwardSetting::Key_Equip)
        .Field("BonusGacha_Coin", &AwardSetting::BonusGacha_Coin)
        .Field("BonusGacha_Diamond", &AwardSetting::BonusGacha_Diamond)
        .Field("BonusGacha_Equip", &AwardSetting::BonusGacha_Equip)
        .Field("BonusGacha_First", &AwardSetting::BonusGacha_First)
        .Field("BonusBuy_Buy", &AwardSetting::BonusBuy_Buy)
        .Field("BonusBuy_Video", &AwardSetting::BonusBuy_Video)
        .Field("Shop_GachaFree", &AwardSetting::Shop_GachaFree)
        .Field("Shop_GachaDiamond", &AwardSetting::Shop_GachaDiamond);
}

SK_REGISTER(AwardSettingStatics) {
    sk::StaticResets::Add([] {
        AwardSetting::ResetForTests();
    });
}
