#pragma once
#include "game/ui/UIWindowBase.h"

// Tells the player there is no network, and goes as soon as the device can reach the internet.
class UINetWarning : public UIWindowBase {
public:
    void Update() override;
    void Close() override;
};
