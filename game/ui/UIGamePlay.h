#pragma once
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/services/QuillhollowHelper.h"
#include "game/ui/UIWindowBase.h"

// The window over a level while it is played: starts the level, shows its number, one point per stage
// and the mode's tip with Replay, Hint and Skip, and hands the decided level to the game-over window.
class UIGamePlay : public UIWindowBase {
public:
    static UIGamePlay* Instance() { return s_instance.get(); }
    static inline QuillhollowHelper::LevelStartType GameLevelStartType = QuillhollowHelper::LevelStartType::None;
    static inline QuillhollowHelper::LevelStartType lastStartType = QuillhollowHelper::LevelStartType::None;

    // A message carries one value, so the game-over window's "Open" gets both of its flags in one int.

    sk::Handle<sk::SceneObject> Obj_LevelPoint;
    std::shared_ptr<sk::SpriteAtlas> m_Atlas;
    sk::Handle<sk::Transform> Root_LevelPoint;
    sk::Handle<sk::ui::Button> Btn_Skip, Btn_Replay, Btn_Hint;
    sk::Handle<sk::ui::Text> Label_Level;
    sk::Handle<sk::ui::Text> Label_Tips;
    sk::Handle<sk::ui::Image> Im_Tips;
    bool b_IsShowTips = false;
    bool b_IsShowHint = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Close() override;

    void ShowTips();
    void ButtonEvent_Skip();
    void ButtonEvent_Hint();
    void ButtonEvent_Replay();
    // Records the current level as cleared and moves the saved progress on.
    static void UpdateLevelIndex();

    // The parent of Label_Tips.
    sk::SceneObject* TipsPanel() const;

    static void ResetForTests();

private:
    void OnLevelStart();
    void OnLevelModeOver();
    void OnGameOver(bool isWin);
    void Unsubscribe();
    void ClearTipsHook();
    static void OpenGameOver(bool isWin, bool updateLevelIndex);
    sk::Sequence HideTipsLater();

    static inline sk::Handle<UIGamePlay> s_instance;
    sk::Handle<GameManager> manager_;
    sk::EventToken startToken_ = 0, modeOverToken_ = 0, gameOverToken_ = 0;
    sk::SequenceId hideTips_ = 0;
};
