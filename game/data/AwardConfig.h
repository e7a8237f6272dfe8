/*
 * Defines one reward entry: its kind, draw weight, amount and shared references to an icon and a
 * skin.
 */
#pragma once
#include <memory>

#include "engine/core/SettingsAsset.h"
#include "engine/render/SpriteAsset.h"
#include "game/meta/SkinConfig.h"

enum class EAwarType { Coin = 0, Skin = 1, Gun = 2, Diamond = 3 };

// One reward entry of the reward draws.
class AwardConfig : public sk::SettingsAsset {
public:
    EAwarType AwardType = EAwarType::Coin;
    // Relative to the other weights in a draw, not a percentage.
    int Weight = 0;
    int Value = 0;
    std::shared_ptr<sk::SpriteAsset> Icon;
    std::shared_ptr<SkinConfig> Skin;
};
