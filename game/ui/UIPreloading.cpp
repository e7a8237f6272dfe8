/*
 * Chooses what the loading window will load and runs it after a short wait. One of the Open
 * methods hands the next scene and its windows to ContentPreparer at once and stores the real load
 * in OnOpenEvent. Load, begun by Start, calls that event with loadConfig when kLoadDelay is over.
 * The event must therefore be set before the wait ends, or nothing loads.
 */
#include "game/ui/UIPreloading.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ContentPreparer.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/ui/UIManager.h"

void UIPreloading::OpenLevel(std::shared_ptr<LevelConfig> nextConfig) {
    loadConfig = std::move(nextConfig);
    // The level, its in-level window and the game-over window that ends it.
    std::shared_ptr<LevelConfig> next = loadConfig ? loadConfig : PeekSavedLevel();
    sk::ui::ContentPreparer::PrepareNext(next ? next->SceneName() : std::string(), {"UI/GamePlay", "UI/GameOver"});
    // A null config is resolved again here, when the load runs, and this time the stored indices
    // are repaired.
    OnOpenEvent = [](std::shared_ptr<LevelConfig> config) {
        if (!config) config = SavedCurrentLevel();
        GameManager::SetConfigToLoadScene(config, false);
    };
}

UIPreloading* UIPreloading::ShowForLevel(std::shared_ptr<LevelConfig> level) {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->OpenWindow<UIPreloading>(EUIName::Preloading, [level](UIPreloading* w) { w->OpenLevel(level); }) : nullptr;
}

void UIPreloading::OpenMainScene() {
    sk::ui::ContentPreparer::PrepareNext("GameScene", {"UI/MainMenu"});
    OnOpenEvent = [](std::shared_ptr<LevelConfig>) { sk::SceneManager::LoadScene("GameScene"); };
}

void UIPreloading::OpenRoomScene() {
    sk::ui::ContentPreparer::PrepareNext("HouseScene", {});
    OnOpenEvent = [](std::shared_ptr<LevelConfig>) { sk::SceneManager::LoadScene("HouseScene"); };
}

void UIPreloading::SetAlpha0() {
    if (m_CanvasGroup) m_CanvasGroup->alpha = 0.f;
}

// With 10 levels, a stored index of 12 is lowered to 10, which is still past the last slot, so the
// last-played level is returned; an index of 4 returns levels[4] and records that level as last
// played. Null when there are no levels.
std::shared_ptr<LevelConfig> UIPreloading::SavedCurrentLevel() {
    LevelSetting* table = LevelSetting::Instance();
    if (!table || table->Levels().empty()) return nullptr;
    auto levels = table->Levels();
    const int count = static_cast<int>(levels.size());
    // Lowered by hand: the save model's setter only ever raises the index.
    if (GameData::GetLevelIndex() > count) {
        sk::Prefs::SetInt(GameData::KEY_LEVEL_INDEX, count);
        sk::Prefs::Save();
    }
    // Must come before the fallback below, which uses this value as an array index without an
    // upper check.
    if (GameData::GetLevelLastPlay() >= count) GameData::SetLevelLastPlay(0);
    int index = GameData::GetLevelIndex();
    if (index < count) {
        auto config = levels[static_cast<std::size_t>(index < 0 ? 0 : index)];
        GameData::SetLevelLastPlay(config->Index);
        return config;
    }
    int last = GameData::GetLevelLastPlay();
    return levels[static_cast<std::size_t>(last < 0 ? 0 : last)];
}

std::shared_ptr<LevelConfig> UIPreloading::PeekSavedLevel() {
    LevelSetting* table = LevelSetting::Instance();
    if (!table || table->Levels().empty()) return nullptr;
    const auto& levels = table->Levels();
    const int count = static_cast<int>(levels.size());
    const int index = GameData::GetLevelIndex();
    // Must keep choosing as SavedCurrentLevel does, or the wrong scene is prepared: 12 of 10 fails
    // this test without being lowered, and a last-played value out of range becomes 0.
    if (index < count) return levels[static_cast<std::size_t>(std::max(index, 0))];
    const int last = GameData::GetLevelLastPlay();
    return levels[static_cast<std::size_t>(last < 0 || last >= count ? 0 : last)];
}

void UIPreloading::Start() { StartSequence(Load()); }

sk::Sequence UIPreloading::Load() {
    co_await sk::WaitSeconds(kLoadDelay);
    if (OnOpenEvent) OnOpenEvent(loadConfig);
}

SK_REGISTER(UIPreloading) { sk::RegisterComponent<UIPreloading, UIWindowBase>("UIPreloading"); }
