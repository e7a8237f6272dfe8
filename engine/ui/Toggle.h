#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace sk::ui {

class ToggleGroup;

// A switch: a click (or Return) flips isOn, its graphic (the check mark) shows it, and onValueChanged
// reports each change. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Handle<Graphic> graphic;
    Handle<ToggleGroup> group;  // as authored; SetGroup to change it at run time
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool rawIsOn() const { return isOn_; }
    void setRawIsOn(bool value) { isOn_ = value; }

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);
    void JoinGroup(ToggleGroup* g, bool setMemberValue);

    bool isOn_ = true;
    Handle<ToggleGroup> joined_;
};

}  // namespace sk::ui
