/*
 * Checks animation clips from loading to playing: a clip is read from a JSON asset or built in
 * code, then sampled at chosen times onto a small tree of objects whose fields are compared. The
 * fixture's tree has the paths that the sample clip names, so both have to change together. Two
 * further tests cover trouble, a curve whose target is missing while playing and a file full of
 * mistakes given to the content check.
 */
#include <gtest/gtest.h>

#include "AnimationTestTypes.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace sk {
namespace {

using test::AnimProbe;

// Keys are [time, value, arriving slope, leaving slope]. The slopes of the first two curves equal
// the rise between their keys, 2 and -1 per second, which makes them straight lines. "Infinity" as
// the leaving slope makes a step, so the spark stays off until 0.5 and then switches on. The
// events are out of time order on purpose for the loading test.
constexpr const char* kLidOpen = R"({"type": "AnimationClip", "wrapMode": "Once",
  "curves": [
    {"path": "Lid", "type": "Transform", "property": "localPosition.y", "curve": [[0, 0, 2, 2], [1, 2, 2, 2]]},
    {"path": "Lid", "type": "AnimProbe", "property": "color.a", "curve": [[0, 1, -1, -1], [1, 0, -1, -1]]},
    {"path": "Lid/Spark", "type": "SceneObject", "property": "active",
     "curve": [[0, 0, 0, "Infinity"], [0.5, 1, 0, "Infinity"]]}],
  "events": [{"time": 1, "function": "Hit"}, {"time": 0.51, "function": "Say", "arg": "open"}]})";

// The tree is Box, Lid, Spark, one inside the other. Clips are sampled on Box, so paths begin
// below it: "Lid" and "Lid/Spark".
class AnimationClipTest : public test::AnimationWorld {
protected:
    void SetUp() override {
        AnimationWorld::SetUp();
        root = SceneObject::Create("Box");
        lid = SceneObject::Create("Lid");
        lid->transform()->SetParent(root->transform(), false);
        spark = SceneObject::Create("Spark");
        spark->transform()->SetParent(lid->transform(), false);
        probe = lid->AddComponent<AnimProbe>();
    }
    SceneObject* root = nullptr;
    SceneObject* lid = nullptr;
    SceneObject* spark = nullptr;
    AnimProbe* probe = nullptr;
};

TEST_F(AnimationClipTest, LoadsFromTheResourcesWithItsFileName) {
    WriteAsset("Resources/Anim/Box_Open.json", kLidOpen);
    auto clip = Resources::Load<AnimationClip>("Anim/Box_Open");
    ASSERT_TRUE(clip) << log_.Dump();
    EXPECT_EQ(clip->name(), "Box_Open");
    EXPECT_FLOAT_EQ(clip->length(), 1.f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::Once);
    EXPECT_EQ(clip->curves().size(), 3u);
    // Stops the test on a wrong count, since the lines below index into the events.
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "Say");  // in time order
    EXPECT_EQ(std::get<std::string>(clip->events()[0].arg), "open");
    // A second load must return the very same clip, not an equal copy.
    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Box_Open"), clip);
}

