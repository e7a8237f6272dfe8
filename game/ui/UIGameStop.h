#pragma once
#include "game/ui/UIWindowBase.h"

// An empty pause window: game time stands still from its first frame until it closes.
class UIGameStop : public UIWindowBase {
public:
    void Start() override;
    void Close() override;
};
