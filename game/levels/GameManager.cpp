/*
 * Carries the chosen level into its scene and steps through that scene's stage trees.
 * SetConfigToLoadScene keeps the level in statics and loads the scene, whose manager then
 * publishes itself in SuperAwake and rewinds to the first stage in SuperStart. GameStart runs the
 * current tree, and GameOver takes each stage's result and either starts the next tree or stops
 * there.
 */
#include "game/levels/GameManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "game/data/GameData.h"
#include "game/levels/LevelTrace.h"
#include "game/services/AdsManager.h"

std::shared_ptr<sk::AsyncOperation> GameManager::SetConfigToLoadScene(std::shared_ptr<LevelConfig> config, bool isAsync) {
    if (!config) {
        sk::Log::Error("SetConfigToLoadScene: no level to load");
        return nullptr;
    }
    // Stored before loading starts, so that objects waking in the new scene already find their
    // level.
    CurrentLevel = config;
    CurrentLevelClearTimes = GameData::GetLevelClearTimes();
    if (isAsync) return sk::SceneManager::LoadSceneAsync(config->SceneName());
    sk::SceneManager::LoadScene(config->SceneName());
    return nullptr;
}

void GameManager::SuperAwake() {
    PBase::SuperAwake();
    s_instance = this;
    AdsManager::ShowBanner();
}

void GameManager::SuperStart() {
    PBase::SuperStart();
    nowIndex_ = 0;
    // No tree may run before LevelStart picks it, so any already under way is stopped.
    for (auto& t : Trees)
        if (t) t->StopDialogue();
}

void GameManager::GameStart() { LevelStart(); }

void GameManager::LevelStart() {
    OnLevelStart.Raise();
    // Also catches an empty list, where the total is 0, and an entry whose tree is unset.
    // OnLevelStart has been raised by then in either case.
    if (nowIndex_ < 0 || nowIndex_ >= TotalIndex() || !Trees[static_cast<std::size_t>(nowIndex_)]) {
        sk::Log::Error("level \"" + sceneObject()->scene()->name() + "\" has no stage tree " + std::to_string(nowIndex_));
        return;
    }
    Trees[static_cast<std::size_t>(nowIndex_)]->StartDialogue();
}

void GameManager::GameOver(bool win) {
    if (LevelTrace::listening())
        LevelTrace::Write("stage " + std::to_string(nowIndex_ + 1) + "/" + std::to_string(TotalIndex()) + (win ? " won" : " lost"));
    // Raised before the index moves, so listeners asking NowIndex or IsEnd get answers about the
    // stage just finished.
    OnGameOver.Raise(win);
    // With three trees, wins at index 0 and 1 lead on to the next; a win at index 2 or any loss
    // starts nothing more.
    if (win && nowIndex_ + 1 < TotalIndex()) {
        ++nowIndex_;
        LevelStart();
    }
}

void GameManager::ActiveHint() {
    if (HintRoot) HintRoot->SetActive(true);
}

void GameManager::TestForceGameWin(bool win) {
    // Jumping to the last stage makes IsEnd true for the listeners. The event is raised directly,
    // so no tree is started.
    nowIndex_ = TotalIndex() - 1;
    OnGameOver.Raise(win);
}

void GameManager::ResetForTests() {
    CurrentLevel.reset();
    CurrentLevelClearTimes = 0;
    s_instance.reset();
}

SK_REGISTER(GameManager) {
    sk::RegisterComponent<GameManager, PBase>("GameManager")
        .Field("Trees", &GameManager::Trees)
        .Field("HintRoot", &GameManager::HintRoot);
}

SK_REGISTER(GameManagerStatics) {
    sk::StaticResets::Add([] {
        GameManager::ResetForTests();
    });
}
