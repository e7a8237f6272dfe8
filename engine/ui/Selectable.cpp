/*
 * Turns pointer and selection events into one visible state for a control. The handlers only
 * record flags and then call EvaluateAndTransition, which derives the state from the flags and
 * hands it to DoStateTransition for tinting or sprite swapping. The selection itself belongs to
 * the EventSystem; hasSelection_ mirrors it through OnSelect and OnDeselect, and OnEnable reads it
 * afresh. Subclasses that override a handler need to call the base version to keep the flags
 * right.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace sk::ui {

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) {
        // A control that can't be used gives up the selection. interactable_ is already false
        // here, so a transition set off by the deselection shows Disabled too.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == sceneObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(sceneObject()); }

// The order of the tests is the priority. A selected control under the pointer shows Selected, not
// Highlighted, and a held press stays Pressed after the pointer has left, since only OnPointerUp
// or OnDisable ends it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // While the event system is in the middle of a selection change, the request is dropped rather
    // than nested inside it.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(sceneObject());
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (state) {
            case SelectionState::Normal: c = colors.normalColor; break;
            case SelectionState::Highlighted: c = colors.highlightedColor; break;
            case SelectionState::Pressed: c = colors.pressedColor; break;
            case SelectionState::Selected: c = colors.selectedColor; break;
            case SelectionState::Disabled: c = colors.disabledColor; break;
        }
        // Scales alpha along with the colour: the default disabled alpha of 0.5 becomes 1 with a
        // multiplier of 2.
        float m = colors.colorMultiplier;
        g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0.f : colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) return;
        // Taken once, before the first swap overwrites the image, because later the image may hold
        // a state's sprite. It serves as the Normal look and stands in for states that have no
        // sprite of their own.
        if (!originalSpriteKept_) {
            originalSprite_ = image->sprite;
            originalSpriteKept_ = true;
        }
        std::shared_ptr<SpriteAsset> s;
        switch (state) {
            case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: s = spriteState.pressedSprite; break;
            case SelectionState::Selected: s = spriteState.selectedSprite; break;
            case SelectionState::Disabled: s = spriteState.disabledSprite; break;
            case SelectionState::Normal: break;
        }
        image->sprite = s ? s : originalSprite_;
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Selecting comes before the press is recorded, so a transition run by OnSelect still sees the
    // control as not pressed; the one at the end then shows Pressed.
    if (IsInteractable() && navigation != NavigationMode::None) {
        if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
            es->SetSelectedGameObject(sceneObject(), &e);
    }
    // Recorded even when the control isn't interactable. currentSelectionState tests Disabled
    // first, so the press stays unseen until interaction is allowed again.
    isPointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Cleared without asking IsInteractable, so a control disabled in mid-press doesn't remain
    // pressed.
    isPointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake() {
    // A graphic that is already assigned wins; otherwise the control looks for one among its own
    // object's components.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // The object may have been selected while this component was disabled. The transition below is
    // instant, so the control appears in its state without a fade.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == sceneObject()) hasSelection_ = true;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Forgets hover and press, so neither survives into the next enable. The event system's
    // selection is left alone, and OnEnable picks it up again.
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    // Calls DoStateTransition directly because EvaluateAndTransition does nothing once IsActive is
    // false.
    DoStateTransition(SelectionState::Normal, true);
}

SK_REGISTER(Selectable) {
    RegisterRecord<Selectable::ColorBlock>("ColorBlock")
        .Field("normalColor", &Selectable::ColorBlock::normalColor)
        .Field("highlightedColor", &Selectable::ColorBlock::highlightedColor)
        .Field("pressedColor", &Selectable::ColorBlock::pressedColor)
        .Field("selectedColor", &Selectable::ColorBlock::selectedColor)
        .Field("disabledColor", &Selectable::ColorBlock::disabledColor)
        .Field("colorMultiplier", &Selectable::ColorBlock::colorMultiplier)
        .Field("fadeDuration", &Selectable::ColorBlock::fadeDuration);
    RegisterRecord<Selectable::SpriteState>("SpriteState")
        .Field("highlightedSprite", &Selectable::SpriteState::highlightedSprite)
        .Field("pressedSprite", &Selectable::SpriteState::pressedSprite)
        .Field("selectedSprite", &Selectable::SpriteState::selectedSprite)
        .Field("disabledSprite", &Selectable::SpriteState::disabledSprite);
    // Writing interactable through this property causes no transition; the look catches up at the
    // next one, such as that in OnEnable.
    RegisterComponent<Selectable, Behaviour>("Selectable")
        .Property("interactable", &Selectable::rawInteractable, &Selectable::setRawInteractable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("navigation", &Selectable::navigation);
}

}  // namespace sk::ui
