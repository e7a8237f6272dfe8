#pragma once
#include <memory>
#include <string>

#include "engine/core/SettingsAsset.h"
#include "game/data/LevelConfig.h"
#include "game/data/LocalizatoinConfig.h"
#include "game/meta/RoomAreaConfig.h"

// One decoration item of the room; its asset name is the key it is saved under.
class RoomItemConfig : public sk::SettingsAsset {
public:
    enum class ItemType { Default = -1, Normal = 0, LevelAward = 1, Random = 2, Visitor = 3 };

    int Index = 0;
    std::shared_ptr<UI::Localization::LocalizatoinConfig> Title;
    std::shared_ptr<LevelConfig> UnlockLevel;
    std::shared_ptr<RoomItemConfig> UnlockRoomItem;
    std::shared_ptr<RoomAreaConfig> ParentArea;
    ItemType Type = ItemType::Normal;
    int Price = 0;

    std::string Key() const { return name(); }
    std::string Icon() const { return "Texture/RoomIcon/" + Key(); }
    // The level first, then the item it needs, then its area: the first rule that holds decides.
    bool IsLocked() const;

    void Validate(sk::ReadContext& ctx);
};
