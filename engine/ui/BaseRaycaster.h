#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace sk {

class Camera;

// Finds what is under a pointer for the event system: UI graphics, 2D colliders, 3D colliders.
// Enabled raycasters are listed; the event system asks them all and sorts the results.
class BaseRaycaster : public Behaviour {
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    virtual Camera* eventCamera() const = 0;
    // Higher draws later (in front); used to order results from different raycasters.
    virtual int sortOrderPriority() const { return -2147483647 - 1; }
    virtual int renderOrderPriority() const { return -2147483647 - 1; }
    // Results of raycasters with the same root are ordered by their UI depth (nested canvases).
    virtual const BaseRaycaster* rootRaycaster() const { return this; }

    static const std::vector<BaseRaycaster*>& all();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sk
