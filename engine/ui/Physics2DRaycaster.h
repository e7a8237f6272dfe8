#pragma once
#include <functional>
#include <vector>

#include "engine/ui/BaseRaycaster.h"

namespace sk {

class Camera;
class SceneObject;

// The event system's raycaster for 2D colliders: on a camera's object, it finds the colliders under
// a pointer (the camera's ray through the screen point, against the layers both the camera and
// `eventMask` take), so that pointer and drag events reach the components of their objects.
// Results go front to back: higher sorting layer, then higher order in layer, then nearer.
class Physics2DRaycaster : public BaseRaycaster {
public:
    int eventMask = -1;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    int finalEventMask() const;

    // Where the sorting layer (its order value) and order in layer of an object's renderer come
    // from; false when the object draws nothing. Set by whoever owns the renderers.
    using SortingSource = std::function<bool(const SceneObject& object, int& sortingLayerValue, int& sortingOrder)>;
    static void SetSortingSource(SortingSource source);
};

}  // namespace sk
