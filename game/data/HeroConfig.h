#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "game/data/LocalizatoinConfig.h"

// One hero of the room, with its level table; its asset name is its key.
class HeroConfig : public sk::SettingsAsset {
public:
    struct LvState {
        int level = 0;
        int power = 0;
        std::string IconName;
        std::string ModelName;
        int money = 0;
        std::string Icon() const { return "Texture/HeroIcon/" + IconName; }
    };

    std::shared_ptr<UI::Localization::LocalizatoinConfig> HeroName;
    std::vector<LvState> LevelUp;

    std::string Key() const { return name(); }
};
