#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace sk {

// What every UI event carries: whether a handler has used it, and the selected object at the time.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used = false;
    Handle<SceneObject> selectedObject;
    void Use() { used = true; }
    void Reset() { used = false; }
};

}  // namespace sk
