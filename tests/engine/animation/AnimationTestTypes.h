#pragma once
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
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

// Writes "enter Name@frame", "update Name@frame", "exit Name@frame" (with its tag when set) to `Log()`.
class StateLog : public StateMachineBehaviour {
public:
    std::string tag;
    static std::vector<std::string>& Log();
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Write("enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override { Write("update", info); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Write("exit", info); }

private:
    void Write(const char* what, const AnimatorStateInfo& info) {
        Log().push_back(std::string(what) + " " + std::string(info.name) + (tag.empty() ? "" : "/" + tag) + "@" +
                        std::to_string(Time::frameCount()));
    }
};

// Every animation test starts with no tweens left from another.
class AnimationWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Tween::KillAll();
        StateLog::Log().clear();
    }
    void TearDown() override {
        Tween::KillAll();
        TestWorld::TearDown();
    }
};

}  // namespace sk::test
