/*
 * Starts coroutines on a component, steps the world frame by frame and compares the log they leave
 * behind. Each coroutine writes to its Runner at every step, often with the frame number, so the
 * log shows both the order and the frame of each resume. A sequence belongs to the component that
 * started it, and the tests cover what ends it: its own return, an exception, a stop, deactivation
 * or destruction of the object.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace sk {
namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
};

Sequence Waits(Runner* r) {
    r->log.push_back("start " + std::to_string(Time::frameCount()));
    co_await WaitSeconds(0.5f);
    r->log.push_back("half second " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    r->log.push_back("next frame " + std::to_string(Time::frameCount()));
    co_await WaitFrames(3);
    r->log.push_back("three frames " + std::to_string(Time::frameCount()));
}

Sequence Inner(Runner* r, int n) {
    r->log.push_back("inner " + std::to_string(n));
    co_await NextFrame();
    r->log.push_back("inner done " + std::to_string(Time::frameCount()));
}

Sequence Outer(Runner* r) {
    co_await Inner(r, 1);
    r->log.push_back("outer after inner " + std::to_string(Time::frameCount()));
    co_await Inner(r, 2);
    r->log.push_back("outer end");
}

// Never returns by itself. The first tick is logged on starting and one more on each resume, so
// the number of ticks tells how long it was kept running.
Sequence Forever(Runner* r) {
    for (;;) {
        r->log.push_back("tick");
        co_await NextFrame();
    }
}

// Throws only after a wait, so the exception comes out while a frame is being run and not from
// StartSequence.
Sequence Fails(Runner* r) {
    co_await NextFrame();
    throw std::runtime_error("sequence failed");
}

Sequence EndOfFrameOrder(Runner* r) {
    co_await EndOfFrame();
    r->log.push_back("end of frame " + std::to_string(Time::frameCount()));
}

SK_REGISTER(SequenceTypes) { RegisterComponent<Runner, Behaviour>("SequenceRunner"); }

class Sequences : public test::TestWorld {
protected:
    Runner* Make() { return SceneObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(Sequences, WaitsResumeOnTheirFrames) {
    auto* r = Make();
    r->StartSequence(Waits(r));
    EXPECT_EQ(r->log, (std::vector<std::string>{"start 0"}));  // runs to its first wait at once
    Frames(35);
    // Half a second takes 30 frames here; then 30 + 1 = 31 and 31 + 3 = 34.
    EXPECT_EQ(r->log, (std::vector<std::string>{"start 0", "half second 30", "next frame 31", "three frames 34"}));
    EXPECT_EQ(World::runningSequenceCount(), 0u);
}

TEST_F(Sequences, NestedSequencesResumeTheirCaller) {
    auto* r = Make();
    r->StartSequence(Outer(r));
    Frames(3);
    // When an inner sequence ends, its caller goes on in the same frame, and the next inner one
    // starts there too. The number after "inner done" is the frame, not the argument n.
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner 1", "inner done 1", "outer after inner 1", "inner 2",
                                                "inner done 2", "outer end"}));
}

TEST_F(Sequences, DeactivationEndsThemButDisablingDoesNot) {
    auto* r = Make();
    r->StartSequence(Forever(r));
    Frames(2);
    r->SetEnabled(false);
    Frames(2);
    // One tick on starting, two while enabled and two while disabled.
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 5);
    r->sceneObject()->SetActive(false);
    r->sceneObject()->SetActive(true);
    Frames(3);
    // Activating the object again does not bring the sequence back, so the count stays at 5.
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 5);
    EXPECT_EQ(World::runningSequenceCount(), 0u);
}

TEST_F(Sequences, DestructionEndsThemAndStartingOnAnInactiveObjectIsRefused) {
    auto* r = Make();
    r->StartSequence(Forever(r));
    Object::DestroyImmediate(r->sceneObject());
    Frames(2);
    EXPECT_EQ(World::runningSequenceCount(), 0u);
    auto* r2 = Make();
    r2->sceneObject()->SetActive(false);
    // A refused start returns id 0, and the body does not run even up to its first wait.
    EXPECT_EQ(r2->StartSequence(Forever(r2)), 0u);
    EXPECT_TRUE(r2->log.empty());
    EXPECT_EQ(log_.Count(LogKind::Error, {"inactive"}), 1);
}

TEST_F(Sequences, AFailureIsLoggedAndEndsOnlyThatSequence) {
    auto* r = Make();
    r->StartSequence(Fails(r));
    r->StartSequence(Forever(r));
    Frames(3);
    EXPECT_EQ(log_.Count(LogKind::Exception, {"sequence failed"}), 1);
    EXPECT_EQ(World::runningSequenceCount(), 1u);
}

TEST_F(Sequences, StopFromInsideAndEndOfFrame) {
    auto* r = Make();
    SequenceId id = r->StartSequence(Forever(r));
    r->StartSequence(EndOfFrameOrder(r));
    Frames(1);
    // Forever also ticks in this frame, so being last in the log shows that the end-of-frame wait
    // resumed after it.
    EXPECT_EQ(r->log.back(), "end of frame 1");
    r->StopSequence(id);
    Frames(2);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 2);
}

TEST_F(Sequences, ConditionsAndUnscaledTimeIgnoreTheTimeScale) {
    auto* r = Make();
    bool flag = false;
    // The pointers are passed as parameters because a coroutine copies those into its own frame.
    // Captures would live in the lambda object, which is gone after this statement while the
    // sequence still runs.
    r->StartSequence([](Runner* r, bool* flag) -> Sequence {
        co_await WaitUntil([flag] { return *flag; });
        r->log.push_back("flag");
        co_await WaitUnscaledSeconds(0.1f);
        r->log.push_back("unscaled");
    }(r, &flag));
    Time::setTimeScale(0.f);
    Frames(3);
    EXPECT_TRUE(r->log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"flag"}));
    Frames(6);
    EXPECT_EQ(r->log, (std::vector<std::string>{"flag", "unscaled"}));
}

}  // namespace
}  // namespace sk
