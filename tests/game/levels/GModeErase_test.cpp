#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/levels/GModeEraseBall.h"
#include "game/levels/GModeEraseDrag.h"
#include "game/levels/GModeEraseRoll.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// A picture of 50 x 40 pixels (0.5 x 0.4 units at 100 px a unit, the centre at the origin): its left
// 40 columns opaque, the right 10 transparent (a fifth of it, which never counts).
const char* const kPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="40" viewBox="0 0 50 40">)"
    R"(<rect width="40" height="40" fill="#808080"/></svg>)";
// Fully opaque, 100 x 100.
const char* const kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect width="100" height="100" fill="#4080c0"/></svg>)";

class Erase : public DragWorld {
protected:
    void SetUp() override {
        DragWorld::SetUp();
        Clip("Audio/erase", 1.0);
        WriteAsset("Resources/Pic/picture.svg", kPicture);
        WriteAsset("Resources/Pic/square.svg", kSquare);
    }
    // The erase-drag mode on the picture at the origin; its collider (the erasable area) reaches well
    // beyond the picture.
    GModeEraseDrag* LoadDrag(const std::string& picture, const std::string& fields = "", const std::string& more = "") {
        SceneObject* o = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
            {"type": "SpriteRenderer", "sprite": "Pic/)" + picture + R"("},
            {"type": "BoxCollider2D", "size": [4, 4]},
            {"id": 12, "type": "GModeEraseDrag")" + fields + "}]}" + more);
        return o ? o->GetComponent<GModeEraseDrag>() : nullptr;
    }
    void BeginRecording(GModeBase* m) {
        m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    }
    // Pixels still showing.
    static int Opaque(const GModeEraseBase* m) {
        int n = 0;
        for (const auto& c : m->alphaArry) n += c.a != 0;
        return n;
    }
    std::vector<std::string> keys_;
};

TEST_F(Erase, TransparentPixelsNeverCountAndClearingNinetyPerCentOfTheRestEndsTheMode) {
    GModeEraseDrag* m = LoadDrag("picture", R"(, "m_BrushSize": 4)");
    ASSERT_TRUE(m) << log_.Dump();
    ASSERT_TRUE(m->prepared()) << log_.Dump();
    EXPECT_EQ(m->texWidth, 50);
    EXPECT_EQ(m->texHeight, 40);
    EXPECT_EQ(m->maxCount, 1600.f);  // 80 % of 2000
    BeginRecording(m);
    native_->ClearCalls();

    // Stamps row by row over the opaque part, from the bottom, until the mode ends.
    int stamps = 0;
    float before = 0.f;
    for (int y = -20; y <= 20 && !m->isEndEraser; y += 3)
        for (int x = -25; x <= 15 && !m->isEndEraser; x += 3) {
            before = m->nowRate;
            m->CheckPoint({x / 100.f, y / 100.f, 0.f});
            ++stamps;
        }
    ASSERT_TRUE(m->isEndEraser);
    EXPECT_LT(before, 90.f);
    EXPECT_GE(m->nowRate, 90.f);
    EXPECT_EQ(m->nowCount, 1600.f - static_cast<float>(Opaque(m)));
    // The rest of the picture vanished at once, and the mode ended with the empty key.
    EXPECT_FALSE(m->sceneObject()->activeSelf());
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"2"}));
    // After completion the brush does nothing.
    const float count = m->nowCount;
    m->CheckPoint({0.f, 0.f, 0.f});
    EXPECT_EQ(m->nowCount, count);
}

TEST_F(Erase, AStampOnTheEdgeOrOutsideClearsNothingAndOneAtTheCentreClearsTheLatticeDisc) {
    GModeEraseDrag* m = LoadDrag("square", R"(, "m_BrushSize": 5)");
    ASSERT_TRUE(m && m->prepared()) << log_.Dump();
    struct Case {
        Vector2 world;
        float cleared;
    };
    // The picture's half width is 50 px (0.5 units): a centre there is outside. A disc of radius 5 about
    // a whole pixel holds 81 lattice points; the half-open square of the brush leaves out its right and
    // top extremes.
    const Case cases[] = {{{0.5f, 0.f}, 0}, {{0.f, -0.5f}, 0}, {{2.f, 1.f}, 0}, {{0.f, 0.f}, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y);
        const float before = m->nowCount;
        m->CheckPoint({c.world.x, c.world.y, 0.f});
        EXPECT_EQ(m->nowCount - before, c.cleared);
    }
    EXPECT_EQ(Opaque(m), 10000 - 79);
    // The same centre again clears nothing more.
    m->CheckPoint({0.f, 0.f, 0.f});
    EXPECT_EQ(m->nowCount, 79.f);
}

TEST_F(Erase, TheRateIsRoundedToTwoDecimalsHalvesToEvenBeforeTheFinishTest) {
    GModeEraseDrag* m = LoadDrag("square");
    ASSERT_TRUE(m && m->prepared());
    struct Case {
        float cleared, total;
        float rate;
        bool finished;
    };
    const Case cases[] = {
        {1, 800, 0.12f, false},            // 0.125 exactly: down to the even 0.12
        {3, 800, 0.38f, false},            // 0.375 exactly: up to the even 0.38
        {5, 800, 0.62f, false},            // 0.625: down to 0.62
        {899, 1000, 89.9f, false},
        {900, 1000, 90.f, true},
        {179989, 200000, 89.99f, false},   // 89.9945
        {179990, 200000, 90.f, true},      // 89.995 rounds up to the finish rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cleared << " of " << c.total);
        m->isEndEraser = false;
        m->nowCount = c.cleared;
        m->maxCount = c.total;
        m->OnEraserEndEvent = nullptr;
        m->UpdateEraseRate();
        EXPECT_EQ(m->nowRate, c.rate);
        EXPECT_EQ(m->isEndEraser, c.finished);
    }
}

