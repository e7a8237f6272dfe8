#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/levels/GModeSlingShot.h"
#include "game/levels/GModeSlingShotDrag.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// A stone with its body at the origin, fired by the mode on the object "Mode". The camera stands
// 10 units in front of the play plane, so the pull is measured in that plane.
class SlingWorld : public DragWorld {
protected:
    // Some cases turn gravity off; the next test must find the defaults.
    void TearDown() override {
        Physics2D::ResetToDefaults();
        DragWorld::TearDown();
    }
    template <typename Mode>
    Mode* Load(const std::string& type, const std::string& fields = "") {
        SceneObject* o = LoadLevel(R"({"id": 10, "name": "Stone", "components": [
              {"type": "CircleCollider2D", "radius": 0.3}, {"type": "Rigidbody2D"}]},
            {"id": 12, "name": "Mode", "components": [{"id": 13, "type": ")" + type + R"(", "shotObj": {"ref": 10})" + fields + "}]}",
                                   "Mode");
        return o ? o->GetComponent<Mode>() : nullptr;
    }
    static Rigidbody2D* Stone() { return SceneObject::Find("Stone")->GetComponent<Rigidbody2D>(); }
    std::vector<std::string> keys_;
    GModeBase::FinishCallback Record() {
        return [this](std::string key) { keys_.push_back(std::move(key)); };
    }
};

class SlingShot : public SlingWorld {
protected:
    // Presses at `from` (world), passes the drag threshold there (the pull starts from that point),
    // then pulls by `pull` in 6 moves and holds.
    Vector2 Pull(Vector2 from, Vector2 pull) {
        const Vector2 press = ScreenOf(from) - Vector2{12, 0};
        Down(press);
        Move(ScreenOf(from));
        const Vector2 to = ScreenOf(from + pull);
        for (int i = 1; i <= 6; ++i) Move(Vector2::Lerp(ScreenOf(from), to, i / 6.f));
        return to;
    }
};

