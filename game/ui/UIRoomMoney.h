#pragma once
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIWindowBase.h"

// The visitor corner's window: the level's hero asks to visit, or to stay a level longer, for a video
// and 400 coins; closing it takes the camera back and opens the room window.
class UIRoomMoney : public UIWindowBase {
public:
    sk::Handle<sk::ui::RectTransform> Dialog;
    sk::Handle<sk::ui::Button> Btn_VideoUnlcok, Btn_VideoLevelUp, Btn_NoThanks;
    sk::Handle<sk::ui::Text> Label_VideoMoney, Label_Dialog;
    // The hero accepted the invitation: leaving opens its area.
    bool isUnlock = false;

    static constexpr int kVideoCoins = 400;

    void Start() override;
    void Close() override;
    void ButtonEvent_VideoUnlock();
    void ButtonEvent_VideoLevelUp();
    void ButtonEvent_NoThanks();

private:
    sk::Sequence Show();
    void Rewarded(bool unlock);
    bool offered_ = false;
    bool rewarded_ = false;
};
