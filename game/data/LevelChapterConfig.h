/*
 * Holds one chapter: its levels, an optional bonus level kept apart from them, and its pictures,
 * title and character position.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SettingsAsset.h"
#include "game/data/LevelConfig.h"

class LevelChapterConfig : public sk::SettingsAsset {
public:
    int ChapterIndex = 0;
    /* The order counts: LevelSetting::Levels() numbers positions by it and skips null entries. */
    std::vector<std::shared_ptr<LevelConfig>> Levels;
    std::shared_ptr<LevelConfig> BonusLevel;
    std::string ChapterBackground;
    std::string SkinBackground;
    std::string MainBackground;
    sk::Vector3 CharacterPosition;
    std::string Title;
};
