#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace sk {
class SceneObject;
}

namespace sk::ui {

// Alpha, interactivity and raycast blocking for everything below it, multiplied with the groups
// above unless it ignores them.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the enabled groups on `object` and above let its controls be used.
    static bool GroupsAllowInteraction(const SceneObject* object);
    // The product of the enabled groups' alphas on `object` and above.
    static float AlphaOf(const SceneObject* object);
};

}  // namespace sk::ui
