/*
 * Runs a timed round in which a list of zones has to be worked off before a delay runs out. Begin
 * arms the zones' colliders and starts the countdown and the animator triggers as two separate
 * sequences. A touched zone reports to FinishUnit, which shortens the list and ends the mode with
 * winKey once it is empty; the countdown ends it with loseKey instead. Both outcomes pass through
 * End, which disarms the zones that are left.
 */
#include "game/levels/GModeTriggerShowController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/GModeTriggerShowUnit.h"

void AnimatorTrigger::Play() const {
    if (sk::Animator* a = animator.get()) a->SetTrigger(parameter);
}

void GModeTriggerShowController::Awake() {
    ActiveUnits(false);
    SetEnabled(false);
}

void GModeTriggerShowController::ActiveUnits(bool active) {
    for (auto& unit : units)
        if (unit)
            if (auto* collider = unit->GetComponent<sk::Collider2D>()) collider->SetEnabled(active);
}

void GModeTriggerShowController::Begin(FinishCallback onFinish) {
    // A countdown left from an earlier Begin would otherwise go on and end the new round too soon.
    StopAllSequences();
    GModeBase::Begin(std::move(onFinish));
    ActiveUnits(true);
    StartSequence(LoseEnd());
    if (!animatorTriggers.empty()) StartSequence(TriggerAnimator());
}

void GModeTriggerShowController::End(std::string key) {
    // Read before the base class ends the mode, because the test below asks whether it was running
    // when End was called.
    const bool running = enabled();
    GModeBase::End(std::move(key));
    // Zones left after a loss would go on revealing things while the story has moved on.
    if (running) ActiveUnits(false);
}

sk::Sequence GModeTriggerShowController::LoseEnd() {
    co_await sk::WaitSeconds(timeToEnd);
    End(loseKey);
}

sk::Sequence GModeTriggerShowController::TriggerAnimator() {
    for (std::size_t i = 0; i < animatorTriggers.size(); ++i) {
        // The waits add up: delays of 1, 0.5 and 2 fire 1, 1.5 and 3.5 seconds after Begin.
        co_await sk::WaitSeconds(animatorTriggers[i].delay);
        // The list may have become shorter during the wait, so the index is tested again before
        // use.
        if (i < animatorTriggers.size()) animatorTriggers[i].Play();
    }
}

void GModeTriggerShowController::FinishUnit(GModeTriggerShowUnit* unit) {
    units.erase(std::remove_if(units.begin(), units.end(), [unit](const sk::Handle<GModeTriggerShowUnit>& u) {
                    return u.get() == unit;
                }),
                units.end());
    // With three zones, the first two reports return here and the third wins.
    if (!units.empty()) return;
    // The countdown must stop before the win is announced, or it could still announce a loss
    // afterwards.
    StopAllSequences();
    End(winKey);
}

SK_REGISTER(GModeTriggerShowController) {
    sk::RegisterRecord<AnimatorTrigger>("AnimatorTrigger")
        .Field("animator", &AnimatorTrigger::animator)
        .Field("parameter", &AnimatorTrigger::parameter)
        .Field("delay", &AnimatorTrigger::delay);
    sk::RegisterComponent<GModeTriggerShowController, GModeBase>("GModeTriggerShowController")
        .Field("units", &GModeTriggerShowController::units)
        .Field("timeToEnd", &GModeTriggerShowController::timeToEnd)
        .Field("winKey", &GModeTriggerShowController::winKey)
        .Field("loseKey", &GModeTriggerShowController::loseKey)
        .Field("animatorTriggers", &GModeTriggerShowController::animatorTriggers);
}
