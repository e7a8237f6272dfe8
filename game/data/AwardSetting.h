/*
 * Declares the reward tables as lists of shared awards, so one AwardConfig can stand in several of
 * them, and the static access to the shared settings object.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "game/data/AwardConfig.h"

// The reward tables of the reward draws ("Award Setting").
class AwardSetting : public sk::SettingsAsset {
public:
    using Awards = std::vector<std::shared_ptr<AwardConfig>>;
    Awards Turntable_Coin;
    Awards Turntable_Skin;
    Awards LoginAward;
    // A single award, not a table; null until one is assigned.
    std::shared_ptr<AwardConfig> LoginSkinReplace;
    Awards Key_Coin;
    Awards Key_Diamond;
    Awards Key_Equip;
    Awards BonusGacha_Coin;
    Awards BonusGacha_Diamond;
    Awards BonusGacha_Equip;
    // Also a single award that can be null.
    std::shared_ptr<AwardConfig> BonusGacha_First;
    Awards BonusBuy_Buy;
    Awards BonusBuy_Video;
    Awards Shop_GachaFree;
    Awards Shop_GachaDiamond;

    static AwardSetting* Instance();
    static void ResetForTests();

private:
    AwardConfig* FindAwardSkin(const std::string& key) const;
};
