/*
 * Both transitions are one tween that moves the radius of a camera's CameraCircleFade between 0
 * and kOpen; that component does the drawing.
 */
#include "game/mechanics/CameraExtension.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/core/BehaviourExtension.h"
#include "game/mechanics/CameraCircleFade.h"

namespace {
// Beyond the 0.71 that already shows the whole picture, so with linear easing an opening looks
// complete at 0.71 / 1.2, about 59% of its duration.
constexpr float kOpen = 1.2f;

sk::SequenceId Fade(sk::Camera* camera, float from, float to, float duration, Easing::Type easing) {
    CameraCircleFade* fade = CameraExtension::camFade(camera);
    // A null camera ends here with an empty id and no tween.
    if (!fade) return {};
    sk::Handle<CameraCircleFade> target(fade);
    return BehaviourExtension::Tween(fade, from, to, duration, [target](float v) {
        if (target) target->radius = v;
    }, easing);
}
}  // namespace

CameraCircleFade* CameraExtension::camFade(sk::Camera* camera) {
    if (!camera || !camera->sceneObject()) return nullptr;
    if (auto* fade = camera->GetComponent<CameraCircleFade>()) return fade;
    return camera->sceneObject()->AddComponent<CameraCircleFade>();
}

sk::SequenceId CameraExtension::FadeIn(sk::Camera* camera, float duration, Easing::Type easing) {
    return Fade(camera, 0.f, kOpen, duration, easing);
}

sk::SequenceId CameraExtension::FadeOut(sk::Camera* camera, float duration, Easing::Type easing) {
    return Fade(camera, kOpen, 0.f, duration, easing);
}
