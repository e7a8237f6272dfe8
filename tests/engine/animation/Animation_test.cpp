/*
 * Plays clips through the Animation component on a box and checks the values they leave on its
 * Transform and AnimProbe. The fixture gives each test a new box with a probe and an idle player;
 * a test adds clips, calls Play and steps the world with Frames. The first frame after Play shows
 * the clip at time 0 and 60 frames make a second, so Frames(1 + n) shows the pose at n/60 s. Clip
 * events arrive as calls on the probe, and mistakes are read from the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestTypes.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sk {
namespace {

using test::AnimProbe;

// 0 -> 2 on y over one second, an event at 0.51 s and one at the end.
std::shared_ptr<AnimationClip> Rise(const std::string& name, WrapMode mode = WrapMode::Once) {
    // The curve climbs 2 units per second, so y is twice the clip time: 0.25 s gives 0.5.
    auto clip = AnimationClip::Create(name);
    clip->SetCurve("", "Transform", "localPosition.y", AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f));
    clip->SetWrapMode(mode);
    // Passes the clip's name as the argument, so the probe's call list tells which clip sent the
    // event.
    clip->AddEvent({0.51f, "Say", std::string(name)});
    clip->AddEvent({1.f, "Hit", {}});
    return clip;
}

class AnimationTest : public test::AnimationWorld {
protected:
    void SetUp() override {
        AnimationWorld::SetUp();
        // Object, probe and player are made anew for each test, with no clip added and nothing
        // playing yet.
        box = SceneObject::Create("Box");
        probe = box->AddComponent<AnimProbe>();
        anim = box->AddComponent<Animation>();
    }
    float Y() const { return box->transform()->localPosition().y; }
    SceneObject* box = nullptr;
    AnimProbe* probe = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlaysOnceHoldsTheLastPoseAndStops) {
    anim->AddClip(Rise("Rise"), "Rise");
    EXPECT_FLOAT_EQ(anim->GetClip("Rise")->length(), 1.f);
    ASSERT_TRUE(anim->Play("Rise"));
    // Moved away from the clip's start on purpose: reading 0 in the next frame then proves that
    // the pose was written, not that the box never moved.
    box->transform()->setLocalPosition({0.f, 5.f, 0.f});
    Frames(1);  // the first pose shows in the frame of the call
    EXPECT_FLOAT_EQ(Y(), 0.f);
    EXPECT_TRUE(anim->IsPlaying("Rise"));
    Frames(30);  // 30 frames on: half a second
    EXPECT_NEAR(Y(), 1.f, 1e-4f);
    EXPECT_NEAR(anim->GetState("Rise")->normalizedTime(), 0.5f, 1e-4f);
    // This makes 60 frames after the first pose, the full second. In Once mode the last pose is
    // still written, and the clip has stopped by the end of that same frame.
    Frames(30);
    EXPECT_FLOAT_EQ(Y(), 2.f);
    EXPECT_FALSE(anim->IsPlaying("Rise"));
    EXPECT_FALSE(anim->isPlaying());
    // A value that the clip never produces, so any further write would show.
    box->transform()->setLocalPosition({0.f, 7.f, 0.f});
    Frames(3);  // stopped: nothing writes any more
    EXPECT_FLOAT_EQ(Y(), 7.f);
}

TEST_F(AnimationTest, EventsRunAtTheirFrameByName) {
    anim->AddClip(Rise("Rise"), "Rise");
    anim->Play("Rise");
    // Play itself samples nothing here; the first pose comes with the next frame, and both
    // expected frame numbers count from that one.
    const auto start = Time::frameCount() + 1;
    Frames(70);
    // 0.51 s is first passed 31 frames after the first pose; the end event comes with the last pose.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say Rise@" + std::to_string(start + 31),
                                                      "Hit@" + std::to_string(start + 60)}));
}

TEST_F(AnimationTest, AnEventWithoutReceiverIsLogged) {
    auto clip = AnimationClip::Create("Silent");
    // The clip lasts 0.2 s, or 12 frames, with its event half way. The 20 frames below cover both.
    clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0.f, 0.f, 0.2f, 1.f));
    clip->AddEvent({0.1f, "NoSuchMethod", {}});
    anim->AddClip(clip, "Silent");
    anim->Play("Silent");
    Frames(20);
    EXPECT_EQ(log_.Count(LogKind::Error, {"animation event \"NoSuchMethod\"", "Silent", "no receiver", "Box"}), 1)
        << log_.Dump();
    // The missing receiver costs one error, and the clip still runs on to its last pose.
    EXPECT_FLOAT_EQ(box->transform()->localPosition().x, 1.f);
}

TEST_F(AnimationTest, LoopsAndPingPongsWithEventsEveryPass) {
    anim->AddClip(Rise("Loop", WrapMode::Loop), "Loop");
    anim->Play("Loop");
    // The time is 75/60 = 1.25 s, which wraps to 0.25 and gives y = 0.5. Both events of the first
    // pass have run by then and none of the second.
    Frames(1 + 60 + 15);  // a quarter into the second pass
    EXPECT_NEAR(Y(), 0.5f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("Loop"));
    EXPECT_EQ(probe->calls.size(), 2u);
    // At 2.25 s the second pass is complete as well, which adds its two events.
    Frames(60);
    EXPECT_EQ(probe->calls.size(), 4u);

    anim->AddClip(Rise("Ping", WrapMode::PingPong), "Ping");
    // Starting another clip stops the looping one at once, before a frame has run.
    anim->Play("Ping");
    EXPECT_FALSE(anim->IsPlaying("Loop"));
    // 1.25 s folds back to 0.75 on the way down, so y is 1.5; a plain loop would show 0.5 here.
    Frames(1 + 60 + 15);  // back down a quarter
    EXPECT_NEAR(Y(), 1.5f, 1e-3f);
}

TEST_F(AnimationTest, ClampForeverKeepsPlayingAtTheEnd) {
    anim->AddClip(Rise("Hold"), "Hold");
    // The clip itself was made with Once; the mode set on its state is the one that counts for
    // playback.
    anim->GetState("Hold")->wrapMode = WrapMode::ClampForever;
    anim->Play("Hold");
    Frames(100);
    EXPECT_FLOAT_EQ(Y(), 2.f);
    EXPECT_TRUE(anim->IsPlaying("Hold"));
    EXPECT_EQ(probe->calls.size(), 2u);  // the end is passed once
}

TEST_F(AnimationTest, PlayingAgainDoesNotRewindAndAnotherClipStopsTheFirst) {
    anim->AddClip(Rise("A"), "A");
    anim->AddClip(Rise("B"), "B");
    anim->Play("A");
    Frames(31);
    // The state stands at 30/60 s here. A second Play of a running clip leaves that time alone, so
    // the next frame moves on to 31/60 and not back to 0.
    anim->Play("A");
    Frames(1);
    EXPECT_NEAR(anim->GetState("A")->time, 31.0 / 60.0, 1e-4);
    // The switch takes effect within the call: A is stopped and its time is back at 0 before the
    // next frame.
    anim->Play("B");
    EXPECT_FALSE(anim->IsPlaying("A"));
    EXPECT_DOUBLE_EQ(anim->GetState("A")->time, 0.0);
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 0.f);
    anim->Rewind();
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    // An unknown name gives false and a warning and changes nothing else.
    EXPECT_FALSE(anim->Play("Unknown"));
    EXPECT_TRUE(log_.Contains(LogKind::Warning, "animation state \"Unknown\" cannot be played"));
    EXPECT_EQ(anim->GetClip("Unknown"), nullptr);
}

TEST_F(AnimationTest, SampleAndStopShowAPoseAtOnce) {
    // A two-state switch: the first frame of the clip that leaves a state is that state's pose.
    auto off = AnimationClip::Create("Switch_Off");
    off->SetCurve("", "AnimProbe", "alpha", AnimationCurve::Linear(0.f, 1.f, 0.3f, 0.f));
    anim->AddClip(off, "Switch_Off");
    // Neither end of the curve nor its middle, so each value read below must come from a sample.
    probe->alpha = 0.4f;
    anim->Play("Switch_Off");
    // Half of the 0.3 s clip, where alpha has fallen from 1 to 0.5. Sample writes the pose in the
    // call, without a frame.
    anim->GetState("Switch_Off")->time = 0.15;
    anim->Sample();
    EXPECT_NEAR(probe->alpha, 0.5f, 1e-5f);
    // The order matters: Rewind sets the time to 0, Sample writes that pose (alpha 1), and Stop
    // then leaves it in place. The frames that follow do not touch it.
    anim->Rewind("Switch_Off");
    anim->Sample();
    anim->Stop();
    EXPECT_FLOAT_EQ(probe->alpha, 1.f);
    Frames(5);
    EXPECT_FLOAT_EQ(probe->alpha, 1.f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, ARunTimeSwingClipOnTheArrow) {
    auto* arrow = SceneObject::Create("Arrow");
    auto* swing = arrow->AddComponent<Animation>();
    auto clip = AnimationClip::Create(arrow->name());
    clip->SetWrapMode(WrapMode::Loop);
    // The flat tangents make each half symmetric, so the swing from 45 to -45 passes through 0
    // degrees at 0.25 s.
    clip->SetCurve("", "Transform", "localEulerAngles.z",
                   AnimationCurve({{0.f, 45.f, 0.f, 0.f}, {0.5f, -45.f, 0.f, 0.f}, {1.f, 45.f, 0.f, 0.f}}));
    swing->AddClip(clip, clip->name());
    swing->Play(clip->name());
    Frames(1);
    EXPECT_NEAR(arrow->transform()->localEulerAngles().z, 45.f, 1e-3f);
    Frames(15);  // 0.25 s: straight up
    Vector3 up = arrow->transform()->up();
    EXPECT_NEAR(up.x, 0.f, 1e-4f);
    EXPECT_NEAR(up.y, 1.f, 1e-4f);
    // Stop leaves the rotation as last written and does not return to the first pose.
    swing->Stop();
    Frames(10);  // frozen where it was
    EXPECT_NEAR(arrow->transform()->up().y, 1.f, 1e-4f);
}

TEST_F(AnimationTest, AnglesMixTheShortWayAndAStillPoseWritesNothing) {
    auto clip = AnimationClip::Create("Tilt");
    clip->SetWrapMode(WrapMode::Loop);
    clip->SetCurve("", "Transform", "localEulerAngles.z", AnimationCurve::Constant(0.f, 1.f, -10.f));
    anim->AddClip(clip, "Tilt");
    // With half weight the clip's value is mixed with the one the object already has: -20 and -10
    // give -15. Averaging the stored 340 with -10 would give 165.
    anim->GetState("Tilt")->weight = 0.5f;
    box->transform()->setLocalEulerAngles({0.f, 0.f, -20.f});  // reads back as 340
    anim->Play("Tilt");
    Frames(1);
    EXPECT_NEAR(box->transform()->up().x, std::sin(15.f * kDeg2Rad), 1e-4f);  // -15 degrees, not 165
    // At full weight this frame still turns the box from -15 to -10, so the version is read only
    // after it. From then on the constant curve yields the same angle, and the version must stand
    // still.
    anim->GetState("Tilt")->weight = 1.f;
    Frames(1);
    const auto version = box->transform()->version();
    Frames(5);
    EXPECT_EQ(box->transform()->version(), version);
}

TEST_F(AnimationTest, PlaysItsDefaultClipWhenItComesAlive) {
    // Neither file names its clip; the names used below come from the file names. This one raises
    // the alpha of the colour from 0 to 1 in half a second.
    WriteAsset("Resources/Anim/Panel_Open.json", R"({"type": "AnimationClip", "curves": [
        {"path": "", "type": "AnimProbe", "property": "color.a", "curve": [[0, 0, 2, 2], [0.5, 1, 2, 2]]}]})");
    WriteAsset("Resources/Anim/Panel_Close.json", R"({"type": "AnimationClip", "length": 0.3, "curves": [
        {"path": "", "type": "AnimProbe", "property": "color.a", "curve": [[0, 1], [0.3, 0]]}]})");
    // "clip" is the default that plays by itself and "clips" adds more, so the count is 2. The
    // starting alpha of 0.5 differs from both ends of the clip.
    WriteAsset("Resources/UI/Panel.json", R"({"template": {"name": "Panel", "components": [
        {"type": "AnimProbe", "color": [1, 1, 1, 0.5]},
        {"type": "Animation", "clip": "Anim/Panel_Open", "clips": ["Anim/Panel_Close"]}]}})");
    auto tpl = Resources::Load<ObjectTemplate>("UI/Panel");
    ASSERT_TRUE(tpl);
    SceneObject* panel = tpl->Instantiate();
    ASSERT_TRUE(panel) << log_.Dump();
    auto* a = panel->GetComponent<Animation>();
    auto* p = panel->GetComponent<AnimProbe>();
    // Already playing when Instantiate returns, before any frame.
    EXPECT_TRUE(a->IsPlaying("Panel_Open"));
    EXPECT_EQ(a->GetClipCount(), 2);
    ASSERT_TRUE(a->GetClip("Panel_Close"));
    EXPECT_FLOAT_EQ(a->GetClip("Panel_Close")->length(), 0.3f);
    Frames(1);
    EXPECT_FLOAT_EQ(p->color.a, 0.f);
    // The clip needs 30 frames; the rest show that its last pose holds.
    Frames(40);
    EXPECT_FLOAT_EQ(p->color.a, 1.f);
    panel->SetActive(false);
    panel->SetActive(true);  // alive again: the default clip starts over
    Frames(1);
    EXPECT_FLOAT_EQ(p->color.a, 0.f);
    EXPECT_TRUE(log_.entries().empty()) << log_.Dump();
}

TEST_F(AnimationTest, FollowsTheTimeScaleUnlessUnscaled) {
    anim->AddClip(Rise("Rise"), "Rise");
    auto* other = SceneObject::Create("Other");
    auto* unscaled = other->AddComponent<Animation>();
    unscaled->useUnscaledTime = true;
    unscaled->AddClip(Rise("Rise"), "Rise");
    anim->Play("Rise");
    unscaled->Play("Rise");
    Frames(1);
    // Set after the first frame, when both players stand at time 0. Only the unscaled one moves
    // during the next 30 frames, to 0.5 s and y = 1.
    Time::setTimeScale(0.f);
    Frames(30);
    EXPECT_FLOAT_EQ(Y(), 0.f);
    EXPECT_NEAR(other->transform()->localPosition().y, 1.f, 1e-4f);
    Time::setTimeScale(1.f);
}

TEST_F(AnimationTest, ACopyKeepsClipsAddedAtRunTime) {
    anim->AddClip(Rise("Rise"), "Rise");
    // Turned off before the copy is made, so that the copy has no cause to start playing by
    // itself.
    anim->playAutomatically = false;
    SceneObject* copy = SceneObject::Instantiate(box);
    auto* a = copy->GetComponent<Animation>();
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->GetClip("Rise"));
    // The copy refers to the same clip object, not to a duplicate of it.
    EXPECT_EQ(a->GetClip("Rise"), anim->GetClip("Rise"));
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, PlayersLeaveTheStepWhenDisabledOrDestroyed) {
    anim->AddClip(Rise("Rise"), "Rise");
    anim->Play("Rise");
    const auto before = AnimationSystem::playerCount();
    anim->SetEnabled(false);
    // The player leaves the count within the SetEnabled call, with no frame in between.
    EXPECT_EQ(AnimationSystem::playerCount(), before - 1);
    Frames(5);
    EXPECT_FLOAT_EQ(Y(), 0.f);  // never sampled while disabled
    // Enabled again first, so that the destroy meets an enabled component. The count must again
    // end one below `before`.
    anim->SetEnabled(true);
    Object::Destroy(box);
    Frames(2);
    EXPECT_EQ(AnimationSystem::playerCount(), before - 1);
}

}  // namespace
}  // namespace sk
