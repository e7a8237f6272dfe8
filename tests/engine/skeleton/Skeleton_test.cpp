/*
 * Runs one small hero skeleton through the whole 2D animation path: atlas text, JSON data, posed
 * bones, animation tracks, attachments, and finally render meshes and an animator. The fixture
 * writes the atlas, its picture and the skeleton file into a test world, and the tests load them
 * through Resources. Expected positions are worked out by hand from that data, whose lengths are
 * authored in pixels and halved by its scale of 0.5. Most tests follow the order the code needs:
 * advance the state, apply it to the skeleton, update the world transforms, then read bones or
 * vertices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SerializeContext.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AtlasAsset.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "support/TestWorld.h"

namespace sk::test {
namespace {

// hat is trimmed: 16x8 pixels remain of an original 20x10, with 2 cut off at the left and 1 at the
// bottom. hat2 gives neither orig nor offset and so counts as untrimmed. The error cases and uv
// checks rely on these numbers.
constexpr const char* kAtlas = R"(T.svg
size: 64, 32
body
  rotate: false
  xy: 0, 0
  size: 32, 32
  orig: 32, 32
  offset: 0, 0
  index: -1
hat
  xy: 32, 0
  size: 16, 8
  orig: 20, 10
  offset: 2, 1
hat2
  xy: 32, 16
  size: 16, 8
)";

// The rectangles lie where the atlas puts its regions: body red, hat green, hat2 blue.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect width="32" height="32" fill="#f00"/>)"
    R"(<rect x="32" width="16" height="8" fill="#0f0"/><rect x="32" y="16" width="16" height="8" fill="#00f"/></svg>)";

// A root, an arm 10 units up the root, and a hand 4 units along the arm; a region on the hand and a
// weighted mesh over arm and hand.
Json SkeletonJson() {
    // A mesh vertex is written as a bone count, then bone index, x, y and weight for each bone.
    // The group 2, 1, 0, 0, 0.5, 2, 0, 0, 0.5 thus ties one vertex half to bone 1 (arm) and half
    // to bone 2 (hand). Slots are numbered in file order, body 0, hat 1 and skin 2, and the tests
    // use those indices. Each call parses a new copy, so a caller may alter its own.
    return Json::parse(R"({"type": "SkeletonDataAsset", "atlas": "Hero/T", "scale": 0.5,
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 20},
                {"name": "hand", "parent": "arm", "x": 8, "rotation": 90}],
      "slots": [{"name": "body", "bone": "arm", "attachment": "body"},
                {"name": "hat", "bone": "hand", "attachment": "hat"},
                {"name": "skin", "bone": "arm", "attachment": "band"}],
      "skins": [{"name": "default", "attachments": {
          "body": {"body": {"width": 32, "height": 32}},
          "hat": {"hat": {"width": 20, "height": 10}, "hat2": {"width": 20, "height": 10}},
          "skin": {"band": {"kind": "mesh", "path": "body", "uvs": [0, 0, 1, 0, 0, 1],
                            "triangles": [0, 1, 2],
                            "vertices": [1, 1, 0, 0, 1,   2, 1, 0, 0, 0.5, 2, 0, 0, 0.5,   1, 2, 2, 0, 1]}}}},
                {"name": "fancy", "attachments": {"skin": {"band": {"kind": "linkedmesh", "parent": "band",
                                                                    "skin": "default", "path": "hat2"}}}}],
      "animations": [
        {"name": "raise", "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
        {"name": "hop", "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                                                          {"time": 0.5, "x": 0, "y": 10}]}},
         "slots": {"hat": {"attachment": [{"time": 0.25, "name": "hat2"}, {"time": 0.75, "name": null}]}},
         "drawOrder": [{"time": 0.5, "offsets": [{"slot": "body", "offset": 2}]}]},
        {"name": "bend", "deform": {"default": {"skin": {"band": [{"time": 0, "offset": 0, "vertices": [4, 0]},
                                                                  {"time": 1, "offset": 0, "vertices": [8, 0]}]}}}}],
      "mixes": [{"from": "raise", "to": "hop", "duration": 0.2}]})");
}

class SkeletonTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Resources::Load takes these paths without the Resources folder and the extension: this
        // file is "Hero/T".
        WriteAsset("Resources/Hero/T.atlas", kAtlas);
        WriteAsset("Resources/Hero/T.svg", kSvg);
        WriteAsset("Resources/Hero/TData.json", SkeletonJson().dump());
    }
    std::shared_ptr<const SkeletonData> Data() {
        auto asset = Resources::Load<SkeletonDataAsset>("Hero/TData");
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void. On failure the captured log is printed and the caller gets null.
        EXPECT_TRUE(asset && asset->data()) << log_.Dump();
        return asset ? asset->data() : nullptr;
    }
    static std::vector<std::string> Errors(const Json& file) {
        // The path is only a label that the messages must carry; no such file is written. The
        // asset itself is ignored, since the collected errors are the result.
        ReadContext ctx("Hero/Bad.json");
        auto asset = SettingsAsset::FromJson(file, &typeid(SkeletonDataAsset), ctx);
        return ctx.errors();
    }
};

// Positions pass through sines and cosines, so each component may be off by 1e-4.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(SkeletonTest, AtlasKeepsRegionsInFileOrderWithTheirPlaceOnThePage) {
    std::string error;
    auto atlas = Atlas::Parse(kAtlas, error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->regions().size(), 3u);
    EXPECT_EQ(atlas->regions()[0].name, "body");
    EXPECT_EQ(atlas->regions()[2].name, "hat2");
    const AtlasRegion* hat = atlas->FindRegion("hat");
    ASSERT_TRUE(hat);
    // The file counts rows from the top; uvs from the bottom.
    EXPECT_FLOAT_EQ(hat->u, 0.5f);
    // hat starts at x 32 and is 16 wide on a page of 64, so u runs from 32/64 to 48/64. It takes
    // the top 8 of 32 rows, so v2 is 1 and v is 1 - 8/32 = 0.75.
    EXPECT_FLOAT_EQ(hat->u2, 0.75f);
    EXPECT_FLOAT_EQ(hat->v2, 1.f);
    EXPECT_FLOAT_EQ(hat->v, 0.75f);
    EXPECT_EQ(hat->originalWidth, 20);
    EXPECT_EQ(atlas->regions()[2].originalWidth, 16);  // untrimmed: orig is the size
    EXPECT_EQ(atlas->FindRegion("none"), nullptr);
}

TEST_F(SkeletonTest, AtlasMistakesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"p.svg\nsize: 10, 10\nr\n  xy: 0, 0\n  size: 20, 5\n", "region \"r\" lies outside its page"},
        {"p.svg\nsize: 10, 10\nr\n  xy: a, 0\n", "line 4: \"xy\" of region \"r\" has a bad value"},
        {"p.svg\nsize: 10, 10\nr\n  spin: 3\n", "line 4: unknown region property \"spin\""},
        {"p.svg\nr\n  xy: 0, 0\n  size: 2, 2\n", "page \"p.svg\" has no size"},
        {"  xy: 0, 0\n", "line 1: a property before the first page"},
        {"p.svg\nsize: 10, 10\nr\n  size 2\n", "line 4: expected \"key: value\""},
        {"", "no pages"},
    };
    for (auto& [text, says] : cases) {
        std::string error;
        EXPECT_FALSE(Atlas::Parse(text, error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << text << " -> " << error;
    }
}

TEST_F(SkeletonTest, BonesPoseFromTheirParentsAtTheImportScale) {
    Skeleton skeleton(Data());
    skeleton.UpdateWorldTransform();
    // These references stay valid through the test and show the new pose after each
    // UpdateWorldTransform.
    const Bone& arm = *skeleton.FindBone("arm");
    const Bone& hand = *skeleton.FindBone("hand");
    ExpectNear({arm.worldX, arm.worldY}, {0, 10});   // 20 authored pixels at scale 0.5
    ExpectNear({hand.worldX, hand.worldY}, {4, 10});
    EXPECT_NEAR(hand.worldRotationX(), 90.f, 1e-3f);
    // Turning the arm carries the hand round it: the hand's offset (4, 0) turns with the arm.
    skeleton.FindBone("arm")->rotation = 90.f;
    // Setting rotation changes only the local pose; the world values read below follow with this
    // call.
    skeleton.UpdateWorldTransform();
    ExpectNear({hand.worldX, hand.worldY}, {0, 14});
    // 180 and -180 are the same direction and rounding may give either, so the sign is dropped.
    EXPECT_NEAR(std::fabs(hand.worldRotationX()), 180.f, 1e-3f);
    // A flipped skeleton mirrors every bone.
    skeleton.ScaleX = -1;
    skeleton.UpdateWorldTransform();
    // The hand stands at x 0 here, where a mirror image changes nothing. Turning the arm back
    // below moves it to x 4 unflipped, so the flip shows as -4.
    ExpectNear({hand.worldX, hand.worldY}, {0, 14});
    skeleton.FindBone("arm")->rotation = 0.f;
    skeleton.UpdateWorldTransform();
    ExpectNear({hand.worldX, hand.worldY}, {-4, 10});
}

TEST_F(SkeletonTest, AnimationsPoseAtTheirTimesWithTheirCurves) {
    auto data = Data();
    Skeleton skeleton(data);
    SkeletonAnimationState state(data);
    ASSERT_TRUE(state.SetAnimation(0, "raise", false));
    struct Case {
        float at;
        Vector2 hand;
    };
    // The arm turns 0 -> 90 degrees over a second, linearly; the hand sits 4 units along it.
    const float s = std::sqrt(0.5f) * 4.f;
    // At half a second the arm is at 45 degrees, so the hand lies 2.83 to the right of the arm and
    // 2.83 above it. The repeated last row advances by zero and must keep the end pose.
    const Case cases[] = {{0.f, {4, 10}}, {0.5f, {s, 10 + s}}, {1.f, {0, 14}}, {1.f, {0, 14}}};
    float now = 0.f;
    for (const Case& c : cases) {
        // Update takes elapsed time, while the table holds absolute times: the steps are 0, 0.5,
        // 0.5 and 0.
        state.Update(c.at - now);
        now = c.at;
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        const Bone& hand = *skeleton.FindBone("hand");
        ExpectNear({hand.worldX, hand.worldY}, c.hand);
    }
    // Stepped: the root holds 0 until the next key, then jumps.
    ASSERT_TRUE(state.SetAnimation(0, "hop", false));
    state.Update(0.49f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("root")->y, 0.f);
    // Moves from 0.49 to 0.51, across the key at 0.5. Its 10 authored pixels are 5 units at the
    // scale.
    state.Update(0.02f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("root")->y, 5.f);
}

TEST_F(SkeletonTest, BezierCurvesEaseBetweenKeys) {
    // The four numbers are the curve's two control points, (0.42, 0) and (0.58, 1). They mirror
    // each other about the middle, so half the time gives half the value.
    SkeletonCurve ease{SkeletonCurve::Kind::Bezier, 0.42f, 0.f, 0.58f, 1.f};
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-4f);  // symmetric
    EXPECT_LT(ease.Evaluate(0.2f), 0.2f);             // slow out of the first key
    EXPECT_GT(ease.Evaluate(0.8f), 0.8f);
    EXPECT_NEAR(ease.Evaluate(1.f), 1.f, 1e-4f);
    // With control points on the diagonal at one and two thirds the curve is a straight line, so
    // Evaluate must return its input at any time.
    SkeletonCurve straight{SkeletonCurve::Kind::Bezier, 1.f / 3, 1.f / 3, 2.f / 3, 2.f / 3};
    for (float t : {0.1f, 0.37f, 0.9f}) EXPECT_NEAR(straight.Evaluate(t), t, 1e-4f);
}

TEST_F(SkeletonTest, ANewAnimationFadesInOverTheMixTime) {
    auto data = Data();
    Skeleton skeleton(data);
    SkeletonAnimationState state(data);
    state.SetAnimation(0, "raise", true);
    // Just short of a second, because a full second would wrap the looping animation back to angle
    // 0.
    state.Update(1.f - 1e-4f);  // the arm at 90
    state.SetAnimation(0, "hop", false);
    state.Update(0.1f);  // half way through the 0.2 s mix
    state.Apply(skeleton);
    // hop keys no rotation, so the arm keeps raise's pose weighted by what is left of the fade;
    // raise (looping) has moved on 0.1 s.
    const float raise = 90.f * std::fmod(1.f - 1e-4f + 0.1f, 1.f);
    // raise has wrapped round to 0.0999 s, where its angle is about 8.99 degrees, and that whole
    // angle is expected half way through the mix.
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, raise, 0.05f);
    EXPECT_TRUE(state.GetCurrent(0)->mixingFrom);
    // 0.21 s in total, past the 0.2 s mix. The old entry is released, and the arm, which hop does
    // not key, returns to its setup angle.
    state.Update(0.11f);
    state.Apply(skeleton);
    EXPECT_FALSE(state.GetCurrent(0)->mixingFrom);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 0.f);
}

TEST_F(SkeletonTest, CompleteIsRaisedAtTheEndAndEveryLoop) {
    auto data = Data();
    SkeletonAnimationState state(data);
    int completes = 0;
    state.Complete.Add([&](SkeletonTrackEntry&) { ++completes; });
    state.SetAnimation(0, "raise", true);
    // raise lasts one second, so 2.5 seconds pass its end at 1 and at 2; the unfinished third loop
    // raises nothing.
    for (int i = 0; i < 150; ++i) state.Update(1.f / 60.f);  // 2.5 loops
    EXPECT_EQ(completes, 2);
    state.SetAnimation(0, "raise", false);
    // Without looping the end is reported once, although time runs on for another 1.5 seconds, and
    // the animation time stays at the end.
    for (int i = 0; i < 150; ++i) state.Update(1.f / 60.f);
    EXPECT_EQ(completes, 3);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->animationTime(), 1.f);
    // A queued animation starts when the one before ends.
    state.SetAnimation(0, "raise", false);
    ASSERT_TRUE(state.AddAnimation(0, "hop", false, 0.f));
    // 61 steps are just over one second; 60 could fall short of the end through rounding.
    for (int i = 0; i < 61; ++i) state.Update(1.f / 60.f);
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "hop");
}

TEST_F(SkeletonTest, AttachmentAndDrawOrderKeysChangeTheSlots) {
    auto data = Data();
    Skeleton skeleton(data);
    SkeletonAnimationState state(data);
    state.SetAnimation(0, "hop", false);
    const Slot& hat = *skeleton.FindSlot("hat");
    // Steps, not times: they add up to 0.1, 0.3 and 0.8, one before the first key at 0.25, one
    // between the keys and one after the second at 0.75. The null name stands for that last key,
    // which empties the slot.
    const std::pair<float, const char*> attachments[] = {{0.1f, "hat"}, {0.2f, "hat2"}, {0.5f, nullptr}};
    for (auto [step, name] : attachments) {
        state.Update(step);
        state.Apply(skeleton);
        if (name) {
            ASSERT_TRUE(hat.attachment()) << step;
            EXPECT_EQ(hat.attachment()->name, name);
        } else {
            EXPECT_FALSE(hat.attachment());
        }
    }
    // body moved two places up: drawn last.
    EXPECT_EQ(skeleton.drawOrder, (std::vector<int>{1, 2, 0}));
    // Undoes both kinds of key at once: the order is the file's again and the emptied slot has its
    // hat back.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.drawOrder, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(hat.attachment()->name, "hat");
}

TEST_F(SkeletonTest, WeightedMeshesFollowTheirBonesAndDeformKeys) {
    auto data = Data();
    Skeleton skeleton(data);
    skeleton.UpdateWorldTransform();
    const Slot& band = *skeleton.FindSlot("skin");
    // The slot holds its attachment through the base type, so the cast also proves that "band" was
    // read as a mesh.
    auto* mesh = dynamic_cast<const MeshAttachment*>(band.attachment().get());
    ASSERT_TRUE(mesh);
    std::vector<float> world;
    mesh->ComputeWorldVertices(band, world);
    // Vertex 0 at the arm's origin; vertex 1 half there, half at the hand's; vertex 2 one unit along the hand.
    ASSERT_EQ(world.size(), 6u);
    ExpectNear({world[0], world[1]}, {0, 10});
    // Half of the arm's origin (0, 10) plus half of the hand's (4, 10).
    ExpectNear({world[2], world[3]}, {2, 10});
    ExpectNear({world[4], world[5]}, {4, 11});  // the hand is turned 90: its x axis points up
    SkeletonAnimationState state(data);
    state.SetAnimation(0, "bend", false);
    // Half way between the keys the x offset of vertex 0 is (4 + 8) / 2 = 6. bend turns no bone,
    // so the move comes from the deform keys alone.
    state.Update(0.5f);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    mesh->ComputeWorldVertices(band, world);
    ExpectNear({world[0], world[1]}, {3, 10});  // 6 authored pixels at scale 0.5
}

TEST_F(SkeletonTest, RemappedAttachmentsKeepTheirPlaceWithAnotherRegion) {
    auto data = Data();
    auto asset = Resources::Load<AtlasAsset>("Hero/T");
    ASSERT_TRUE(asset);
    const Atlas& atlas = asset->atlas();
    const AtlasRegion& hat2 = *atlas.FindRegion("hat2");
    Skeleton skeleton(data);
    auto hat = std::dynamic_pointer_cast<RegionAttachment>(skeleton.FindSlot("hat")->attachment());
    ASSERT_TRUE(hat);
    // The copy keeps the attachment's size and place and takes the texture coordinates and
    // trimming of the new region.
    auto copy = std::dynamic_pointer_cast<RegionAttachment>(hat->CopyWithRegion(hat2, atlas.pages()[0], "dressed"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "dressed");
    EXPECT_FLOAT_EQ(copy->width, hat->width);
    // Corner 0 is the lower left and takes the region's u; corner 2 is at the top and takes v2.
    EXPECT_FLOAT_EQ(copy->uvs[0].x, hat2.u);
    EXPECT_FLOAT_EQ(copy->uvs[2].y, hat2.v2);
    // hat is trimmed (16x8 of 20x10, offset 2,1): its corners sit inside the rectangle; hat2 is not.
    ExpectNear(hat->offsets[0], {-5 + 1, -2.5f + 0.5f});
    // The rectangle is 20x10 at scale 0.5, so its lower left corner is (-5, -2.5). The trim of 2
    // and 1 moves hat's corner inwards by 1 and 0.5, while hat2 fills the rectangle.
    ExpectNear(copy->offsets[0], {-5, -2.5f});
    // A made region attachment is the region's original size at the scale.
    auto made = RegionAttachment::FromRegion(*atlas.FindRegion("hat"), atlas.pages()[0], "made", data->scale);
    // 20x10 at scale 0.5; the trimmed size would have given 8x4.
    EXPECT_FLOAT_EQ(made->width, 10.f);
    EXPECT_FLOAT_EQ(made->height, 5.f);
    // Meshes: a copy of a linked mesh links to the root mesh, never to the link.
    const SkeletonSkin& fancy = *data->FindSkin("fancy");
    // 2 is the index of the slot "skin", since skins are searched by slot index and attachment
    // name.
    auto linked = std::dynamic_pointer_cast<const MeshAttachment>(fancy.Find(2, "band"));
    ASSERT_TRUE(linked && linked->parentMesh);
    auto root = data->skins[0].Find(2, "band");
    EXPECT_EQ(linked->parentMesh.get(), root.get());
    auto again = std::dynamic_pointer_cast<const MeshAttachment>(linked->CopyWithRegion(*atlas.FindRegion("body"), atlas.pages()[0], "x"));
    // Linking to the root keeps chains one step long, however often a linked mesh is copied.
    EXPECT_EQ(again->parentMesh.get(), root.get());
    // uvs are flat pairs, so index 2 is the u of vertex 1. It is authored as 1, the region's right
    // edge, which is 32/64 = 0.5 for body.
    EXPECT_FLOAT_EQ(again->uvs[2], atlas.FindRegion("body")->u2);
}

TEST_F(SkeletonTest, SkinsSwapTheAttachmentsTheyHave) {
    auto data = Data();
    Skeleton skeleton(data);
    auto plain = skeleton.FindSlot("skin")->attachment();
    ASSERT_TRUE(skeleton.SetSkin("fancy"));
    // Both skins call this attachment "band", so the objects are compared and not the names.
    EXPECT_NE(skeleton.FindSlot("skin")->attachment(), plain);
    EXPECT_EQ(skeleton.FindSlot("hat")->attachment()->name, "hat");  // not in fancy: the default's stays
    EXPECT_FALSE(skeleton.SetSkin("none"));
    EXPECT_FALSE(skeleton.SetAttachment("hat", "nothing"));
    EXPECT_TRUE(skeleton.SetAttachment("hat", ""));
    EXPECT_FALSE(skeleton.FindSlot("hat")->attachment());
}

TEST_F(SkeletonTest, ContentMistakesAreNamedWithTheirPath) {
    struct Case {
        // A JSON pointer into the valid skeleton file. The value replaces what is there, or adds a
        // key that the file lacks, such as a slot's blend.
        const char* pointer;
        Json value;
        const char* says;
    };
    // The first row shows that a parent must be listed before its child: hand exists, but comes
    // after arm. The numbers lie just outside their ranges: the mesh has vertices 0 to 2, so index
    // 5 is too high, and body, first of three slots, can move up by 2 at most.
    const Case cases[] = {
        {"/bones/1/parent", "hand", "bones/1/parent: no bone \"hand\" before this one"},
        {"/slots/0/bone", "leg", "slots/0/bone: no bone \"leg\""},
        {"/slots/0/blend", "multiply", "slots/0/blend: expected \"normal\" or \"additive\""},
        {"/skins/0/attachments/body/body/path", "cape", "skins/0/attachments/body/body/path: the atlas has no region \"cape\""},
        {"/skins/0/attachments/skin/band/triangles", Json::array({0, 1, 5}), "vertex index 5 out of range"},
        {"/animations/0/bones/arm/rotate/1/time", -1, "rotate/1/time: key times start at 0"},
        {"/animations/0/bones/arm/rotate/0/curve", "wobbly", "rotate/0/curve: expected \"linear\""},
        {"/animations/1/slots/hat/attachment/0/name", "crown", "no skin has an attachment \"crown\""},
        {"/animations/1/drawOrder/0/offsets/0/offset", 5, "slot \"body\" cannot move by 5"},
        {"/skins/1/attachments/skin/band/parent", "cape", "no mesh \"cape\""},
        {"/mixes/0/to", "fly", "mixes/0: a mix names two animations"},
        {"/scale", 0, "scale: the import scale is more than 0"},
        {"/slots/1/attachment", "crown", "the default skin has no attachment \"crown\""},
    };
    for (const Case& c : cases) {
        // A new copy for each row, so no earlier mistake is still in the file.
        Json file = SkeletonJson();
        file[Json::json_pointer(c.pointer)] = c.value;
        std::string all;
        // All messages are joined, because one wrong value may cause more than one and the order
        // does not matter here.
        for (auto& e : Errors(file)) all += e + "\n";
        EXPECT_NE(all.find(c.says), std::string::npos) << c.pointer << " -> " << all;
        EXPECT_NE(all.find("Hero/Bad.json"), std::string::npos) << all;
    }
    // The unaltered file must give no errors, which ties the messages above to the altered values.
    EXPECT_TRUE(Errors(SkeletonJson()).empty());
}

TEST_F(SkeletonTest, TheRendererSplitsItsMeshesByPageAndBlend) {
    auto data = Data();
    auto* object = SceneObject::Create("Hero");
    auto* renderer = object->AddComponent<SkeletonRenderer>();
    int rebuilds = 0;
    // Added before Initialize so that the first rebuild is counted too.
    renderer->Rebuilt.Add([&](SkeletonRenderer&) { ++rebuilds; });
    renderer->skeletonData = Resources::Load<SkeletonDataAsset>("Hero/TData");
    renderer->animation = "raise";
    ASSERT_TRUE(renderer->Initialize(true));
    EXPECT_EQ(rebuilds, 1);
    const auto& meshes = renderer->BuildMeshes();
    ASSERT_EQ(meshes.size(), 1u);  // one page, one blend
    // body and hat are quads with 4 vertices and 6 triangle indices each; band is a single
    // triangle with 3 and 3. One page and one blend let all of them share a mesh.
    EXPECT_EQ(meshes[0].mesh.vertices.size(), 4u + 4u + 3u);
    EXPECT_EQ(meshes[0].mesh.triangles.size(), 6u + 6u + 3u);
    Frames(30);
    // Thirty frames are about half a second at 90 degrees a second. The tolerance of 2 degrees
    // allows for one frame more or less, which is 1.5 degrees.
    EXPECT_NEAR(renderer->skeleton()->FindBone("arm")->rotation, 45.f, 2.f);
    renderer->skeleton()->FindSlot("hat")->color.a = 0.f;  // invisible slots draw nothing
    EXPECT_EQ(renderer->BuildMeshes()[0].mesh.vertices.size(), 4u + 3u);
    // Initializing again rebuilds even though the data is unchanged, so the event comes a second
    // time.
    ASSERT_TRUE(renderer->Initialize(true));
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(SkeletonTest, AnAnimatorOnTheObjectPicksTheAnimationByItsClipName) {
    // The clip's name is what links it to the skeleton animation of the same name, and its wrap
    // mode decides whether the track loops.
    WriteAsset("Resources/Hero/raise.json", R"({"type": "AnimationClip", "name": "raise", "wrapMode": "Loop", "length": 1})");
    WriteAsset("Resources/Hero/hop.json", R"({"type": "AnimationClip", "name": "hop", "wrapMode": "Once", "length": 0.75})");
    // Idle goes to Action only when the trigger is set and idleOnly is false; Action returns by
    // itself once its clip has played through.
    WriteAsset("Resources/Hero/T_Animator.json", R"({"type": "AnimatorController",
      "parameters": [{"name": "action", "type": "Trigger"}, {"name": "idleOnly", "type": "Bool"}],
      "states": [{"name": "Idle", "clip": "Hero/raise", "transitions": [{"to": "Action", "conditions": [
                     {"parameter": "action", "mode": "If"}, {"parameter": "idleOnly", "mode": "IfNot"}]}]},
                 {"name": "Action", "clip": "Hero/hop", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}]})");
    auto* object = SceneObject::Create("Hero");
    auto* renderer = object->AddComponent<SkeletonRenderer>();
    renderer->skeletonData = Resources::Load<SkeletonDataAsset>("Hero/TData");
    auto* animator = object->AddComponent<Animator>();
    animator->controller = Resources::Load<AnimatorController>("Hero/T_Animator");
    ASSERT_TRUE(animator->controller) << log_.Dump();
    // Looks up the current track entry at every call, so it follows each change of animation.
    auto playing = [&] { return renderer->state()->GetCurrent(0)->animation->name; };
    Frames(2);
    EXPECT_EQ(playing(), "raise");
    EXPECT_TRUE(renderer->state()->GetCurrent(0)->loop);
    animator->SetBool("idleOnly", true);
    animator->SetTrigger("action");
    Frames(5);
    EXPECT_EQ(playing(), "raise");  // held still
    // The trigger is not set again: it was held while idleOnly blocked the transition and takes
    // effect once the block is lifted.
    animator->SetBool("idleOnly", false);
    Frames(2);
    EXPECT_EQ(playing(), "hop");
    EXPECT_FALSE(renderer->state()->GetCurrent(0)->loop);
    // About one second, enough for hop's 0.75 seconds to end and Idle to take over.
    Frames(60);
    EXPECT_EQ(playing(), "raise");  // back after the action's exit time
}

}  // namespace
}  // namespace sk::test
