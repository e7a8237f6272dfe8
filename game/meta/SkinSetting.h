#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "game/meta/SkinConfig.h"

// The skin table of the player's A/B mode: the default skin and every skin, in the order the level-end
// progress offers them.
class SkinSetting : public sk::SettingsAsset {
public:
    std::shared_ptr<SkinConfig> DefaultSkin;
    std::vector<std::shared_ptr<SkinConfig>> Skins;

    // Loads the table on first use (and again after Init). Null when it cannot be loaded.
    static SkinSetting* Instance();
    static void Init();
    static void ResetForTests();

    SkinConfig* GetSkinData(const std::string& key);
    bool CheckSkinFree(const std::string& key);
    // 0 when no skin has that key.
    int GetSkinIndex(const std::string& key) const;

    // Keys are saved and name atlases: each skin once, and no two with one key.
    void Validate(sk::ReadContext& ctx);

private:
    std::map<std::string, SkinConfig*> Dic_Skin;
    static inline std::shared_ptr<SkinSetting> s_instance;
};
