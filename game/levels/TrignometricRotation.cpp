/*
 * Each frame's angles are computed afresh from the ones stored in Start and the scene clock, so
 * the swing does not build up error over time.
 */
#include "game/levels/TrignometricRotation.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void TrignometricRotation::Start() { StartRotation = transform()->localEulerAngles(); }

void TrignometricRotation::Update() {
    // Only an all-zero vector stops the swing; a single axis left at 0 in either vector just adds
    // nothing.
    if (AngleLimit == sk::Vector3{} || RotationFrequency == sk::Vector3{}) return;
    const float t = static_cast<float>(sk::Time::timeSinceLevelLoad());
    // With a limit of 30 and a frequency of 2, t = 0.785 gives sin(1.57), about 1, and so the full
    // 30 degrees.
    FinalRotation = {StartRotation.x + std::sin(t * RotationFrequency.x) * AngleLimit.x,
                     StartRotation.y + std::sin(t * RotationFrequency.y) * AngleLimit.y,
                     StartRotation.z + std::sin(t * RotationFrequency.z) * AngleLimit.z};
    transform()->setLocalEulerAngles(FinalRotation);
}

SK_REGISTER(TrignometricRotation) {
    sk::RegisterComponent<TrignometricRotation, sk::Behaviour>("TrignometricRotation")
        .Field("AngleLimit", &TrignometricRotation::AngleLimit)
        .Field("RotationFrequency", &TrignometricRotation::RotationFrequency);
}