TEST_F(Erase, AFastStrokeIsStampedAlongItsCurveASlowOneOnlyMovesTheSample) {
    GModeEraseDrag* m = LoadDrag("square", "", R"(, {"id": 20, "name": "Handle"})");
    ASSERT_TRUE(m && m->prepared());
    m->handleObj = SceneObject::Find("Handle")->transform();
    BeginRecording(m);
    const Vector2 start = ScreenOf({-0.3f, 0.f});
    Down(start);
    EXPECT_TRUE(m->twoPoints);
    EXPECT_TRUE(m->handleObj->sceneObject()->activeSelf());
    // A pixel a frame erases nothing.
    Move({start.x + 1.f, start.y});
    EXPECT_EQ(m->nowCount, 0.f);
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:erase"));
    // 100 px in one frame with the radius of 12: eight segments, nine stamps.
    Move({start.x + 101.f, start.y});
    EXPECT_EQ(m->points.size(), 9u);
    EXPECT_GT(m->nowCount, 0.f);
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:erase"));
    EXPECT_EQ(m->points.front(), (Vector2{start.x + 1.f, start.y}));
    EXPECT_EQ(m->points.back(), (Vector2{start.x + 101.f, start.y}));
    // After a curve of three samples or more the control point is the new last sample but one.
    EXPECT_EQ(m->penultPos, m->points[7]);
    // The handle follows the finger; lifting it hides the handle and ends the stroke.
    EXPECT_NEAR(m->handleObj->position().x, (start.x + 101.f - 360.f) / kPixelsPerUnit, 1e-4f);
    Up({start.x + 101.f, start.y});
    EXPECT_FALSE(m->twoPoints);
    EXPECT_FALSE(m->handleObj->sceneObject()->activeSelf());
}

TEST_F(Erase, WhereNoColliderLiesOrOutsideThePictureNothingIsErased) {
    GModeEraseDrag* m = LoadDrag("square", "", R"(, {"id": 20, "name": "Handle"})");
    ASSERT_TRUE(m && m->prepared());
    m->handleObj = SceneObject::Find("Handle")->transform();
    // Inside the collider but off the picture (1.5 units up), then outside the collider (3 units right).
    for (Vector2 from : {Vector2{-1.5f, 1.5f}, Vector2{3.f, 0.f}}) {
        const Vector2 p = ScreenOf(from);
        Down(p);
        for (int i = 1; i <= 6; ++i) Move({p.x + 30.f * i, p.y});
        EXPECT_TRUE(m->handleObj->sceneObject()->activeSelf());
        EXPECT_NEAR(m->handleObj->position().y, from.y, 1e-3f);
        Up({p.x + 180.f, p.y});
    }
    EXPECT_EQ(m->nowCount, 0.f);
    EXPECT_EQ(Opaque(m), 10000);
    EXPECT_FALSE(m->block.has_value());  // nothing changed, so the renderer still shows the picture
}

// The roll: a ball inside the holder is the brush once it has rolled away from where it started.
TEST_F(Erase, TheBallRollingInsideTheHolderClearsThePictureAndEndsTheRoll) {
    SceneObject* o = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
            {"type": "SpriteRenderer", "sprite": "Pic/square"},
            {"id": 12, "type": "GModeEraseRoll", "m_BrushSize": 20}],
          "children": [{"id": 13, "name": "Ball", "components": [{"type": "GModeEraseBall", "distanceThredhold": 0.1}]}]})");
    ASSERT_TRUE(o);
    auto* roll = o->GetComponent<GModeEraseRoll>();
    auto* ball = SceneObject::Find("Ball")->GetComponent<GModeEraseBall>();
    ASSERT_TRUE(roll && ball && roll->prepared());
    EXPECT_EQ(ball->m_TargetSprite.get(), roll);
    BeginRecording(roll);
    native_->ClearCalls();
    // Rolls within the threshold erase nothing.
    ball->transform()->setLocalPosition({0.05f, 0.f, 0.f});
    Frames(1);
    EXPECT_EQ(roll->nowCount, 0.f);
    // Then rows across the picture, a step a frame.
    for (int row = -4; row <= 4 && !roll->isEndEraser; row += 2)
        for (int col = -5; col <= 5 && !roll->isEndEraser; ++col) {
            ball->transform()->setLocalPosition({col / 10.f, row / 10.f, 0.f});
            Frames(1);
        }
    EXPECT_TRUE(roll->isEndEraser);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(Erase, TheHolderTurnsWithThePointerAroundItAndABallWithoutAHolderGoesAway) {
    SceneObject* o = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
            {"type": "SpriteRenderer", "sprite": "Pic/square"}, {"id": 12, "type": "GModeEraseRoll"}]},
          {"id": 20, "name": "LoneBall", "components": [{"type": "GModeEraseBall"}]})");
    ASSERT_TRUE(o);
    auto* roll = o->GetComponent<GModeEraseRoll>();
    PointerEventData e;
    e.position = ScreenOf({1.f, 0.f});  // at 0 degrees from the holder
    roll->OnPointerDownHandler(e);
    e.position = ScreenOf({0.f, 1.f});  // dragged round to 90 degrees
    roll->OnDragHandler(e);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 90.f, 1e-3f);
    e.position = ScreenOf({-1.f, -1.f});
    roll->OnDragHandler(e);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 225.f, 1e-3f);
    EXPECT_FALSE(SceneObject::Find("LoneBall"));
}

}  // namespace
}  // namespace sk::test
