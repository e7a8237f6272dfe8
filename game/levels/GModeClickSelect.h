#pragma once
#include "engine/ui/EventHandlers.h"
#include "game/levels/GModeBase.h"

// Tap the thing that carries it: the click ends the mode.
class GModeClickSelect : public GModeBase, public sk::IPointerClickHandler {
public:
    void OnPointerClick(sk::PointerEventData& e) override;
};
