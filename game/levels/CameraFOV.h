#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"
#include "engine/render/Camera.h"

// Zooms `target` to `FOV` over `time` seconds: the orthographic size of an orthographic camera, else
// its field of view. Without a camera it ends at once and changes nothing.
class CameraFOV : public sk::ActionTaskOf<sk::Transform> {
public:
    sk::Handle<sk::Camera> target;
    float FOV = 9.f;
    float time = 1.f;

protected:
    void OnExecute() override;
    void OnUpdate() override;

private:
    void Set(float value) const;
    float startValue_ = 0.f;
};
