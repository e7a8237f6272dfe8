/*
 * Loads the level table that matches the A/B mode, flattens its chapters into one list of levels,
 * and checks the content when assets are read. Instance() loads through Init() on first need;
 * Levels() then builds the flat list, and GetLevelByIndex() looks up positions in it. The Validate
 * methods are registered to run after an asset's fields are read, and report every problem to the
 * read context rather than stopping at the first.
 */
#include "game/data/LevelSetting.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"
#include "game/data/GameData.h"

const char* LevelSetting::AssetNameFor(GameData::GameModeType mode) {
    switch (mode) {
        case GameData::GameModeType::Mode_B: return "Level Setting_B";
        case GameData::GameModeType::Mode_C: return "Level Setting_C";
        // Modes other than B and C share the plain table.
        default: return "Level Setting";
    }
}

void LevelSetting::Init() {
    // The mode is looked at only here: a later change of ABGameType takes effect at the next
    // Init(), or after a reset.
    const char* name = AssetNameFor(GameData::ABGameType);
    s_instance = sk::Resources::Load<LevelSetting>(name);
    if (!s_instance) {
        sk::Log::Error(std::string("level table \"") + name + "\" is missing");
        return;
    }
    // The loaded object may already carry a list built earlier; emptying it makes Levels() build
    // it again from Chapters.
    s_instance->List_Level.clear();
}

LevelSetting* LevelSetting::Instance() {
    // A failed load leaves the pointer null, so the next call tries again and logs again.
    if (!s_instance) Init();
    return s_instance.get();
}

void LevelSetting::ResetForTests() { s_instance.reset(); }

std::span<const std::shared_ptr<LevelConfig>> LevelSetting::Levels() {
    // An empty list means "not built yet", so a change to Chapters after the first call is not
    // seen until the list is cleared. Bonus levels are left out. With chapters of 3 and 4 levels,
    // the second chapter's first level stands at position 3.
    if (List_Level.empty())
        for (auto& chapter : Chapters)
            if (chapter)
                for (auto& level : chapter->Levels)
                    if (level) List_Level.push_back(level);
    return List_Level;
}

LevelConfig* LevelSetting::GetLevelByIndex(int index) {
    auto levels = Levels();
    // Must come before the index is corrected, because the fallback to 0 needs a first element.
    if (levels.empty()) {
        sk::Log::Error("the level table holds no level");
        return nullptr;
    }
    // In a table of 7 levels, -1 and 7 both become 0, while 6 is still the last level.
    if (index < 0 || index >= static_cast<int>(levels.size())) index = 0;
    return levels[static_cast<std::size_t>(index)].get();
}

// Matches by pointer, not by Index or name, so the argument must be the very object the table
// refers to.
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

namespace {
// A number that must lie in [low, high]; `what` says what it counts.
void RequireRange(sk::ReadContext& ctx, const char* field, long long value, long long low, long long high) {
    if (value >= low && value <= high) return;
    // Opened before the error is raised, so that the report's path includes the field.
    sk::ReadContext::PathScope scope(ctx, field);
    ctx.Error(std::string(field) + " " + std::to_string(value) + " out of range (" + std::to_string(low) + " to " +
              std::to_string(high) + ")");
}

// Uses the path rather than the name, which tells apart assets that share a name in different
// folders.
std::string AssetLabel(const sk::SettingsAsset& asset) { return "\"" + asset.path() + "\""; }
}  // namespace

void LevelConfig::Validate(sk::ReadContext& ctx) {
    constexpr long long kMax = std::numeric_limits<int>::max();
    RequireRange(ctx, "Index", Index, 0, kMax);
    RequireRange(ctx, "ChapterIndex", ChapterIndex, 0, kMax);
    // An enum can hold a number that has no enumerator, so it is compared as an integer. The test
    // relies on the modes running from 1 to 15 without gaps; a mode added after AnimatorSlide
    // needs this upper bound moved.
    RequireRange(ctx, "Mode", static_cast<long long>(Mode), static_cast<long long>(ELevelMode::Drag),
                 static_cast<long long>(ELevelMode::AnimatorSlide));
    RequireRange(ctx, "Money", Money, 0, kMax);
    RequireRange(ctx, "AddSkinProgress", AddSkinProgress, 0, kMax);
    RequireRange(ctx, "PopWinType", static_cast<long long>(PopWinType), static_cast<long long>(ELevelPopWin::None),
                 static_cast<long long>(ELevelPopWin::OpenMission));
}

