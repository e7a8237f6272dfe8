#pragma once
#include <functional>
#include <memory>

#include "engine/core/Sequence.h"
#include "game/data/LevelConfig.h"
#include "game/ui/UIWindowBase.h"

// The loading window every scene change goes through: what it loads is set in its open event, and the
// load starts half a second after it is first shown.
class UIPreloading : public UIWindowBase {
public:
    std::shared_ptr<LevelConfig> loadConfig;
    std::function<void(std::shared_ptr<LevelConfig>)> OnOpenEvent;
    static constexpr float kLoadDelay = 0.5f;

    void OpenLevel(std::shared_ptr<LevelConfig> nextConfig);
    // Opens the loading window set to load `level` (null: the saved current level); null when there is
    // no window manager or no window.
    static UIPreloading* ShowForLevel(std::shared_ptr<LevelConfig> level);
    void OpenMainScene();
    void OpenRoomScene();
    void SetAlpha0();
    void Start() override;

    // The saved current level, with the stored indices repaired as they are read.
    static std::shared_ptr<LevelConfig> SavedCurrentLevel();

private:
    // What SavedCurrentLevel will answer, without repairing anything yet.
    static std::shared_ptr<LevelConfig> PeekSavedLevel();
    sk::Sequence Load();
};
