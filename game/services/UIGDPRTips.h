#pragma once
#include "game/ui/UIWindowBase.h"

// The reminder that an EU player has withheld a consent, with one button leading to the consent window.
class UIGDPRTips : public UIWindowBase {
public:
    void ButtonEvent_Click();
    void Close() override;
};
