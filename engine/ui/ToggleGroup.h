#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace sk::ui {

class Toggle;

// At most one of its toggles is on; unless switching off is allowed, exactly one (when any is enabled).
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off not allowed: turns the first toggle on when none is, keeps only the first on.
    void EnsureValidState();
    const std::vector<Toggle*> toggles() const;

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace sk::ui
