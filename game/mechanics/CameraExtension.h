#pragma once
#include "engine/core/Sequence.h"
#include "game/core/Easing.h"

namespace sk {
class Camera;
}
class CameraCircleFade;

// Iris transitions on a camera, through its CameraCircleFade.
class CameraExtension {
public:
    // The camera's fade, added to its object when it has none.
    static CameraCircleFade* camFade(sk::Camera* camera);
    // The iris opens: radius 0 to 1.2 over `duration` seconds with the easing.
    static sk::SequenceId FadeIn(sk::Camera* camera, float duration, Easing::Type easing);
    // The iris closes: radius 1.2 to 0.
    static sk::SequenceId FadeOut(sk::Camera* camera, float duration, Easing::Type easing);

private:
    CameraExtension() = delete;
};
