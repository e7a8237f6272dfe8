#include "game/ui/UIGamePlay.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/LevelDataManager.h"
#include "game/data/LevelSetting.h"

void UIGamePlay::UpdateLevelIndex() {
    const auto& level = GameManager::CurrentLevel;
    LevelSetting* table = LevelSetting::Instance();
    if (!level || !table) return;
    const auto levels = table->Levels();
    const int index = level->Index;
    const int count = static_cast<int>(levels.size());
    if (index < 0) {
        sk::Log::Error("UpdateLevelIndex: the level has no place in the list (Index " + std::to_string(index) + ")");
        return;
    }
    if (LevelDataManager* data = LevelDataManager::Instance()) data->SetLevelClear(index);
    if (index < count - 1) {
        const auto& next = levels[static_cast<std::size_t>(index + 1)];
        GameData::SetLevelIndex(next ? next->Index : index + 1);
        GameData::SetLevelLastPlay(index + 1);
    } else {
        GameData::SetLevelIndex(count);
        GameData::SetLevelLastPlay(0);
        if (lastStartType != QuillhollowHelper::LevelStartType::WinReplay) GameData::SetLevelClearTimes(false);
    }
}

void UIGamePlay::ResetForTests() {
    GameLevelStartType = lastStartType = QuillhollowHelper::LevelStartType::None;
    s_instance.reset();
}
