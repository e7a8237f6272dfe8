#pragma once
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

// A short bounce of the object on every click, unless its button is not interactable.
class ButtonClickAnimation : public sk::Behaviour, public sk::IPointerClickHandler {
public:
    sk::Handle<sk::ui::Button> m_Button;
    std::string ClipName = "UIBtn_Click_ScaleBounce";
    sk::Handle<sk::Animation> m_Animation;

    void Start() override;
    void OnPointerClick(sk::PointerEventData& e) override;
};
