#pragma once
// LiteState: one state of a LiteSM, with multicast enter, update and exit callbacks.
#include <string>

#include "game/core/ED_1Param.h"

namespace ORVEX {

class LiteSM;

class LiteState {
public:
    std::string Name = "None";
    // The state that was current when this one was entered ("None" when there was none).
    std::string LastState = "None";
    // Seconds and updates since this state was entered.
    float TickTime = 0.f;
    int LoopTimes = 0;
    // The machine that owns the state; cleared when that machine is destroyed.
    LiteSM* Performer = nullptr;

    ED_1Param<LiteState&> OnUpdate;
    ED_1Param<LiteState&> OnEnter;
    ED_1Param<LiteState&> OnExit;

    virtual ~LiteState() = default;

    virtual void OnNotifyUpdate();
    virtual void OnNotifyEnter();
    virtual void OnNotifyExit();
};

}  // namespace ORVEX
