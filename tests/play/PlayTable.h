#pragma once
// The tables the playthrough tests keep per demo level: what a script prints, and what the scene
// shows once the level is decided. Shared by the chapters' playthrough files.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace sk::test {

struct Play {
    const char* level;
    const char* script;
    bool won;
    int stageAtEnd;  // the level manager's NowIndex when the level was decided
    std::vector<std::string> lines;
};

inline void PrintTo(const Play& p, std::ostream* os) { *os << p.level << " " << p.script; }

// What the scene shows once a level is decided: the state of one object of the level's scene.
enum class Property { Position, Angle, Scale };  // world position, world angle (degrees), local scale

struct Shown {
    const char* object;
    Property property;
    Vector3 value;  // an angle is (0, 0, degrees)
};

// Per level, what its last speech says must be seen after the win script and after the lose script:
// the things the speech names, in place (and the other outcome's props still off stage).
struct Outcome {
    const char* level;
    std::vector<Shown> won;
    std::vector<Shown> lost;
};

// The third chapter's tables (tests/play/Chapter3Modes_test.cpp).
const std::vector<Play>& Chapter3Plays();
const std::vector<Outcome>& Chapter3Outcomes();

inline SceneObject* FindInScene(const std::string& scene, const std::string& name) {
    for (SceneObject* o : SceneObject::AllActive())
        if (o->name() == name && o->scene() && o->scene()->name() == scene) return o;
    return nullptr;
}

inline float AngleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.f);
    return d > 180.f ? 360.f - d : d;
}

inline void ExpectShown(const std::string& level, const Shown& s) {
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
            EXPECT_LT(AngleBetween(t->eulerAngles().z, s.value.z), 0.5f) << s.object << " is turned " << t->eulerAngles().z;
            break;
        case Property::Scale:
            EXPECT_LT(Vector3::Distance(t->localScale(), s.value), kNear)
                << s.object << " is scaled " << t->localScale().x << ", " << t->localScale().y;
            break;
    }
}

}  // namespace sk::test
