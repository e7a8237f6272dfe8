#pragma once
#include "game/ui/UIWindowBase.h"

// The contact page: how to reach the developer, and a close button.
class UIContactUs : public UIWindowBase {
public:
    void Close() override;
    void ButtonEvent_Close();
};
