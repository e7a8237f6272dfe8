#pragma once
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ui/UIWindowBase.h"

// The splash window of the start-up scene: fills its bar, waits for the consent state, then sends a
// first-time player into the first level and everyone else to the menu.
class UILaunchLoading : public UIWindowBase {
public:
    sk::Handle<sk::ui::Image> Im_Logo;
    sk::Handle<sk::ui::Slider> m_Slider;
    static constexpr float TOTAL_TIME = 3.2f;

    void Start() override;
    static void LaunchDecision();

private:
    sk::Sequence Launch();
};
