#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace sk {

class BaseRaycaster;

// One object under the pointer, as a raycaster found it.
struct RaycastResult {
    Handle<SceneObject> gameObject;
    Handle<BaseRaycaster> module;
    float distance = 0.f;
    float index = 0.f;  // order within its raycaster's results
    int depth = 0;      // UI depth: later-drawn graphics are deeper
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject) && static_cast<bool>(module); }
};

}  // namespace sk