TEST_F(AnimationClipTest, SamplesPositionAlphaAndActiveOntoTheTree) {
    WriteAsset("Resources/Anim/Box_Open.json", kLidOpen);
    auto clip = Resources::Load<AnimationClip>("Anim/Box_Open");
    ASSERT_TRUE(clip);
    // At a quarter of a second the lid is at 2 * 0.25 = 0.5 and alpha at 1 - 0.25 = 0.75. The
    // spark's step has not reached its key at 0.5, so it is still inactive.
    clip->SampleAnimation(root, 0.25f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(probe->color.a, 0.75f, 1e-5f);
    EXPECT_FALSE(spark->activeSelf());
    clip->SampleAnimation(root, 0.75f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 1.5f, 1e-5f);
    EXPECT_NEAR(probe->color.a, 0.25f, 1e-5f);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_FLOAT_EQ(probe->color.r, 1.f);  // the other parts of the colour are left as they were
    clip->SampleAnimation(root, 5.f);  // past the end: the last pose
    EXPECT_NEAR(lid->transform()->localPosition().y, 2.f, 1e-5f);
}

// The length follows the latest curve end or event: 2 from the scale curve, then 2.5 from the
// event. Path, type and property together identify a curve, so setting the same three again
// replaces it, and setting an empty curve removes it. An explicit length can go past the content.
TEST_F(AnimationClipTest, BuiltAtRunTime) {
    auto clip = AnimationClip::Create("Wobble");
    clip->SetCurve("", "Transform", "localScale.x", AnimationCurve::Linear(0.f, 1.f, 2.f, 3.f));
    clip->SetCurve("Lid", "AnimProbe", "alpha", AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f));
    EXPECT_FLOAT_EQ(clip->length(), 2.f);
    clip->AddEvent({2.5f, "Hit", {}});
    EXPECT_FLOAT_EQ(clip->length(), 2.5f);
    // Changing a curve must also change the revision, which lets a user of the clip notice that it
    // is no longer the same.
    const auto revision = clip->revision();
    clip->SetCurve("", "Transform", "localScale.x", AnimationCurve::Linear(0.f, 1.f, 1.f, 5.f));
    EXPECT_NE(clip->revision(), revision);
    EXPECT_EQ(clip->curves().size(), 2u);  // replaced, not added
    clip->SampleAnimation(root, 0.5f);
    // The new curve runs from 1 to 5 in one second and gives 3 at its middle; the replaced one
    // would give 1.5.
    EXPECT_NEAR(root->transform()->localScale().x, 3.f, 1e-5f);
    EXPECT_NEAR(probe->alpha, 1.f, 1e-5f);
    clip->SetCurve("Lid", "AnimProbe", "alpha", AnimationCurve());
    EXPECT_EQ(clip->curves().size(), 1u);
    clip->SetLength(4.f);
    EXPECT_FLOAT_EQ(clip->length(), 4.f);
}

TEST_F(AnimationClipTest, AMissingTargetIsReportedOnceAndTheRestStillPlays) {
    auto clip = AnimationClip::Create("Partial");
    // The curve without a target is set first, so the second one plays only if the missing object
    // does not end the sampling.
    clip->SetCurve("Gone", "Transform", "localPosition.x", AnimationCurve::Constant(0.f, 1.f, 9.f));
    clip->SetCurve("Lid", "AnimProbe", "alpha", AnimationCurve::Constant(0.f, 1.f, 0.3f));
    clip->SampleAnimation(root, 0.5f);
    EXPECT_NEAR(probe->alpha, 0.3f, 1e-6f);
    EXPECT_EQ(log_.Count(LogKind::Warning, {"Partial", "no object at \"Gone\""}), 1) << log_.Dump();
}

TEST_F(AnimationClipTest, TheContentCheckNamesBadCurves) {
    // One file with several independent mistakes: a part that positions lack, an unknown type, two
    // curves on one property, a negative event time and a misspelled event field. The two alpha
    // curves clash although their keys are at different times.
    WriteAsset("Resources/Anim/Bad.json", R"({"type": "AnimationClip", "curves": [
        {"path": "", "type": "Transform", "property": "localPosition.q", "curve": [[0, 0]]},
        {"path": "", "type": "Nothing", "property": "alpha", "curve": [[0, 0]]},
        {"path": "", "type": "AnimProbe", "property": "alpha", "curve": [[0, 0]]},
        {"path": "", "type": "AnimProbe", "property": "alpha", "curve": [[1, 0]]}],
      "events": [{"time": -1, "function": "Hit"}, {"time": 0, "fn": "Hit"}]})");
    ContentChecker::Report report;
    ContentChecker::CheckResourceFile("Anim/Bad", report);
    std::string all;
    // The errors are joined because the test asks only that each one is there, not in which order
    // they come. Finding them together shows that the check does not stop at the first mistake.
    for (auto& e : report.errors) all += e + "\n";
    EXPECT_EQ(report.assets, 1);
    EXPECT_NE(all.find("Resources/Anim/Bad.json"), std::string::npos) << all;
    EXPECT_NE(all.find("(x, y, z)"), std::string::npos) << all;
    EXPECT_NE(all.find("no component type \"Nothing\""), std::string::npos) << all;
    EXPECT_NE(all.find("two curves drive"), std::string::npos) << all;
    EXPECT_NE(all.find("0 or more"), std::string::npos) << all;
    EXPECT_NE(all.find("unknown event field \"fn\""), std::string::npos) << all;
}

}  // namespace
}  // namespace sk
