#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "game/data/HeroConfig.h"
#include "game/meta/RoomAreaConfig.h"
#include "game/meta/RoomItemConfig.h"

// The room's tables ("Room Setting"): its items by kind, the default items and hero, the hero list.
class RoomSetting : public sk::SettingsAsset {
public:
    using Items = std::vector<std::shared_ptr<RoomItemConfig>>;
    std::vector<std::shared_ptr<RoomAreaConfig>> RoomAreas;
    std::vector<std::shared_ptr<RoomAreaConfig>> DefaultAreas;
    Items RandomConfigs;
    Items NormalConfigs;
    Items DefaultItems;
    std::shared_ptr<HeroConfig> DefaultHero;
    std::vector<std::shared_ptr<HeroConfig>> HeroConfigs;

    static RoomSetting* Instance();
    static void ResetForTests();

    bool CheckItemDefault(const std::string& key);
    HeroConfig* GetHeroConfig(const std::string& key);
    // Locked items do not count: true when every open one is owned.
    bool CheckNormalItemOwnAll() const;
    bool CheckRandomItemOwnAll() const;

    void Validate(sk::ReadContext& ctx);

private:
    static bool OwnAllOpen(const Items& items);
    // Built on first use; a name listed twice keeps its last entry.
    std::map<std::string, RoomItemConfig*> Dic_Default;
    std::map<std::string, HeroConfig*> Dic_Hero;
    bool defaultsBuilt_ = false;
    bool heroesBuilt_ = false;
};
