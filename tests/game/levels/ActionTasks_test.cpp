/*
 * Runs single action tasks inside a real dialogue tree and checks in which frame each takes
 * effect, when it ends and what it leaves alone. A test builds the scene with Load, then calls
 * Start, which also steps the frame in which the tasks execute, and from there counts frames at 60
 * a second. Load has to come first because it looks up the stage and the camera that the other
 * helpers use. A task's own end is read through isRunning, the end of the whole tree through
 * done_.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/dialogue/ActionNode.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/sound/Common.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// A level scene whose one stage runs `actions` side by side: the camera (object 1, camera 2), a crate
// on a body that starts out of the simulation above a floor, and a looping sound "Common:018_water".
class ActionTasks : public DragWorld {
protected:
    void SetUp() override {
        DragWorld::SetUp();
        Clip("Audio/018_water", 2.0);
    }
    // `actions` is spliced into the node's JSON list, so it may hold several objects separated by
    // commas, and their refs can name the ids used here. Gives false when the scene, the stage or
    // the camera is missing, so callers assert on it before they touch the pointers.
    bool Load(const std::string& actions, bool perspective = false) {
        std::string objects = R"(
          {"id": 10, "name": "Crate", "transform": {"position": [0, 3, 0]},
           "components": [{"type": "Rigidbody2D", "simulated": false}, {"type": "BoxCollider2D", "size": [1, 1]}]},
          {"id": 11, "name": "Floor", "transform": {"position": [0, -2, 0]}, "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
          {"id": 12, "name": "Stage", "components": [{"id": 13, "type": "DialogueTreeController", "tree": {
            "start": "act", "nodes": [{"id": "act", "type": "ActionNode", "executionMode": "Parallel", "actions": [)" +
                              actions + "]}]}}]}";
        if (!LoadLevel(objects, "Stage")) return false;
        stage_ = SceneObject::Find("Stage")->GetComponent<DialogueTreeController>();
        camera_ = SceneObject::Find("Main Camera")->GetComponent<Camera>();
        if (perspective) camera_->orthographic = false;
        return stage_ && camera_;
    }
    // Starts the tree: its tasks execute in the next frame.
    void Start() {
        // Cleared first so that an earlier run cannot pass for this one. The callback ignores its
        // argument: done_ says that the tree ended, not how.
        done_ = false;
        stage_->StartDialogue([this](bool) { done_ = true; });
        Frames(1);
    }
    // Index i follows the order of the JSON passed to Load; null when the node is not an
    // ActionNode or has no such action.
    ActionTask* Task(std::size_t i) const {
        auto* node = dynamic_cast<ActionNode*>(stage_->tree.FindNode("act"));
        return node && i < node->actions.size() ? node->actions[i].get() : nullptr;
    }
    Vector3 CratePosition() const { return SceneObject::Find("Crate")->transform()->position(); }

    // Both point into the scene loaded last and are looked up again by each Load.
    DialogueTreeController* stage_ = nullptr;
    Camera* camera_ = nullptr;
    bool done_ = false;
};

// ---- PlayAudio and StopAudio -------------------------------------------------------------------------

TEST_F(ActionTasks, PlayAudioStartsItsSoundOnceItsDelayHasPassedAndEndsThen) {
    struct Case {
        float delay;
        int frame;  // of the run (0 = the frame it executes) in which the sound starts and the task ends
    };
    // A delay below zero acts like none. The others are frames at 60 a second: 0.5 x 60 = 30 and
    // 0.25 x 60 = 15.
    for (Case c : {Case{0.f, 0}, Case{-1.f, 0}, Case{0.5f, 30}, Case{0.25f, 15}}) {
        SCOPED_TRACE(c.delay);
        ASSERT_TRUE(Load(R"({"type": "PlayAudio", "audioKey": "018_water", "delay": )" + std::to_string(c.delay) + "}"))
            << log_.Dump();
        Start();
        int started = -1, ended = -1;
        // Start has already run frame 0, so the first pass only looks. 40 frames leave room beyond
        // the longest delay of 30.
        for (int f = 0; f <= 40 && (started < 0 || ended < 0); ++f) {
            if (f > 0) Frames(1);
            if (started < 0 && Common::IsPlaySoundEffect("Common:018_water")) started = f;
            if (ended < 0 && !Task(0)->isRunning()) ended = f;
        }
        // Elapsed time is counted from the execution frame: 0.5 s is reached 30 frames later (give or
        // take the rounding of 1/60 steps).
        EXPECT_NEAR(started, c.frame, 1);
        // The task does not wait for the sound, whose clip lasts 2 s; it ends in the frame that
        // starts it.
        EXPECT_EQ(ended, started);
        // The sound loops, so left alone it would still be playing in the next case and be taken
        // for that case's start.
        Common::StopSoundEffect("Common:018_water");
    }
}

TEST_F(ActionTasks, PlayAudioOfAKeyTheTableLacksPlaysNothingAndStillEnds) {
    // One task looks the key up at once, the other after 0.1 s, or 6 frames. Both have to end
    // before the tree can finish, and 10 frames cover that.
    ASSERT_TRUE(Load(R"({"type": "PlayAudio", "audioKey": "no_such_sound"}, {"type": "PlayAudio", "audioKey": "no_such_sound", "delay": 0.1})"));
    Start();
    Frames(10);
    EXPECT_TRUE(done_);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:no_such_sound"));
}

TEST_F(ActionTasks, AStoppedTreeCutsADelayedPlayAudioShortAndNoSoundFollows) {
    ASSERT_TRUE(Load(R"({"type": "PlayAudio", "audioKey": "018_water", "delay": 0.5})"));
    Start();
    // 10 of the 30 frames of delay have passed, so the task is still waiting when the tree stops.
    // The 60 frames that follow run well past the moment the sound was due.
    Frames(10);
    stage_->StopDialogue();
    Frames(60);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:018_water"));
    EXPECT_FALSE(Task(0)->isRunning());
}

TEST_F(ActionTasks, StopAudioStopsTheLoopingSoundAndEndsAtOnce) {
    ASSERT_TRUE(Load(R"({"type": "StopAudio", "audioKey": "018_water"})"));
    Common::PlaySoundEffect("Common:018_water");
    Frames(5);
    // Proves that the sound was playing, so that its silence after Start is the task's doing.
    ASSERT_TRUE(Common::IsPlaySoundEffect("Common:018_water"));
    Start();
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:018_water"));
    EXPECT_FALSE(Task(0)->isRunning());
    Frames(1);
    EXPECT_TRUE(done_);
}

// ---- RigidBodySimulated ------------------------------------------------------------------------------

TEST_F(ActionTasks, RigidBodySimulatedLetsTheBodyFallOrHoldsItWhereItIs) {
    // Switched in, the crate falls onto the floor; switched out mid-fall, it hangs where it was.
    ASSERT_TRUE(Load(R"({"type": "RigidBodySimulated", "agent": {"ref": 10}})"));
    Frames(30);
    EXPECT_EQ(CratePosition().y, 3.f) << "out of the simulation, it does not fall";
    Start();
    EXPECT_FALSE(Task(0)->isRunning()) << "ends at once";
    Frames(120);
    // The floor's top is at -2 + 0.5 = -1.5 and the crate is half a unit from centre to edge, so
    // it rests at -1.
    EXPECT_NEAR(CratePosition().y, -1.f, 0.05f) << "rests on the floor";

    ASSERT_TRUE(Load(R"({"type": "RigidBodySimulated", "agent": {"ref": 10}, "isSimulated": false})"));
    // The new scene has the body out of the simulation again; it is switched in by hand to give
    // the task a falling crate to stop.
    SceneObject::Find("Crate")->GetComponent<Rigidbody2D>()->setSimulated(true);
    Frames(20);
    const float falling = CratePosition().y;
    ASSERT_LT(falling, 3.f);
    Start();
    Frames(30);
    // The tolerance covers the little way the crate may still fall in the frame in which the task
    // executes.
    EXPECT_NEAR(CratePosition().y, falling, 0.2f) << "held up where the switch found it";
    EXPECT_FALSE(SceneObject::Find("Crate")->GetComponent<Rigidbody2D>()->simulated());
}

TEST_F(ActionTasks, RigidBodySimulatedWithoutABodyOnItsAgentEndsWithoutEffect) {
    // Object 11 is the floor, which has a collider but no Rigidbody2D.
    ASSERT_TRUE(Load(R"({"type": "RigidBodySimulated", "agent": {"ref": 11}})"));
    Start();
    Frames(1);
    EXPECT_TRUE(done_);
    EXPECT_EQ(Task(0)->summary(), "Floor");
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// ---- CameraFOV ---------------------------------------------------------------------------------------

TEST_F(ActionTasks, CameraFOVZoomsTheOrthographicSizeOrTheFieldOfViewOverItsTime) {
    struct Case {
        bool perspective;
        float time;
        float halfWay;  // after half the time (or at once when time <= 0)
    };
    // With no "FOV" given the zoom goes to 9. Half-way from an orthographic size of 10 is 9.5,
    // from a field of view of 60 it is (60 + 9) / 2 = 34.5. A time of zero or less jumps straight
    // to 9.
    for (Case c : {Case{false, 1.f, 9.5f}, Case{true, 1.f, 34.5f}, Case{true, 0.f, 9.f}, Case{false, -1.f, 9.f}}) {
        SCOPED_TRACE(std::to_string(c.perspective) + " " + std::to_string(c.time));
        ASSERT_TRUE(Load(R"({"type": "CameraFOV", "target": {"ref": 2}, "time": )" + std::to_string(c.time) + "}", c.perspective));
        const float before = c.perspective ? camera_->fieldOfView : camera_->orthographicSize;
        Start();
        auto value = [&] { return c.perspective ? camera_->fieldOfView : camera_->orthographicSize; };
        if (c.time <= 0.f) {
            EXPECT_EQ(value(), 9.f);
            EXPECT_FALSE(Task(0)->isRunning());
            continue;
        }
        EXPECT_EQ(value(), before) << "unchanged in the execution frame";
        Frames(30);
        // One frame moves the field of view by 51 / 60 = 0.85 but the orthographic size by only 1
        // / 60, so the tolerance is worked out for each case.
        EXPECT_NEAR(value(), c.halfWay, std::abs(before - 9.f) / 60.f + 0.01f);  // within a frame's step
        EXPECT_TRUE(Task(0)->isRunning());
        // 61 frames in all, one more than the second needs. The exact comparison below asks for
        // the last step to land on 9, not merely near it.
        Frames(31);
        EXPECT_EQ(value(), 9.f);
        EXPECT_FALSE(Task(0)->isRunning());
        // The other property is left alone.
        EXPECT_EQ(c.perspective ? camera_->orthographicSize : camera_->fieldOfView, c.perspective ? 10.f : 60.f);
    }
}

TEST_F(ActionTasks, CameraFOVStoppedMidWayLeavesTheZoomWhereItWas) {
    ASSERT_TRUE(Load(R"({"type": "CameraFOV", "target": {"ref": 2}, "FOV": 4, "time": 1})"));
    Start();
    Frames(30);
    stage_->StopDialogue();
    // Read after the stop, so the exact comparison further down catches both a zoom that runs on
    // and one that is put back. Half-way from 10 to 4 is 7.
    const float stopped = camera_->orthographicSize;
    EXPECT_NEAR(stopped, 7.f, 0.1f);
    Frames(60);
    EXPECT_EQ(camera_->orthographicSize, stopped);
}

TEST_F(ActionTasks, CameraFOVWithoutACameraEndsAtOnceAndChangesNothing) {
    // No target is named, and the task does not fall back on the main camera, whose size stays 10.
    ASSERT_TRUE(Load(R"({"type": "CameraFOV", "FOV": 3})"));
    Start();
    EXPECT_FALSE(Task(0)->isRunning());
    EXPECT_EQ(camera_->orthographicSize, 10.f);
    Frames(1);
    EXPECT_TRUE(done_);
}

}  // namespace
}  // namespace sk::test
