/*
 * Runs the two skeleton actions inside a loaded level scene and checks which animation plays, how
 * the puppet is flipped and when the dialogue tree ends. Each test loads a scene whose tree holds
 * the given action, starts the tree and then advances the world with Frames, watching done_, which
 * the tree's completion callback sets. Load has to come before Start, because it finds the stage
 * and the puppet that the other helpers use. Durations are counted in frames and allowed to be off
 * by three.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelsTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace sk::test {
namespace {

// Turns counted frames into seconds, so it has to match the step by which Frames advances the
// world.
constexpr float kFrame = 1.f / 60.f;

// A stage whose tree is one action node running `actions`; "Puppet" is a small skeleton with the
// animations "short" (1 s) and "long" (2 s).
std::string Scene(const std::string& actions) {
    // The text is pasted unchanged between the brackets of the action list, so it must be valid
    // JSON for zero or more actions. They reach the puppet's renderer through its id, as {"ref":
    // 2}.
    return R"({"objects": [
      {"id": 1, "name": "Puppet", "components": [{"id": 2, "type": "SkeletonRenderer", "skeletonData": "Hero/PData",
                                                   "animation": "short", "loop": true}]},
      {"id": 5, "name": "Stage", "components": [{"id": 6, "type": "DialogueTreeController", "tree": {
        "blackboard": {}, "start": "act", "nodes": [{"id": "act", "type": "ActionNode", "executionMode": "Parallel", "actions": [)" +
           actions + R"(]}]}}]}]})";
}

class SkeletonTasks : public LevelsWorld {
protected:
    void SetUp() override {
        LevelsWorld::SetUp();
        WriteAsset("Resources/Hero/P.atlas", "P.svg\nsize: 8, 8\nbody\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n");
        WriteAsset("Resources/Hero/P.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
        // The name "body" ties the atlas region, the slot and the attachment together. The last
        // key of each animation sets its duration, 1 s and 2 s, which the timing checks below
        // depend on.
        WriteAsset("Resources/Hero/PData.json", R"({"type": "SkeletonDataAsset", "atlas": "Hero/P", "scale": 1,
          "bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
          "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 8, "height": 8}}}}],
          "animations": [
            {"name": "short", "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
            {"name": "long", "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 45}]}}}]})");
    }
    bool Load(const std::string& actions) {
        if (!LoadLevelScene("Level", Scene(actions))) return false;
        stage_ = SceneObject::Find("Stage")->GetComponent<DialogueTreeController>();
        puppet_ = SceneObject::Find("Puppet")->GetComponent<SkeletonRenderer>();
        return stage_ && puppet_;
    }
    void Start() {
        // Cleared first, so that the end of an earlier run in the same test cannot pass for the
        // end of this one.
        done_ = false;
        stage_->StartDialogue([this](bool) { done_ = true; });
        Frames(1);
    }
    std::string Playing() const {
        // Looks at track 0 only. A missing state, entry or animation gives an empty string, so
        // callers can compare names without checks.
        auto* entry = puppet_->state() ? puppet_->state()->GetCurrent(0) : nullptr;
        return entry && entry->animation ? entry->animation->name : "";
    }
    DialogueTreeController* stage_ = nullptr;
    SkeletonRenderer* puppet_ = nullptr;
    bool done_ = false;
};

TEST_F(SkeletonTasks, ASequencePlaysEachAnimationForItsDurationFlippedAsItsEntrySays) {
    ASSERT_TRUE(Load(R"({"type": "SpinAnimationSequence", "TargetSkeleton": {"ref": 2}, "animationAsset": [
        {"Asset": "long", "flipX": true}, {"Asset": ""}, {"Asset": "short", "flipY": true}]})")) << log_.Dump();
    Start();
    std::vector<std::pair<int, std::string>> changes;  // frame, animation, as the sequence switches
    std::string last;
    // 400 frames are about 6.7 s, well over the 3 s that both animations need, so a stuck sequence
    // ends the loop and fails the assertion on done_.
    for (int f = 0; f < 400 && !done_; ++f) {
        if (Playing() != last) {
            last = Playing();
            changes.emplace_back(f, last);
        }
        if (last == "long") EXPECT_EQ(puppet_->skeleton()->ScaleX, -1.f);
        Frames(1);
    }
    ASSERT_TRUE(done_);
    // The scene itself starts with "short", and the first sample may still see it. Dropping it
    // makes changes[0] the first entry of the sequence.
    if (!changes.empty() && changes.front().second == "short") changes.erase(changes.begin());  // the setup's own
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[0].second, "long");
    EXPECT_EQ(changes[1].second, "short");
    // About 120 frames should lie between the two switches, give or take 3.
    EXPECT_NEAR((changes[1].first - changes[0].first) * kFrame, 2.f, 3 * kFrame) << "the first for its 2 s, the empty entry skipped";
    // The second entry asks only for flipY, so the flip in x left by the first must have been
    // undone.
    EXPECT_EQ(puppet_->skeleton()->ScaleX, 1.f);
    EXPECT_EQ(puppet_->skeleton()->ScaleY, -1.f);
}

TEST_F(SkeletonTasks, AnEmptySequenceEndsAtOnce) {
    ASSERT_TRUE(Load(R"({"type": "SpinAnimationSequence", "TargetSkeleton": {"ref": 2}, "animationAsset": []})"));
    Start();
    Frames(2);
    EXPECT_TRUE(done_);
    EXPECT_EQ(Playing(), "short") << "what played before goes on";
}

TEST_F(SkeletonTasks, APlayEndsAtOnceOrWhenItsAnimationEndsAsAsked) {
    struct Case {
        const char* fields;
        float seconds;  // until the tree is over
    };
    for (const Case& c : {Case{R"("waitFinish": false)", 0.f}, Case{R"("waitFinish": true, "flipX": true)", 2.f}}) {
        // The fixed part ends with a comma, so the fields of a case must hold at least one JSON
        // member.
        ASSERT_TRUE(Load(std::string(R"({"type": "SkeletonAnimationPlay", "TargetSkeleton": {"ref": 2}, "animationReference": "long", )") +
                         c.fields + "}")) << log_.Dump();
        Start();
        int frames = 0;
        // The frame that Start runs is not counted. An action that ends at once may leave frames
        // at 0, and the tolerance of 3 frames covers the offset.
        while (!done_ && frames < 400) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(done_) << c.fields;
        EXPECT_NEAR(frames * kFrame, c.seconds, 3 * kFrame) << c.fields;
        EXPECT_EQ(Playing(), "long") << "left playing";
    }
    // Only the second case asks for flipX, so this looks at the scene loaded last.
    EXPECT_EQ(puppet_->skeleton()->ScaleX, -1.f);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
