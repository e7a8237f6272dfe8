/*
 * Runs a set of hold-down buttons and ends once all of them report their goal reached. The units
 * are disabled in Awake and enabled in Begin, which also turns multi-touch on; End restores the
 * earlier input setting.
 */
#include "game/levels/GModeMultiTouchController.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"
#include "game/levels/GModeMultiTouchUnit.h"

void GModeMultiTouchController::Awake() {
    SetEnabled(false);
    for (auto& unit : units)
        if (unit) unit->SetEnabled(false);
}

void GModeMultiTouchController::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    for (auto& unit : units)
        if (unit) unit->SetEnabled(true);
    // Saved on the first Begin only; a second one before End would otherwise save the value this
    // mode set itself.
    if (!switched_) multiTouchBefore_ = sk::Input::multiTouchEnabled();
    switched_ = true;
    sk::Input::setMultiTouchEnabled(true);
}

void GModeMultiTouchController::Update() {
    // Assumes success until a unit says otherwise. An empty handle counts as not finished, while
    // an empty list ends the mode on the first update.
    b_IsFinish = true;
    for (auto& unit : units)
        if (!unit || !unit->IsFinish()) {
            b_IsFinish = false;
            return;
        }
    End("");
}

void GModeMultiTouchController::End(std::string key) {
    GModeBase::End(std::move(key));
    // Back to what it was before Begin: switched off for good, the two-finger pinch of later levels
    // would see one finger.
    if (switched_) sk::Input::setMultiTouchEnabled(multiTouchBefore_);
    switched_ = false;
}

SK_REGISTER(GModeMultiTouchController) {
    sk::RegisterComponent<GModeMultiTouchController, GModeBase>("GModeMultiTouchController")
        .Field("units", &GModeMultiTouchController::units)
        .Field("b_IsFinish", &GModeMultiTouchController::b_IsFinish);
}
