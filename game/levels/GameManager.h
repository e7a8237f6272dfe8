#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "game/data/LevelConfig.h"
#include "game/levels/PBase.h"

// The manager of a level scene: one dialogue tree per stage, played in order until a stage is lost or
// the last one is won.
class GameManager : public PBase {
public:
    static GameManager* Instance() { return s_instance.get(); }
    // The level being played and the whole-list clear count read when it was loaded; they outlive the scene.
    static inline std::shared_ptr<LevelConfig> CurrentLevel;
    static inline int CurrentLevelClearTimes = 0;

    // A level plays 1 to kMaxStages stage trees; the content checker holds every level scene to it.
    static constexpr int kMaxStages = 100;
    std::vector<sk::Handle<sk::DialogueTreeController>> Trees;
    sk::Handle<sk::SceneObject> HintRoot;

    sk::Event<> OnLevelStart;
    sk::Event<> OnLevelModeOver;
    sk::Event<bool> OnGameOver;

    int NowIndex() const { return nowIndex_; }
    int TotalIndex() const { return static_cast<int>(Trees.size()); }
    bool IsEnd() const { return nowIndex_ >= TotalIndex() - 1; }

    // Records the level and loads its scene (single mode); the load operation when asynchronous.
    static std::shared_ptr<sk::AsyncOperation> SetConfigToLoadScene(std::shared_ptr<LevelConfig> config, bool isAsync);

    void GameStart();
    void GameOver(bool win);
    void ActiveHint();
    void TestForceGameWin(bool win);

    static void ResetForTests();

protected:
    void SuperAwake() override;
    void SuperStart() override;

private:
    void LevelStart();
    int nowIndex_ = 0;
    static inline sk::Handle<GameManager> s_instance;
};
