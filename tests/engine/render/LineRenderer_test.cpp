/*
 * Draws polylines through the engine's frame loop and samples the pixels read back, then checks
 * gradient evaluation without drawing. A drawing test makes a camera, builds its line with the
 * fixture's helper, takes a frame and compares single pixels with expected colours. An image is a
 * snapshot, so a change made to a line shows only in a frame taken afterwards, and several tests
 * compare the frames before and after one change. The scene test goes in through JSON instead and
 * reads the component's fields back.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "support/RenderWorld.h"
#include "engine/core/Gradient.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace sk::test {
namespace {

// The byte colours are what pixels are compared with; the float ones are inputs to lines and
// gradients. Black doubles as the background, so expecting it means nothing was drawn there.
constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color kRedF{1.f, 0.f, 0.f, 1.f}, kBlueF{0.f, 0.f, 1.f, 1.f};

class LineRendererTest : public RenderWorld {
protected:
    // Gives both ends the same width and colour, so a test that wants a taper or a blend
    // overwrites them afterwards. The coordinate space is left at its default, which the
    // local-space test shows to be world space.
    LineRenderer* AddLine(const std::string& name, std::vector<Vector3> points, float width, const Color& color) {
        SceneObject* o = SceneObject::Create(name);
        auto* line = o->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        line->startWidth = line->endWidth = width;
        line->SetColors(color, color);
        return line;
    }
};

TEST_F(LineRendererTest, DrawsABandOfItsWidthBetweenThePointsWithSquareEnds) {
    MakeCamera();
    AddLine("L", {{-0.2f, 0.f, 0.f}, {0.2f, 0.f, 0.f}}, 0.1f, kRedF);
    Image f = Frame();
    // These samples lie 0.02 inside the ends at -0.2 and 0.2, on different rows, so the band must
    // have both its length and some thickness.
    EXPECT_TRUE(PixelNear(f, Px(-0.18f), 32, kRed));
    EXPECT_TRUE(PixelNear(f, Px(0.18f), 30, kRed));
    EXPECT_TRUE(PixelNear(f, 32, 32 + 3, kRed));
    EXPECT_TRUE(PixelNear(f, 32, 32 + 7, kBlack));   // beyond half the width
    EXPECT_TRUE(PixelNear(f, 32, 32 - 8, kBlack));
    EXPECT_TRUE(PixelNear(f, Px(-0.23f), 32, kBlack));  // no cap past the first point
    EXPECT_TRUE(PixelNear(f, Px(0.23f), 32, kBlack));
}

TEST_F(LineRendererTest, LocalSpacePositionsFollowTheObjectAndWorldSpaceOnesDoNot) {
    MakeCamera();
    LineRenderer* line = AddLine("L", {{-0.2f, 0.f, 0.f}, {0.2f, 0.f, 0.f}}, 0.06f, kRedF);
    // The line is 0.06 wide and moves by 0.2, so the old and new bands cannot overlap and one
    // sample on each row tells them apart.
    line->transform()->setPosition({0.f, 0.2f, 0.f});
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 32, Px(0.f), kRed));
    EXPECT_TRUE(PixelNear(f, 32, Px(0.2f), kBlack));

    // The stored points are not touched; only their meaning changes, from world positions to
    // offsets from the object at height 0.2.
    line->useWorldSpace = false;
    f = Frame();
    EXPECT_TRUE(PixelNear(f, 32, Px(0.f), kBlack));
    EXPECT_TRUE(PixelNear(f, 32, Px(0.2f), kRed));
}

TEST_F(LineRendererTest, AppendedPositionsExtendTheLineAndKeepTheEarlierOnes) {
    MakeCamera();
    LineRenderer* line = AddLine("L", {}, 0.06f, kRedF);
    const std::vector<Vector3> stroke = {{-0.2f, -0.2f, 0.f}, {-0.2f, 0.2f, 0.f}, {0.2f, 0.2f, 0.f}};
    std::vector<Image> frames;
    for (const Vector3& p : stroke) {
        // The slot has to exist before it is written: SetPosition does not grow the line, and an
        // index equal to the count is logged as an error.
        line->SetPositionCount(line->positionCount() + 1);
        line->SetPosition(line->positionCount() - 1, p);
        // Drawing after each point makes the line grow between frames, so geometry kept from an
        // earlier frame would fail the later checks.
        frames.push_back(Frame());
    }
    ASSERT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(0), stroke[0]);
    EXPECT_TRUE(PixelNear(frames[0], Px(-0.2f), 32, kBlack));  // one point draws nothing
    EXPECT_TRUE(PixelNear(frames[1], Px(-0.2f), 32, kRed));
    // This spot is on the second segment, which exists only once the third point is added.
    EXPECT_TRUE(PixelNear(frames[1], 32, Px(0.2f), kBlack));
    EXPECT_TRUE(PixelNear(frames[2], Px(-0.2f), 32, kRed));
    EXPECT_TRUE(PixelNear(frames[2], 32, Px(0.2f), kRed));
}

TEST_F(LineRendererTest, GradientAndWidthRunAlongTheLength) {
    MakeCamera();
    // The zero width and plain red are placeholders, replaced below before the first frame.
    LineRenderer* line = AddLine("L", {{-0.3f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.3f, 0.f, 0.f}}, 0.f, kRedF);
    line->SetColors(kRedF, kBlueF);
    line->startWidth = 0.2f;
    line->endWidth = 0.02f;
    Image f = Frame();
    // At -0.29 the line is 0.01 into its 0.6 length, about 1/60 of the way, so a little blue is
    // already mixed in; hence the wider tolerance.
    EXPECT_TRUE(PixelNear(f, Px(-0.29f), 32, kRed, 12));
    EXPECT_TRUE(PixelNear(f, Px(0.29f), 32, kBlue, 12));
    // The middle point is half way along, so red and blue are 0.5 each, or about 128.
    EXPECT_TRUE(PixelNear(f, 32, 32, {128, 0, 128, 255}, 12));
    EXPECT_TRUE(PixelNear(f, Px(-0.28f), 32 + 8, kRed, 24));  // wide at the start
    EXPECT_TRUE(PixelNear(f, Px(0.28f), 32 + 8, kBlack));     // narrow at the end
}

TEST_F(LineRendererTest, CapVerticesRoundTheEnds) {
    MakeCamera();
    LineRenderer* line = AddLine("L", {{-0.15f, 0.f, 0.f}, {0.15f, 0.f, 0.f}}, 0.2f, kRedF);
    line->numCapVertices = 8;
    Image f = Frame();
    // The cap's radius is half the width, 0.1, so it reaches past the end point along the axis.
    EXPECT_TRUE(PixelNear(f, Px(0.15f) + 8, 32, kRed));
    EXPECT_TRUE(PixelNear(f, Px(-0.15f) - 8, 32, kRed));
    // Eight pixels along and eight across is about 11.3 from the end point, outside the arc though
    // either offset alone is inside it.
    EXPECT_TRUE(PixelNear(f, Px(0.15f) + 8, 32 + 8, kBlack));  // round, not square
    line->numCapVertices = 0;
    f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(0.15f) + 4, 32, kBlack));
}

TEST_F(LineRendererTest, CornerVerticesRoundTheOuterSideOfATurnAndNoneMitreIt) {
    MakeCamera();
    // Right, then up: the turn's outer corner is at the bottom-right of the joint.
    LineRenderer* line = AddLine("L", {{-0.2f, 0.f, 0.f}, {0.1f, 0.f, 0.f}, {0.1f, 0.25f, 0.f}}, 0.2f, kRedF);
    const int jx = Px(0.1f), jy = 32;
    Image mitred = Frame();
    // Without corner vertices the two outer edges run on until they meet at (0.2, -0.1), and this
    // sample lies within that sharp corner.
    EXPECT_TRUE(PixelNear(mitred, jx + 8, jy - 8, kRed));
    EXPECT_TRUE(PixelNear(mitred, jx - 8, jy + 8, kRed));  // the inner side is filled either way
    line->numCornerVertices = 6;
    Image round = Frame();
    EXPECT_TRUE(PixelNear(round, jx + 8, jy - 8, kBlack));
    // About nine pixels from the joint, next to the right-hand and lower edges: the arc has to
    // join both segments without a gap, while the diagonal sample above is cut away.
    EXPECT_TRUE(PixelNear(round, jx + 9, jy - 1, kRed));
    EXPECT_TRUE(PixelNear(round, jx + 1, jy - 9, kRed));
    EXPECT_TRUE(PixelNear(round, jx - 8, jy + 8, kRed));
}

TEST_F(LineRendererTest, SortsWithSpritesByOrderInLayer) {
    MakeCamera();
    SpriteRenderer* sprite = AddSprite("S", Square("White", 20, 20, "#fff"));
    LineRenderer* line = AddLine("L", {{-0.3f, 0.f, 0.f}, {0.3f, 0.f, 0.f}}, 0.06f, kRedF);
    // The sprite keeps its default order, so the line passes from above it to below it as its own
    // order goes from 1 to -1.
    line->sortingOrder = 1;
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kRed));
    line->sortingOrder = -1;
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kWhite));
    // Both orders are now negative; the line wins because -1 is greater than -2, so only the
    // relative order counts.
    sprite->sortingOrder = -2;
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kRed));
}

TEST_F(LineRendererTest, RepeatedPointsAndBadIndicesDrawAndBreakNothing) {
    MakeCamera();
    // Three equal points give segments of zero length, which have no direction to build a band or
    // a cap from.
    LineRenderer* line = AddLine("L", {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}}, 0.2f, kRedF);
    line->numCapVertices = 4;
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kBlack));
    // Valid indices are 0 to 2, so 3 is the first one out of range. The call must log once and
    // leave the count alone.
    line->SetPosition(3, {0.2f, 0.f, 0.f});
    EXPECT_EQ(log_.Count(LogKind::Error, {"LineRenderer", "position 3 out of range"}), 1);
    EXPECT_EQ(line->positionCount(), 3);
    // A doubled-back stroke still draws both ways.
    line->SetPositions({{-0.2f, 0.f, 0.f}, {0.2f, 0.f, 0.f}, {0.2f, 0.f, 0.f}, {-0.1f, 0.f, 0.f}});
    // The path holds a repeated point and then turns right back on itself, with corners and caps
    // both switched on.
    line->numCornerVertices = 4;
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(-0.15f), 32, kRed));
    EXPECT_TRUE(PixelNear(f, Px(0.15f), 32, kRed));
    // The one error is still that of the bad index, so the awkward shapes logged nothing.
    EXPECT_TRUE(log_.Messages(LogKind::Error).size() == 1) << log_.Dump();
}

TEST_F(LineRendererTest, AuthoredFieldsAndGradientLoadFromAScene) {
    WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Lines"]})");
    WriteAsset("Scenes/Lines.json", R"({"objects": [{"name": "L", "components": [{"type": "LineRenderer",
        "positions": [[0, 0], [1, 2, 0]], "useWorldSpace": false, "startWidth": 0.3, "endWidth": 0.1,
        "widthMultiplier": 2, "numCornerVertices": 5, "numCapVertices": 3, "sortingOrder": 4,
        "colorGradient": {"colorKeys": [{"color": "#0000ff", "time": 1}, {"color": "#ff0000", "time": 0}],
                          "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}]}]})");
    // The list is read again after it is written, so that "Lines" is known when it is loaded.
    SceneManager::ReloadSceneList();
    ASSERT_TRUE(SceneManager::LoadNow("Lines"));
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();
    auto* line = SceneObject::Find("L")->GetComponent<LineRenderer>();
    ASSERT_TRUE(line);
    // A position authored with two numbers gets z = 0.
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{0.f, 0.f, 0.f}, {1.f, 2.f, 0.f}}));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_FLOAT_EQ(line->startWidth, 0.3f);
    EXPECT_FLOAT_EQ(line->widthMultiplier, 2.f);
    EXPECT_EQ(line->numCornerVertices, 5);
    EXPECT_EQ(line->numCapVertices, 3);
    EXPECT_EQ(line->sortingOrder, 4);
    // The colour keys are authored with time 1 first, so the start colour must be found by time
    // and not by place in the list. Alpha has its own keys and falls from 1 to 0.
    EXPECT_EQ(line->startColor(), (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(line->endColor(), (Color{0.f, 0.f, 1.f, 0.f}));
}

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct GradientCase {
    const char* name;
    float time;
    Color expected;
};

class GradientEvaluate : public ::testing::TestWithParam<GradientCase> {};

// Red at 0.2, blue at 0.6, given out of order; alpha 0 at 0 rising to 1 at 1.
TEST_P(GradientEvaluate, BlendsBetweenTheNearestKeysAndHoldsOutsideThem) {
    Gradient g;
    g.SetKeys({{kBlueF, 0.6f}, {kRedF, 0.2f}}, {{1.f, 1.f}, {0.f, 0.f}});
    const Color c = g.Evaluate(GetParam().time);
    const Color& e = GetParam().expected;
    EXPECT_NEAR(c.r, e.r, 1e-5);
    EXPECT_NEAR(c.g, e.g, 1e-5);
    EXPECT_NEAR(c.b, e.b, 1e-5);
    EXPECT_NEAR(c.a, e.a, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Keys, GradientEvaluate,
                         ::testing::Values(GradientCase{"BeforeTheFirstKey", 0.1f, {1.f, 0.f, 0.f, 0.1f}},
                                           GradientCase{"OnAKey", 0.2f, {1.f, 0.f, 0.f, 0.2f}},
                                           GradientCase{"BetweenKeys", 0.4f, {0.5f, 0.f, 0.5f, 0.4f}},
                                           GradientCase{"AfterTheLastKey", 0.9f, {0.f, 0.f, 1.f, 0.9f}},
                                           GradientCase{"BelowZeroClamps", -3.f, {1.f, 0.f, 0.f, 0.f}},
                                           GradientCase{"AboveOneClamps", 7.f, {0.f, 0.f, 1.f, 1.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gradient, WithoutKeysIsOpaqueWhite) { EXPECT_EQ(Gradient().Evaluate(0.5f), Color::white()); }

}  // namespace
}  // namespace sk::test
