#pragma once
#include <functional>
#include <memory>

#include "engine/animation/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/LevelConfig.h"
#include "game/meta/SkinConfig.h"
#include "game/ui/UIWindowBase.h"

// The result window of a level: on a win it pays the coins and offers a video that multiplies them by
// a swinging cursor, then the next level, a replay or the menu; on a loss a hint or skip video, a
// replay, and a replay by itself after ten seconds. Either way it asks for an interstitial.
class UIGameOver : public UIWindowBase {
public:
    sk::Handle<sk::SceneObject> Root_Win, Root_Lose;
    sk::Handle<sk::Transform> HintLightTrans;
    sk::Handle<sk::Transform> LightEndTrans;
    sk::Handle<sk::ui::Text> Label_Coin, Label_CountDown, Label_SkinProgress, Label_MoreCoin;
    sk::Handle<sk::ui::Image> Im_CountDown, Im_SkinProgress, Im_SkinIconBG, Im_SkinIconFG;
    sk::Handle<sk::ui::Button> Btn_TimeScaleMask;
    sk::Handle<sk::ui::Button> Btn_Hint, Btn_Skip, Btn_MoreCoin;
    sk::Handle<sk::Animation> CoinCursor;
    bool b_ShowHint = true;
    bool b_PauseCountDown = false;
    bool b_IsUnlockSkin = false;
    std::shared_ptr<SkinConfig> m_CurrentSkin;
    float m_OldSkinProgress = 0.f;
    bool Is_UpdateLevelIndex = false;
    int m_CoinMultiply = 1;
    // Replaces the step to the next level when set.
    std::function<void(std::shared_ptr<LevelConfig>)> GoNextEvent;
    bool b_IsWin = false;

    static constexpr float kCountDownSeconds = 10.f;
    static constexpr float kAnnounceDelay = 0.5f;
    static constexpr float kLightFlight = 1.f;
    static constexpr float kCoinCheckDelay = 1.f;

    // Fills the layout and starts the window's sequences; a second call does nothing.
    void Open(bool win, bool updateLevelIndex);
    // The base close, then play counts as out of a level for the tracking client.
    void Close() override;
    void Update() override;

    // Pauses the game (and shows the mask of the open result window) while an interstitial shows.
    static void SetTimeScale(bool open);
    void CheckPopWin();

    void ButtonEvent_MoreCoin();
    void ButtonEvent_Replay();
    void ButtonEvent_Continue();
    void ButtonEvent_Skip();
    void ButtonEvent_Hint();
    void ButtonEvent_GiveUpSkip();
    void ButtonEvent_Main();
    void ButtonEvent_Rate();
    void ButtonEvent_Share();
    void ButtonEvent_Rank();
    void ButtonEvent_ResetTimeScale();

    // The multiplier under a cursor tilted `degrees` away from straight up.
    static int MultiplierForAngle(float degrees);
    // Coins for `money` times `multiplier`: never below zero, at most the largest balance.
    static int CoinsTimes(int money, int multiplier);

private:
    // The win's coins are saved as the window opens, with the level it pays for; this shows them.
    sk::Sequence PayCoins();
    sk::Sequence HintLight();
    sk::Sequence CountDown();
    // The progress towards the next skin offered; a completed one opens the skin-unlock window later.
    void ShowSkinProgress(const LevelConfig* level);
    sk::Sequence SkinProgressMotion(int newProgress);
    void SetSkinProgress(float value);
    void RequestInterstitial();
    static int LevelMoney();

    bool opened_ = false;
};