TEST_F(SlingShot, ThePullSetsTheSpeedOppositeToItAndALongPullCountsAsFull) {
    const struct {
        Vector2 pull;
        Vector2 velocity;
    } cases[] = {{{-1.5f, 0}, {7.5f, 0}}, {{0, -5}, {0, 10}}, {{-3, -4}, {6, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pull.x << ", " << c.pull.y);
        keys_.clear();
        auto* m = Load<GModeSlingShot>("GModeSlingShot");
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->enabled());
        EXPECT_EQ(Stone()->bodyType(), RigidbodyType2D::Kinematic);
        ASSERT_TRUE(m->boxCollider2D);
        EXPECT_FALSE(m->boxCollider2D->enabled());
        m->Begin(Record());
        EXPECT_TRUE(m->boxCollider2D->enabled());
        Physics2D::setGravity({0, 0});
        const Vector2 finger = Pull({2, 3}, c.pull);
        EXPECT_TRUE(m->m_PathLine->sceneObject()->activeSelf());
        Up(finger);
        EXPECT_FALSE(m->m_PathLine->sceneObject()->activeSelf());
        EXPECT_EQ(Stone()->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_NEAR(Stone()->velocity().x, c.velocity.x, 0.01f);
        EXPECT_NEAR(Stone()->velocity().y, c.velocity.y, 0.01f);
        EXPECT_EQ(keys_, (std::vector<std::string>{""}));
        EXPECT_FALSE(m->shotObj);
        // Fired and ended: the screen-wide touch area no longer takes drags.
        EXPECT_FALSE(m->boxCollider2D->enabled());
    }
}

TEST_F(SlingShot, APullOfOneUnitOrLessFiresNothingAndThePlayerMayPullAgain) {
    auto* m = Load<GModeSlingShot>("GModeSlingShot");
    ASSERT_TRUE(m);
    m->Begin(Record());
    Up(Pull({0, 3}, {-1.f, 0}));
    EXPECT_EQ(Stone()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(keys_.empty());
    EXPECT_TRUE(m->enabled());
    Up(Pull({0, 3}, {-1.2f, 0}));
    EXPECT_EQ(Stone()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
}

TEST_F(SlingShot, ThePreviewPlotsTheFlightFiveFixedStepsAPoint) {
    auto* m = Load<GModeSlingShot>("GModeSlingShot", R"(, "pathSegmentsScale": 9)");
    ASSERT_TRUE(m);
    m->Begin(Record());
    Physics2D::setGravity({0, -9.81f});
    Pull({0, 3}, {-1.f, -1.f});
    LineRenderer* path = m->m_PathLine.get();
    ASSERT_EQ(path->positionCount(), 15);
    EXPECT_TRUE(path->useWorldSpace);
    const float speed = 10.f * (std::sqrt(2.f) / 2.f);
    const Vector2 v = Vector2{1, 1}.normalized() * speed;
    for (int i = 0; i < 15; ++i) {
        const float t = 0.02f * i * 5;
        const Vector3 p = path->GetPosition(i);
        EXPECT_NEAR(p.x, v.x * t, 1e-3f) << i;
        EXPECT_NEAR(p.y, v.y * t - 0.5f * 9.81f * t * t, 1e-3f) << i;
    }
    // The body then flies close to the plotted path (Box2D integrates in steps, so not exactly on it).
    Up(Input::mousePosition());
    for (int step = 0; step < 25; ++step) Physics2D::Simulate(Time::fixedDeltaTime());
    const Vector2 flown = Stone()->position();
    const float t = flown.x / v.x;  // nothing slows it sideways
    EXPECT_GT(t, 0.45f);
    EXPECT_NEAR(flown.y, v.y * t - 0.5f * 9.81f * t * t, 0.1f);
}

class SlingShotDrag : public SlingWorld {
protected:
    // A straight swipe of `by` world units from `from`, one move a frame over `frames` frames,
    // then held.
    void Swipe(Vector2 from, Vector2 by, int frames) {
        Down(ScreenOf(from));
        for (int i = 1; i <= frames; ++i) Move(ScreenOf(from + by * (static_cast<float>(i) / frames)));
    }
};

TEST_F(SlingShotDrag, AQuickSwipeFiresAlongItAndTheSameSwipeSpreadOutDoesNot) {
    const struct {
        const char* name;
        int frames;
        bool fires;
    } cases[] = {{"within 0.15 s", 9, true}, {"over 0.5 s", 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keys_.clear();
        auto* m = Load<GModeSlingShotDrag>("GModeSlingShotDrag");
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->enabled());
        m->Begin(Record());
        Physics2D::setGravity({0, 0});
        native_->ClearCalls();
        Swipe({-3, -3}, {1.5f, 2.f}, c.frames);
        if (c.fires) {
            EXPECT_EQ(keys_, (std::vector<std::string>{""}));
            EXPECT_EQ(Stone()->bodyType(), RigidbodyType2D::Dynamic);
            EXPECT_NEAR(Stone()->velocity().x, 6.f, 0.01f);
            EXPECT_NEAR(Stone()->velocity().y, 8.f, 0.01f);
            EXPECT_EQ(m->m_ShotState, EShotState::Idle);
            EXPECT_EQ(Vibrations(), (std::vector<std::string>{"1"}));
        } else {
            EXPECT_TRUE(keys_.empty());
            EXPECT_EQ(Stone()->bodyType(), RigidbodyType2D::Kinematic);
            EXPECT_EQ(m->m_ShotState, EShotState::Drag);
        }
        Up(Input::mousePosition());
    }
}

TEST_F(SlingShotDrag, AfterASlowSwipeAPressFarFromItsLastStartFiresAtOnce) {
    auto* m = Load<GModeSlingShotDrag>("GModeSlingShotDrag");
    ASSERT_TRUE(m);
    m->Begin(Record());
    Physics2D::setGravity({0, 0});
    Swipe({-3, -3}, {1.5f, 2.f}, 30);
    Up(Input::mousePosition());
    EXPECT_TRUE(keys_.empty());
    // Still in its drag state from the last start point: a press 3 units away fires towards it.
    const Vector3 start = m->m_StartPos;
    Down(ScreenOf({start.x + 3.f, start.y}));
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_NEAR(Stone()->velocity().x, 10.f, 0.05f);
    EXPECT_NEAR(Stone()->velocity().y, 0.f, 0.05f);
}

TEST_F(SlingShotDrag, WithoutItsBodyTheFlickNeverReacts) {
    auto* m = Load<GModeSlingShotDrag>("GModeSlingShotDrag");
    ASSERT_TRUE(m);
    m->shotObj = nullptr;
    m->Begin(Record());
    Swipe({-3, -3}, {3, 3}, 4);
    EXPECT_TRUE(keys_.empty());
    EXPECT_EQ(m->m_ShotState, EShotState::Idle);
}

}  // namespace
}  // namespace sk::test
