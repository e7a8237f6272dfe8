#pragma once
#include <memory>
#include <string>

#include "engine/core/SettingsAsset.h"
#include "game/data/LocalizatoinConfig.h"

enum class ESkinType { None = 0, Free = 1, Money = 2, Video = 3 };

// One skin of the player character; its asset name is its key.
class SkinConfig : public sk::SettingsAsset {
public:
    int IndexUI = 0;
    std::shared_ptr<UI::Localization::LocalizatoinConfig> Name;
    ESkinType skinType = ESkinType::None;
    int Price = 0;

    std::string Key() const { return name(); }
    std::string Icon() const { return "Texture/SkinIcon/" + Key(); }
};
