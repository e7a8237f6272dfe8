#pragma once
#include <functional>

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A button as a two-state switch: each click flips it, animates the knob into the new state and
// reports the new state.
class ButtonOnOff : public sk::Behaviour {
public:
    sk::Handle<sk::Animation> m_Animation;
    sk::Handle<sk::ui::Text> Label_On, Label_Off;
    sk::Handle<sk::ui::Image> Im_On;
    std::function<void(bool)> OnChangeState;

    static constexpr const char* KEY_ON = "UIButton_OnOff_On";
    static constexpr const char* KEY_OFF = "UIButton_OnOff_Off";

    bool IsOn() const { return isOn_; }
    // Shows `on` at once: the first pose of the clip that leaves it, without motion or report.
    void SetDefaultState(bool on);
    void ButtonEvent_Click();

private:
    bool isOn_ = false;
};
