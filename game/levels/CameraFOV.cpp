/*
 * Interpolates a camera's zoom linearly from its value at the start to FOV, then ends the action.
 * OnExecute records the start value and deals with a missing camera or a zero duration; OnUpdate
 * does the rest each time it runs.
 */
#include "game/levels/CameraFOV.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/dialogue/DialogueTypes.h"

// Callers check target first; it is dereferenced here without a test.
void CameraFOV::Set(float value) const {
    sk::Camera* camera = target.get();
    if (camera->orthographic) camera->orthographicSize = value;
    else camera->fieldOfView = value;
}

void CameraFOV::OnExecute() {
    sk::Camera* camera = target.get();
    if (!camera) {
        EndAction(true);
        return;
    }
    startValue_ = camera->orthographic ? camera->orthographicSize : camera->fieldOfView;
    if (time <= 0.f) {
        Set(FOV);
        EndAction(true);
    }
}

void CameraFOV::OnUpdate() {
    if (!target) {  // destroyed while zooming
        EndAction(true);
        return;
    }
    const float elapsed = elapsedTime();
    // time is above zero here, since OnExecute has ended other runs. From 5 to 9 over 2 seconds, 1
    // second gives 7.
    Set(sk::Mathf::Lerp(startValue_, FOV, sk::Mathf::Clamp01(elapsed / time)));
    if (elapsed >= time) EndAction(true);
}

SK_REGISTER(CameraFOV) {
    sk::RegisterTask<CameraFOV, sk::ActionTask>("CameraFOV")
        .Field("target", &CameraFOV::target)
        .Field("FOV", &CameraFOV::FOV)
        .Field("time", &CameraFOV::time);
}
