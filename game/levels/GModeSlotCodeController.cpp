/*
 * Switches the reels on and off together with the lock and ends the mode once all of them are
 * right. Each reel calls CheckFinish through Instance() when it is let go.
 */
#include "game/levels/GModeSlotCodeController.h"

#include "engine/core/FieldCodec.h"
#include "game/core/TUtility.h"
#include "game/levels/GModeSlotCodeUnit.h"

void GModeSlotCodeController::Awake() { instance_ = sk::Handle<GModeSlotCodeController>(this); }

void GModeSlotCodeController::Start() {
    // Begin may come before Start; the flag keeps Start from switching off a lock already in play.
    if (!begun_) SetEnabled(false);
}

void GModeSlotCodeController::OnDisable() {
    for (auto& unit : m_Units)
        if (unit) unit->SetEnabled(false);
}

void GModeSlotCodeController::Begin(FinishCallback onFinish) {
    begun_ = true;
    GModeBase::Begin(std::move(onFinish));
    for (auto& unit : m_Units)
        if (unit) unit->SetEnabled(true);
    // Reels that already stand right solve the lock at once.
    CheckFinish();
}

void GModeSlotCodeController::CheckFinish() {
    // An empty handle counts as an unsolved reel.
    for (auto& unit : m_Units)
        if (!unit || !unit->IsFinish()) return;
    TUtility::Vibrate(2);
    End("");
}

SK_REGISTER(GModeSlotCodeController) {
    sk::RegisterComponent<GModeSlotCodeController, GModeBase>("GModeSlotCodeController")
        .Field("m_Units", &GModeSlotCodeController::m_Units);
}
