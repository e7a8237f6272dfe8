/*
 * Runs SpinMotion and ObjectDefaultState as tasks of a one-node dialogue tree and checks what they
 * do to real scene objects, frame by frame. Each test builds a scene from JSON fragments with
 * Load, starts the tree with Start, steps frames, then compares transforms, animator triggers and
 * the log. The fixture's done_ flag is set by the tree's end callback, so it tells a finished run
 * from one that hit a frame limit. Parameterised suites paste a case's fields into the task's
 * JSON, which means a new case needs only a new row. Timing checks count frames of a sixtieth of a
 * second from the start frame, which itself counts as time zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/dialogue/ActionNode.h"
#include "game/levels/SpinMotion.h"

namespace sk::test {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A stage whose tree is one action node running `actions` (then the tree is over); the thing that
// moves, "Box", sits at local (1, 2, 0) under "Holder" at (10, 0, 0), turned by 30 degrees and
// scaled by 2, so local and world values differ. "Puppet" has an animator with triggers a, b and c.
std::string Scene(const std::string& actions, const std::string& variables = "{}") {
    // The two arguments are pasted in as raw JSON: `actions` is a comma-separated list without
    // brackets, `variables` a whole object. The ids are fixed because the tests refer to them: 1
    // is Holder, 2 is Box and 4 is the Animator component, not the Puppet object that carries it.
    return R"({"objects": [
      {"id": 1, "name": "Holder", "transform": {"position": [10, 0, 0], "rotation": 30, "scale": [2, 2, 1]},
       "children": [{"id": 2, "name": "Box", "transform": {"position": [1, 2, 0]}}]},
      {"id": 3, "name": "Puppet", "components": [{"id": 4, "type": "Animator", "controller": "Anim/Puppet"}]},
      {"id": 5, "name": "Stage", "components": [{"id": 6, "type": "DialogueTreeController", "tree": {
        "blackboard": )" + variables + R"(,
        "start": "act", "nodes": [{"id": "act", "type": "ActionNode", "executionMode": "Parallel", "actions": [)" +
           actions + R"(]}]}}]}]})";
}

class MotionTasks : public LevelsWorld {
protected:
    void SetUp() override {
        LevelsWorld::SetUp();
        // Has to be on disk before a scene loads, since Puppet's Animator names it as its
        // controller. The one state lists no transitions that could use up a trigger, so GetBool
        // can still read it after it was set.
        WriteAsset("Resources/Anim/Puppet.json", R"({"type": "AnimatorController",
          "parameters": [{"name": "a", "type": "Trigger"}, {"name": "b", "type": "Trigger"}, {"name": "c", "type": "Trigger"}],
          "states": [{"name": "Idle"}]})");
    }
    bool Load(const std::string& actions, const std::string& variables = "{}") {
        // Stops before the lookups when the scene does not load; callers then print the log to
        // show why.
        if (!LoadLevelScene("Level", Scene(actions, variables))) return false;
        stage_ = SceneObject::Find("Stage")->GetComponent<DialogueTreeController>();
        box_ = SceneObject::Find("Box")->transform();
        puppet_ = SceneObject::Find("Puppet")->GetComponent<Animator>();
        return stage_ && box_ && puppet_;
    }
    // Starts the tree; it enters the action node (the tasks execute) in the next frame.
    void Start() {
        // Reset before the tree starts, because a task that ends at once can finish the tree
        // within this very call. Calling Start again on the same scene gives a second run of the
        // same task objects, which the PingPong test relies on.
        done_ = false;
        stage_->StartDialogue([this](bool) { done_ = true; });
        Frames(1);
    }
    // Frames after the start frame until the tree is over (at most `limit`): how many it took.
    int RunToEnd(int limit = 240) {
        // A run that never ends returns `limit`, not an error value, so callers also check done_
        // or a frame count below the limit. The default of 240 frames is 4 s, well past the
        // longest motion here.
        int frames = 0;
        while (!done_ && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    ActionTask* Task(std::size_t i) {
        auto* node = dynamic_cast<ActionNode*>(stage_->tree.FindNode("act"));
        return node && i < node->actions.size() ? node->actions[i].get() : nullptr;
    }

    // These point into the loaded scene, which owns the objects; they are null until Load fills
    // them and must not be used once their object is destroyed.
    DialogueTreeController* stage_ = nullptr;
    Transform* box_ = nullptr;
    Animator* puppet_ = nullptr;
    bool done_ = false;
};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    // Compares each component by itself, so a failure names the axis that is off. EXPECT lets the
    // remaining checks go on.
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// ---- SpinMotion: which property moves, to where -------------------------------------------------

struct MoveCase {
    const char* name;
    // Pasted after a trailing comma, so it must hold at least one field and must not end in a
    // comma.
    const char* fields;  // of the SpinMotion, besides the agent
    Vector3 position;    // the Box's local values when the run is over
    Vector3 euler;
    Vector3 scale;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SpinMotionMoves : public MotionTasks, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SpinMotionMoves, TheChosenLocalPropertyReachesItsTargetWhenTheTimeIsUp) {
    const MoveCase& c = GetParam();
    ASSERT_TRUE(Load(std::string(R"({"type": "SpinMotion", "agent": {"ref": 2}, "time": 0.5, )") + c.fields + "}"))
        << log_.Dump();
    Start();
    // 0.5 s is 30 frames; the tolerance of one and a half frames accepts 29 to 31. A run that got
    // stuck would return 240, or 4 s, and fail.
    const int frames = RunToEnd();
    EXPECT_TRUE(done_);
    EXPECT_NEAR(frames * kFrame, 0.5f, 1.5f * kFrame) << "ends when its time is up";
    // All three properties are compared in each case, so a mode that also disturbs one it was not
    // asked to move fails too.
    ExpectNear(box_->localPosition(), c.position, "local position");
    ExpectNear(box_->localEulerAngles(), c.euler, "local Euler angles");
    ExpectNear(box_->localScale(), c.scale, "local scale");
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// Additive targets are offsets from the start: position (1, 2, 0) + (3, -1, 0) = (4, 1, 0), and
// scale (1, 1, 1) + (1, 0.5, 0) = (2, 1.5, 1). The scale_additive row gives both modes as numbers,
// the others as names. Expected angles of 0 are local: Holder's 30 degrees must not show up in
// them.
INSTANTIATE_TEST_SUITE_P(
    Modes, SpinMotionMoves,
    ::testing::Values(
        MoveCase{"position_absolute", R"("targetPosition": [3, -1, 0])", {3, -1, 0}, {0, 0, 0}, {1, 1, 1}},
        MoveCase{"position_additive", R"("mode": "Additive", "targetPosition": [3, -1, 0])", {4, 1, 0}, {0, 0, 0}, {1, 1, 1}},
        MoveCase{"rotation_absolute", R"("transformMode": "Rotation", "targetPosition": [0, 0, 90])", {1, 2, 0}, {0, 0, 90}, {1, 1, 1}},
        MoveCase{"scale_additive", R"("transformMode": 2, "mode": 1, "targetPosition": [1, 0.5, 0])", {1, 2, 0}, {0, 0, 0}, {2, 1.5f, 1}},
        MoveCase{"scale_absolute", R"("transformMode": "Scale", "targetPosition": [0.2, 1, 1])", {1, 2, 0}, {0, 0, 0}, {0.2f, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTasks, SpinMotionFollowsItsCurveAndTimeBoundToTheBlackboard) {
    // A straight curve and a time of 1 s from the tree's variables: half-way at half the time.
    ASSERT_TRUE(Load(R"({"type": "SpinMotion", "agent": {"ref": 2}, "targetPosition": [5, 2, 0],
                         "curve": {"bind": "straight"}, "time": {"bind": "duration"}})",
                     R"({"straight": {"type": "AnimationCurve", "value": [[0, 0, 1, 1], [1, 1, 1, 1]]},
                         "duration": {"type": "float", "value": 1}})"))
        << log_.Dump();
    Start();
    // Thirty frames are half of the bound 1 s, so x is half-way from 1 to 5, at 3. A linear run
    // moves 4 / 60 = 0.067 a frame, so the tolerance of 0.01 catches a start that is a single
    // frame early or late.
    Frames(30);
    EXPECT_NEAR(box_->localPosition().x, 3.f, 0.01f);
    EXPECT_NEAR(RunToEnd(), 30, 1);
    EXPECT_NEAR(box_->localPosition().x, 5.f, 1e-4f);
}

TEST_F(MotionTasks, SpinMotionEasesInAndOutByDefault) {
    ASSERT_TRUE(Load(R"({"type": "SpinMotion", "agent": {"ref": 2}, "targetPosition": [5, 2, 0], "time": 1})")) << log_.Dump();
    Start();
    std::vector<float> x;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        x.push_back(box_->localPosition().x);
    }
    // Slow at both ends, fast in the middle, and half-way at half the time.
    auto fraction = [&x](int frame) { return (x[static_cast<std::size_t>(frame - 1)] - 1.f) / 4.f; };
    // A straight run would be at 0.25 and 0.75 on these two frames, so the bounds of 0.2 and 0.8
    // rule it out.
    EXPECT_LT(fraction(15), 0.2f);
    EXPECT_NEAR(fraction(30), 0.5f, 0.01f);
    EXPECT_GT(fraction(45), 0.8f);
    // Compares the step from frame 1 to 2 with the step from frame 30 to 31.
    EXPECT_LT(x[1] - x[0], x[30] - x[29]);
}

// ---- SpinMotion: PingPong -------------------------------------------------------------------------

TEST_F(MotionTasks, PingPongGoesBackToWhereTheRunBeforeStarted) {
    ASSERT_TRUE(Load(R"({"type": "SpinMotion", "agent": {"ref": 2}, "playMode": "PingPong", "targetPosition": [4, 2, 0]})"))
        << log_.Dump();
    const Vector3 a{1, 2, 0}, b{4, 2, 0};
    struct Run {
        Vector3 from, to;
    };
    // The scene is loaded once, so each run starts where the one before ended and the task has to
    // remember where that one came from.
    const std::vector<Run> runs = {{a, b}, {b, a}, {a, b}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        ExpectNear(box_->localPosition(), runs[i].from, "run " + std::to_string(i + 1) + " starts");
        Start();
        // No time is given in the JSON, so half-way after 15 frames also pins the default length
        // to 30 frames, 0.5 s. The first run is then at (2.5, 2, 0).
        Frames(15);  // half-way
        ExpectNear(box_->localPosition(), (runs[i].from + runs[i].to) * 0.5f, "run " + std::to_string(i + 1) + " half-way");
        RunToEnd();
        // The next Start needs a tree that is over, so the loop gives up here if the run did not
        // finish.
        ASSERT_TRUE(done_);
        ExpectNear(box_->localPosition(), runs[i].to, "run " + std::to_string(i + 1) + " ends");
    }
}

TEST_F(MotionTasks, NormalPlayGoesToTheSameTargetEveryRun) {
    ASSERT_TRUE(Load(R"({"type": "SpinMotion", "agent": {"ref": 2}, "targetPosition": [4, 2, 0]})")) << log_.Dump();
    // The second run starts on its target and has nowhere to go; the object must stay there, not
    // turn back as in PingPong.
    for (int run = 0; run < 2; ++run) {
        Start();
        RunToEnd();
        ExpectNear(box_->localPosition(), {4, 2, 0}, "run " + std::to_string(run + 1));
    }
}

// ---- SpinMotion: triggers ------------------------------------------------------------------------

struct TriggerCase {
    const char* name;
    float time;
    // Each delay counts from the trigger before it, not from the start of the motion. `firesAfter`
    // holds the resulting sums and needs one entry for each delay; there are keys for at most
    // three.
    std::vector<float> delays;      // of triggers a, b, c in order
    std::vector<float> firesAfter;  // seconds after the start; < 0: never
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class SpinMotionTriggers : public MotionTasks, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(SpinMotionTriggers, EachFiresAfterTheDelaysOfThoseBeforeItAtMostOneAFrame) {
    const TriggerCase& c = GetParam();
    const char* keys[] = {"a", "b", "c"};
    std::string triggers;
    for (std::size_t i = 0; i < c.delays.size(); ++i)
        triggers += std::string(i ? ", " : "") + R"({"target": {"ref": 4}, "key": ")" + keys[i] + R"(", "delay": )" +
                    std::to_string(c.delays[i]) + "}";
    ASSERT_TRUE(Load(R"({"type": "SpinMotion", "agent": {"ref": 2}, "targetPosition": [4, 2, 0], "time": )" +
                     std::to_string(c.time) + R"(, "actionTriggers": [)" + triggers + "]}"))
        << log_.Dump();
    Start();
    // -1 stands for not fired yet and is also the expected value for a trigger that was dropped.
    std::vector<int> firedAt(c.delays.size(), -1);
    // 90 frames are 1.5 s, longer than the longest motion of 1 s, so a trigger that fires after
    // the end would be seen.
    for (int frame = 1; frame <= 90; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < c.delays.size(); ++i)
            if (firedAt[i] < 0 && puppet_->GetBool(keys[i])) firedAt[i] = frame;
    }
    for (std::size_t i = 0; i < c.delays.size(); ++i) {
        if (c.firesAfter[i] < 0) {
            EXPECT_EQ(firedAt[i], -1) << "trigger " << keys[i] << " never fires";
            continue;
        }
        ASSERT_GE(firedAt[i], 0) << "trigger " << keys[i];
        // One frame of slack, with a little more so that float rounding cannot fail a trigger that
        // is exactly one frame off.
        EXPECT_NEAR(firedAt[i] * kFrame, c.firesAfter[i], 1.01f * kFrame) << "trigger " << keys[i];
        if (i > 0 && firedAt[i - 1] >= 0) {
            EXPECT_GT(firedAt[i], firedAt[i - 1]) << "one trigger a frame";
        }
    }
    EXPECT_EQ(log_.Count(LogKind::Warning), 0) << log_.Dump();
}

// In "spread" the sums are 0.2, 0.2 + 0.3 = 0.5 and 0.5 + 0.1 = 0.6. In "past_the_end" the second
// trigger is due at 0.2 + 0.4 = 0.6, after the motion's 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Delays, SpinMotionTriggers,
    ::testing::Values(TriggerCase{"spread", 1.f, {0.2f, 0.3f, 0.1f}, {0.2f, 0.5f, 0.6f}},
                      // Due together: one a frame, from the first frame of motion on.
                      TriggerCase{"all_at_once", 1.f, {0.f, 0.f, 0.f}, {kFrame, 2 * kFrame, 3 * kFrame}},
                      // Those still waiting when the motion ends are dropped.
                      TriggerCase{"past_the_end", 0.5f, {0.2f, 0.4f}, {0.2f, -1.f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- SpinMotion: nothing to move -----------------------------------------------------------------

struct StillCase {
    const char* name;
    const char* fields;
};

void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class SpinMotionStill : public MotionTasks, public ::testing::WithParamInterface<StillCase> {};

TEST_P(SpinMotionStill, ATargetWithinATenthOfTheStartEndsAtOnceAndFiresNothing) {
    // The delay of 0 makes the trigger due in the first frame of motion, so if it stays unset no
    // motion took place.
    ASSERT_TRUE(Load(std::string(R"({"type": "SpinMotion", "agent": {"ref": 2}, "time": 1,
                                     "actionTriggers": [{"target": {"ref": 4}, "key": "a", "delay": 0}], )") +
                     GetParam().fields + "}"))
        << log_.Dump();
    Start();
    EXPECT_TRUE(done_) << "over in the frame it started";
    // Leaves time for a late move or trigger to show itself.
    Frames(3);
    // The start value is expected even for "a_little_off": the object is not snapped onto a near
    // target. That target is (0.05, 0, 0.05) away, a distance of about 0.07, under the limit of
    // 0.1.
    ExpectNear(box_->localPosition(), {1, 2, 0}, "position");
    ExpectNear(box_->localScale(), {1, 1, 1}, "scale");
    EXPECT_FALSE(puppet_->GetBool("a"));
}

INSTANTIATE_TEST_SUITE_P(Targets, SpinMotionStill,
                         ::testing::Values(StillCase{"equal", R"("targetPosition": [1, 2, 0])"},
                                           StillCase{"a_little_off", R"("targetPosition": [1.05, 2, 0.05])"},
                                           StillCase{"zero_offset", R"("mode": "Additive", "targetPosition": [0, 0, 0])"},
                                           StillCase{"same_scale", R"("transformMode": "Scale", "targetPosition": [1, 1, 1])"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTasks, SpinMotionWithoutItsAgentEndsWithoutEffect) {
    ASSERT_TRUE(Load(R"({"type": "SpinMotion", "agent": {"ref": 2}, "targetPosition": [4, 2, 0]})")) << log_.Dump();
    Start();
    Frames(5);
    // Immediate, so the agent is gone before the task's next update, five frames into its motion.
    SceneObject::DestroyImmediate(box_->sceneObject());
    box_ = nullptr;
    // A run that never ended would return the limit of 3, so at most 2 proves that it stopped.
    EXPECT_LE(RunToEnd(3), 2) << "the run ends once its agent is gone";
    EXPECT_TRUE(done_);
}

TEST_F(MotionTasks, SpinMotionModesAreNamedOrNumbered) {
    // Calls LoadLevelScene directly because the message in the log is what matters here, not
    // whether the load succeeds.
    LoadLevelScene("Level", Scene(R"({"type": "SpinMotion", "agent": {"ref": 2}, "transformMode": "Size"})"));
    EXPECT_NE(log_.Dump().find("expected \"Position\", \"Rotation\" or \"Scale\""), std::string::npos) << log_.Dump();
}

// ---- ObjectDefaultState ----------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    // 1 for Holder or 2 for Box; the test body knows no others.
    int target;  // object id
    Vector3 position;
    Vector3 rotation;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class ObjectDefaultStatePlaces : public MotionTasks, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ObjectDefaultStatePlaces, SetsTheWorldPositionAndAnglesAndEndsAtOnce) {
    const PlaceCase& c = GetParam();
    // Writes a vector as a JSON array with six decimals for each number.
    auto vec = [](Vector3 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    };
    ASSERT_TRUE(Load(R"({"type": "ObjectDefaultState", "Target": {"ref": )" + std::to_string(c.target) +
                     R"(}, "position": )" + vec(c.position) + R"(, "rotation": )" + vec(c.rotation) + "}"))
        << log_.Dump();
    Transform* target = c.target == 2 ? box_ : SceneObject::Find("Holder")->transform();
    Start();
    EXPECT_TRUE(done_) << "over in the frame it started";
    // World values are what separates the "child" case from a local write: a local (0.5, -1, 0)
    // under Holder would land near (11.87, -1.23, 0).
    ExpectNear(target->position(), c.position, "world position");
    ExpectNear(target->eulerAngles(), c.rotation, "world Euler angles");
    EXPECT_EQ(log_.Count(LogKind::Warning), 0) << log_.Dump();
}

// 300 degrees is expected back as 300, not as -60. For "child" that means a local angle of 270
// under Holder's 30.
INSTANTIATE_TEST_SUITE_P(Targets, ObjectDefaultStatePlaces,
                         ::testing::Values(PlaceCase{"top_level", 1, {-2, 3, 0}, {0, 0, 45}},
                                           // Under a turned and scaled parent: still world values.
                                           PlaceCase{"child", 2, {0.5f, -1, 0}, {0, 0, 300}},
                                           PlaceCase{"in_place", 1, {10, 0, 0}, {0, 0, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTasks, ObjectDefaultStateWithoutTargetIsAContentErrorAndEndsWithoutEffect) {
    LoadLevelScene("Level", Scene(R"({"type": "ObjectDefaultState", "position": [1, 1, 0]})"));
    EXPECT_NE(log_.Dump().find("Target is not set"), std::string::npos) << log_.Dump();
    // Load was bypassed, so the one pointer that Start uses is filled by hand; box_ and puppet_
    // stay null.
    stage_ = SceneObject::Find("Stage")->GetComponent<DialogueTreeController>();
    ASSERT_NE(stage_, nullptr);
    Start();
    EXPECT_TRUE(done_);
    ExpectNear(SceneObject::Find("Holder")->transform()->position(), {10, 0, 0}, "nothing moved");
}

TEST_F(MotionTasks, ObjectDefaultStateThenSpinMotionInOneParallelNode) {
    // How a level shows an outcome: put a thing in place, then grow it there.
    ASSERT_TRUE(Load(R"({"type": "ObjectDefaultState", "Target": {"ref": 1}, "position": [0, 0, 0], "rotation": [0, 0, 0]},
                        {"type": "SpinMotion", "agent": {"ref": 1}, "transformMode": "Scale", "targetPosition": [3, 3, 1]})"))
        << log_.Dump();
    Start();
    // The placement ends in the start frame, while the scaling goes on; the tree is over only when
    // both tasks are.
    RunToEnd();
    Transform* holder = SceneObject::Find("Holder")->transform();
    ExpectNear(holder->position(), {0, 0, 0}, "placed");
    ExpectNear(holder->localScale(), {3, 3, 1}, "grown from its scale of 2");
    // Box's local (1, 2, 0) times the new scale of 3, with the parent at the origin and no longer
    // turned.
    ExpectNear(box_->position(), {3, 6, 0}, "its child went along");
}

}  // namespace
}  // namespace sk::test
