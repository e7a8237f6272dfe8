/*
 * Flips an on/off state and keeps it in step with a group. Clicks and submits pass through
 * InternalToggle to Set, which stores the state, consults the group, fades the graphic and then
 * raises the event. The group answers by calling Set on its other toggles, so the two classes call
 * each other. OnEnable joins the group and OnDisable leaves it; joined_ records that membership,
 * apart from the authored group field.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace sk::ui {

void Toggle::JoinGroup(ToggleGroup* g, bool setMemberValue) {
    if (ToggleGroup* old = joined_.get()) old->UnregisterToggle(this);
    joined_ = nullptr;
    if (setMemberValue) group = g;
    if (g && IsActive()) {
        g->RegisterToggle(this);
        joined_ = g;
    }
    if (g && isOn_ && IsActive()) g->NotifyToggleOn(this);
}

void Toggle::SetGroup(ToggleGroup* newGroup) { JoinGroup(newGroup, true); }

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    // Stored before the group is told: as the others turn off, each asks AnyTogglesOn and must
    // find this one on, or it would switch itself back on.
    isOn_ = value;
    ToggleGroup* g = joined_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // When the group forbids switching off, turning off its last toggle that is on is undone
        // here.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(group.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* old = joined_.get()) old->UnregisterToggle(this);
    joined_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

SK_REGISTER(Toggle) {
    RegisterComponent<Toggle, Selectable>("Toggle")
        .Property("isOn", &Toggle::rawIsOn, &Toggle::setRawIsOn)
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace sk::ui
