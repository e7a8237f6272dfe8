/*
 * Counts before calling back, so the first OnUpdate after entry sees LoopTimes at 1.
 */
#include "game/core/LiteState.h"

namespace ORVEX {

void LiteState::OnNotifyUpdate() {
    ++LoopTimes;
    OnUpdate(*this);
}

void LiteState::OnNotifyEnter() {
    LoopTimes = 0;
    OnEnter(*this);
}

void LiteState::OnNotifyExit() { OnExit(*this); }

}  // namespace ORVEX