void LevelSetting::Validate(sk::ReadContext& ctx) {
    sk::ReadContext::PathScope scope(ctx, "Chapters");
    std::vector<const LevelChapterConfig*> chapters;
    std::vector<const LevelConfig*> levels;  // the flat list, bonus levels apart
    // Bonus levels are included here, so a level used both as a normal and as a bonus level is
    // found as a duplicate.
    std::vector<const LevelConfig*> everyLevel;
    for (std::size_t c = 0; c < Chapters.size(); ++c) {
        const LevelChapterConfig* chapter = Chapters[c].get();
        if (!chapter) continue;  // reported as a missing resource
        sk::ReadContext::PathScope item(ctx, std::to_string(c));
        if (std::find(chapters.begin(), chapters.end(), chapter) != chapters.end()) {
            ctx.Error("chapter " + AssetLabel(*chapter) + " is listed twice");
            // Going on would report each level of the repeated chapter as a duplicate as well.
            continue;
        }
        chapters.push_back(chapter);
        // Returns false only for a duplicate, which keeps it out of the numbering. A level whose
        // scene file is absent still returns true: it keeps its place in the count, so one mistake
        // does not set off false Index errors for the others.
        auto take = [&](const LevelConfig* level) {
            if (std::find(everyLevel.begin(), everyLevel.end(), level) != everyLevel.end()) {
                ctx.Error("level " + AssetLabel(*level) + " is listed twice");
                return false;
            }
            everyLevel.push_back(level);
            const std::string scene = level->SceneName();
            if (!std::filesystem::is_regular_file(sk::Application::scenesPath() / (scene + ".json")))
                ctx.Error("level " + AssetLabel(*level) + " plays the scene \"" + scene + "\", which has no file");
            return true;
        };
        for (auto& level : chapter->Levels)
            if (level && take(level.get())) levels.push_back(level.get());
        // The result is not needed: a bonus level gets the duplicate and scene checks but takes no
        // number in the table.
        if (chapter->BonusLevel) take(chapter->BonusLevel.get());
    }
    if (levels.empty()) {
        ctx.Error("the level table holds no level; the game starts at the first one");
        return;
    }
    const long long count = static_cast<long long>(levels.size());
    // One place per number. If no Index is out of range and none is shared, the levels must fill
    // all places, so gaps need no search of their own. With Index 0, 1 and 1, the third level is
    // reported and number 2 stays free.
    std::vector<const LevelConfig*> byIndex(levels.size(), nullptr);
    for (const LevelConfig* level : levels) {
        if (level->Index < 0 || level->Index >= count) {
            ctx.Error("level " + AssetLabel(*level) + " has Index " + std::to_string(level->Index) +
                      "; the table's " + std::to_string(count) + " levels are numbered 0 to " + std::to_string(count - 1));
        } else if (const LevelConfig* other = byIndex[static_cast<std::size_t>(level->Index)]) {
            ctx.Error("levels " + AssetLabel(*other) + " and " + AssetLabel(*level) + " both have Index " +
                      std::to_string(level->Index));
        } else {
            byIndex[static_cast<std::size_t>(level->Index)] = level;
        }
    }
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
        .Field("ForceSceneName", &LevelConfig::ForceSceneName)
        .AfterRead(&LevelConfig::Validate);
    sk::RegisterAsset<LevelChapterConfig, sk::SettingsAsset>("LevelChapterConfig")
        .Field("ChapterIndex", &LevelChapterConfig::ChapterIndex)
        .Field("Levels", &LevelChapterConfig::Levels)
        .Field("BonusLevel", &LevelChapterConfig::BonusLevel)
        .Field("ChapterBackground", &LevelChapterConfig::ChapterBackground)
        .Field("SkinBackground", &LevelChapterConfig::SkinBackground)
        .Field("MainBackground", &LevelChapterConfig::MainBackground)
        .Field("CharacterPosition", &LevelChapterConfig::CharacterPosition)
        .Field("Title", &LevelChapterConfig::Title);
    // List_Level is not registered because Levels() derives it from Chapters.
    sk::RegisterAsset<LevelSetting, sk::SettingsAsset>("LevelSetting")
        .Field("Chapters", &LevelSetting::Chapters)
        .AfterRead(&LevelSetting::Validate);
}

SK_REGISTER(LevelSettingStatics) {
    sk::StaticResets::Add([] {
        // Dropping the pointer makes the next Instance() load the table for the mode then in
        // force.
        LevelSetting::ResetForTests();
    });
}
