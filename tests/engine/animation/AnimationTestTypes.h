#pragma once
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "support/TestWorld.h"

namespace sk::test {

// A component with one field of each animatable kind, and methods that animation events call.
class AnimProbe : public Behaviour {
public:
    Color color = Color::white();
    float alpha = 1.f;
    int count = 0;
    bool flag = false;
    Vector2 size;
    std::string label;

    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit@" + std::to_string(Time::frameCount())); }
    void Say(std::string what) { calls.push_back("Say " + what + "@" + std::to_string(Time::frameCount())); }
};

// Every animation test starts with no tweens left from another.
class AnimationWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Tween::KillAll();
    }
    void TearDown() override {
        Tween::KillAll();
        TestWorld::TearDown();
    }
};

}  // namespace sk::test
