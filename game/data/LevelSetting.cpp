#include "game/data/LevelSetting.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/GameData.h"

const char* LevelSetting::AssetNameFor(GameData::GameModeType mode) {
    switch (mode) {
        case GameData::GameModeType::Mode_B: return "Level Setting_B";
        case GameData::GameModeType::Mode_C: return "Level Setting_C";
        default: return "Level Setting";
    }
}

void LevelSetting::Init() {
    const char* name = AssetNameFor(GameData::ABGameType);
    s_instance = sk::Resources::Load<LevelSetting>(name);
    if (!s_instance) {
        sk::Log::Error(std::string("level table \"") + name + "\" is missing");
        return;
    }
    s_instance->List_Level.clear();
}

LevelSetting* LevelSetting::Instance() {
    if (!s_instance) Init();
    return s_instance.get();
}

void LevelSetting::ResetForTests() { s_instance.reset(); }

std::span<const std::shared_ptr<LevelConfig>> LevelSetting::Levels() {
    if (List_Level.empty())
        for (auto& chapter : Chapters)
            if (chapter)
                for (auto& level : chapter->Levels)
                    if (level) List_Level.push_back(level);
    return List_Level;
}

LevelConfig* LevelSetting::GetLevelByIndex(int index) {
    auto levels = Levels();
    if (levels.empty()) {
        sk::Log::Error("the level table holds no level");
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(levels.size())) index = 0;
    return levels[static_cast<std::size_t>(index)].get();
}

LevelChapterConfig* LevelSetting::GetLevelChapter(const LevelConfig* config) const {
    if (!config) return nullptr;  // an absent level belongs to no chapter, bonus-less ones included
    for (auto& chapter : Chapters) {
        if (!chapter) continue;
        for (auto& level : chapter->Levels)
            if (level.get() == config || chapter->BonusLevel.get() == config) return chapter.get();
    }
    return nullptr;
}

LevelChapterConfig* LevelSetting::GetNextChapter(const LevelChapterConfig* nowChapter) const {
    for (std::size_t i = 0; i < Chapters.size(); ++i)
        if (Chapters[i].get() == nowChapter) return Chapters[(i + 1) % Chapters.size()].get();
    return nullptr;
}

SK_REGISTER(LevelSetting) {
    sk::RegisterAsset<LevelConfig, sk::SettingsAsset>("LevelConfig")
        .Field("Index", &LevelConfig::Index)
        .Field("ChapterIndex", &LevelConfig::ChapterIndex)
        .Field("Mode", &LevelConfig::Mode)
        .Field("Money", &LevelConfig::Money)
        .Field("AddSkinProgress", &LevelConfig::AddSkinProgress)
        .Field("PopWinType", &LevelConfig::PopWinType)
        .Field("RoomHero", &LevelConfig::RoomHero)
        .Field("ForceSceneName", &LevelConfig::ForceSceneName);
    sk::RegisterAsset<LevelChapterConfig, sk::SettingsAsset>("LevelChapterConfig")
        .Field("ChapterIndex", &LevelChapterConfig::ChapterIndex)
        .Field("Levels", &LevelChapterConfig::Levels)
        .Field("BonusLevel", &LevelChapterConfig::BonusLevel)
        .Field("ChapterBackground", &LevelChapterConfig::ChapterBackground)
        .Field("SkinBackground", &LevelChapterConfig::SkinBackground)
        .Field("MainBackground", &LevelChapterConfig::MainBackground)
        .Field("CharacterPosition", &LevelChapterConfig::CharacterPosition)
        .Field("Title", &LevelChapterConfig::Title);
    sk::RegisterAsset<LevelSetting, sk::SettingsAsset>("LevelSetting").Field("Chapters", &LevelSetting::Chapters);
}
