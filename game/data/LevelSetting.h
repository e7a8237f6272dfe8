#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "game/data/GameData.h"
#include "game/data/LevelChapterConfig.h"

// The level table of the player's A/B mode: chapters, and the flat numbered list of their levels.
class LevelSetting : public sk::SettingsAsset {
public:
    std::vector<std::shared_ptr<LevelChapterConfig>> Chapters;
    std::vector<std::shared_ptr<LevelConfig>> List_Level;

    // Loads the table on first use (and again after Init). Null when it cannot be loaded.
    static LevelSetting* Instance();
    static void Init();
    static void ResetForTests();

    std::span<const std::shared_ptr<LevelConfig>> Levels();
    // Out-of-range indices read the first level; null only when the table has no level at all.
    LevelConfig* GetLevelByIndex(int index);
    LevelChapterConfig* GetLevelChapter(const LevelConfig* config) const;
    LevelChapterConfig* GetNextChapter(const LevelChapterConfig* nowChapter) const;

    // The saved progress points into the flat list by position and the statistics are keyed by
    // `Index`: the table needs a level, each level and chapter once, and indices 0..count-1 once each.
    void Validate(sk::ReadContext& ctx);

    // The table's name for an A/B mode.
    static const char* AssetNameFor(GameData::GameModeType mode);

private:
    static inline std::shared_ptr<LevelSetting> s_instance;
};
