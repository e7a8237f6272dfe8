/*
 * Looks up one object of a decided level by name and compares its position, turn or scale with the
 * expected value, within a small tolerance.
 */
#pragma once
// Checks of what a level's scene shows once it is decided, for the chapters' playthrough files (the
// tables themselves are in DemoLevelTables.h).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/play/DemoLevelTables.h"

namespace sk::test {

// The shorter way round between two angles in degrees, from 0 to 180: 350 and 10 differ by 340,
// which becomes 20.
inline float AngleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.f);
    return d > 180.f ? 360.f - d : d;
}

inline void ExpectShown(const std::string& level, const Shown& s) {
    // A missing object ends only this function, not the calling test, so further rows can still be
    // checked.
    SceneObject* o = FindInScene(level, s.object);
    ASSERT_NE(o, nullptr) << s.object << " is not in " << level;
    Transform* t = o->transform();
    constexpr float kNear = 0.01f;
    switch (s.property) {
        case Property::Position:
            EXPECT_LT(Vector3::Distance(t->position(), s.value), kNear)
                << s.object << " is at " << t->position().x << ", " << t->position().y;
            break;
        case Property::Angle:
            // Only the turn about z counts, and -90 equals 270 here.
            EXPECT_LT(AngleBetween(t->eulerAngles().z, s.value.z), 0.5f) << s.object << " is turned " << t->eulerAngles().z;
            break;
        case Property::Scale:
            EXPECT_LT(Vector3::Distance(t->localScale(), s.value), kNear)
                << s.object << " is scaled " << t->localScale().x << ", " << t->localScale().y;
            break;
    }
}

}  // namespace sk::test
