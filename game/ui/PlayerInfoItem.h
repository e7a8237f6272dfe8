#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/ui/PlayerInfoCurrency.h"

// The coin bar of the full-screen windows: shows the stored balance and follows it while enabled.
class PlayerInfoItem : public sk::Behaviour {
public:
    sk::Handle<PlayerInfoCurrency> Cur_Coin;

    void InitInfo();
    void OnEnable() override;
    void OnDisable() override;

private:
    sk::EventToken coinToken_ = 0;
};
