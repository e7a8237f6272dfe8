#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/EventHandlers.h"

namespace sk::ui {

class Graphic;

// Base of the controls: interactable or not (a canvas group above may forbid it too), selected when
// pressed, and shown in its state (normal, highlighted, pressed, selected, disabled) by tinting or
// swapping the sprite of its target graphic.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normalColor{1.f, 1.f, 1.f, 1.f};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1.f;
        float fadeDuration = 0.1f;
    };
    struct SpriteState {
        std::shared_ptr<SpriteAsset> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Handle<Graphic> targetGraphic;
    NavigationMode navigation = NavigationMode::Automatic;  // None: a press does not select it

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;
    // Makes it the event system's selected object.
    virtual void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // For the registry: the authored flag without side effects.
    bool rawInteractable() const { return interactable_; }
    void setRawInteractable(bool value) { interactable_ = value; }

protected:
    void EvaluateAndTransition(bool instant);
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool isPointerInside_ = false, isPointerDown_ = false, hasSelection_ = false;

private:
    bool interactable_ = true;
    std::shared_ptr<SpriteAsset> originalSprite_;
    bool originalSpriteKept_ = false;
};

}  // namespace sk::ui
