#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "game/data/HeroConfig.h"

class RoomItemConfig;

// One area of the room; its asset name is its key. An area with a hero opens when that hero visits.
class RoomAreaConfig : public sk::SettingsAsset {
public:
    std::vector<std::shared_ptr<RoomItemConfig>> Items;
    std::shared_ptr<HeroConfig> UnlockHero;

    std::string Key() const { return name(); }
    bool IsLocked() const;
};
