#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/GModeDragAway.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

class DragAway : public DragWorld {
protected:
    // The piece rests at the origin with a 2x2 collider.
    GModeDragAway* Load(const std::string& fields = "") {
        SceneObject* piece = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
            {"id": 11, "type": "BoxCollider2D", "size": [2, 2]},
            {"id": 12, "type": "GModeDragAway")" + fields + "}]}");
        return piece ? piece->GetComponent<GModeDragAway>() : nullptr;
    }
    Vector3 Pos(GModeDragAway* m) const { return m->transform()->position(); }
    void BeginRecording(GModeDragAway* m) {
        m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    }
    std::vector<std::string> keys_;
};

TEST_F(DragAway, ReleasedAtTheDistanceEndsOnceAndJustShortSlidesBack) {
    // `limit` moves the threshold relative to the planar distance at release: 0 puts it exactly
    // there, 1 one float step beyond; without one the default of 2 holds.
    struct Case {
        float dragX;
        int limit;  // -1: the default threshold
        bool ends;
    };
    const Case cases[] = {{2.5f, -1, true}, {1.99f, -1, false}, {2.f, 0, true}, {2.f, 1, false}, {1.2f, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dragX << " limit " << c.limit);
        keys_.clear();
        GModeDragAway* m = Load();
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->enabled());  // StartDisable
        BeginRecording(m);
        native_->ClearCalls();

        Vector2 finger = Grab(ScreenOf({0, 0}), {c.dragX, 0});
        EXPECT_TRUE(m->b_IsDrag);
        EXPECT_TRUE(Common::IsPlaySoundEffect("Common:button2"));
        EXPECT_NEAR(Pos(m).x, c.dragX, 1e-4f);
        EXPECT_NEAR(Pos(m).y, 0.f, 1e-4f);
        EXPECT_FALSE(m->IsFinish());  // never while held
        const float planar = std::hypot(Pos(m).x, Pos(m).y);
        if (c.limit == 0) m->m_DistanceAway = planar;
        if (c.limit == 1) m->m_DistanceAway = std::nextafter(planar, 10.f);
        const Vector3 released = Pos(m);
        Up(finger);
        Frames(30);
        if (c.ends) {
            EXPECT_EQ(keys_, (std::vector<std::string>{""}));
            EXPECT_EQ(Vibrations(), (std::vector<std::string>{"1", "2"}));
            EXPECT_FALSE(m->enabled());
            EXPECT_EQ(Pos(m), released);  // stays where it was dropped
        } else {
            EXPECT_TRUE(keys_.empty());
            EXPECT_EQ(Vibrations(), (std::vector<std::string>{"1"}));
            EXPECT_TRUE(m->enabled());
            EXPECT_NEAR(Pos(m).x, 0.f, 0.01f);
        }
    }
}

TEST_F(DragAway, SlidesBackAtTheGlideSpeedAndCanBeDraggedAgain) {
    GModeDragAway* m = Load(R"(, "LerpSpeed": 6)");
    BeginRecording(m);
    Up(Grab(ScreenOf({0, 0}), {1.5f, 0}));
    // The release frame already glides: factor min(1, 6/60) = 0.1 of the remaining way per frame.
    EXPECT_NEAR(Pos(m).x, 1.5f * 0.9f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(Pos(m).x, 1.5f * 0.81f, 1e-4f);
    Frames(200);
    EXPECT_NEAR(Pos(m).x, 0.f, 1e-4f);
    EXPECT_TRUE(keys_.empty());

    Up(Grab(ScreenOf({0, 0}), {0, -3}));
    Frames(10);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_NEAR(Pos(m).y, -3.f, 1e-4f);
}

TEST_F(DragAway, AxisLocksHoldWhileDraggedAndWhileSliding) {
    struct Case {
        bool lockX, lockY;
        Vector2 held;  // where a drag by (1, 1) leaves the piece
    };
    const Case cases[] = {{false, false, {1, 1}}, {false, true, {1, 0}}, {true, false, {0, 1}}, {true, true, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lockX << c.lockY);
        keys_.clear();
        GModeDragAway* m = Load(std::string(R"(, "LockX": )") + (c.lockX ? "true" : "false") + R"(, "LockY": )" +
                                (c.lockY ? "true" : "false"));
        BeginRecording(m);
        Vector2 finger = Grab(ScreenOf({0, 0}), {1, 1});
        EXPECT_NEAR(Pos(m).x, c.held.x, 1e-4f);
        EXPECT_NEAR(Pos(m).y, c.held.y, 1e-4f);
        Up(finger);
        for (int i = 0; i < 5; ++i) {
            Frames(1);
            if (c.lockX) EXPECT_EQ(Pos(m).x, 0.f);
            if (c.lockY) EXPECT_EQ(Pos(m).y, 0.f);
        }
        EXPECT_TRUE(keys_.empty());
    }
}

TEST_F(DragAway, LocksMeasureFromTheRestPositionAnywhere) {
    // Resting away from the origin, LockY keeps the piece on its own row.
    SceneObject* piece = LoadLevel(R"({"id": 10, "name": "Piece", "transform": {"position": [-2, 3, 0]},
        "components": [{"id": 11, "type": "BoxCollider2D", "size": [2, 2]},
                       {"id": 12, "type": "GModeDragAway", "LockY": true}]})");
    auto* m = piece->GetComponent<GModeDragAway>();
    ASSERT_TRUE(m->defaultPos);
    EXPECT_EQ(*m->defaultPos, (Vector3{-2, 3, 0}));
    BeginRecording(m);
    Vector2 finger = Grab(ScreenOf({-2, 3}), {2.5f, -1.5f});
    EXPECT_NEAR(Pos(m).x, 0.5f, 1e-4f);
    EXPECT_EQ(Pos(m).y, 3.f);
    Up(finger);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
}

TEST_F(DragAway, ADisabledModeIgnoresDragsAndALiveOneEndsToNobody) {
    GModeDragAway* m = Load();
    native_->ClearCalls();
    Up(Grab(ScreenOf({0, 0}), {3, 0}));  // never begun
    EXPECT_EQ(Pos(m), (Vector3{0, 0, 0}));
    EXPECT_FALSE(m->b_IsDrag);
    EXPECT_TRUE(Vibrations().empty());
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:button2"));

    // Live from the start: solving it before Begin reports to nobody and turns it off.
    m = Load(R"(, "StartDisable": false)");
    EXPECT_TRUE(m->enabled());
    Up(Grab(ScreenOf({0, 0}), {3, 0}));
    EXPECT_FALSE(m->enabled());
    EXPECT_TRUE(keys_.empty());
    BeginRecording(m);  // already away: it stays solved and waits for the next release
    Frames(5);
    EXPECT_NEAR(Pos(m).x, 3.f, 1e-4f);
}

TEST_F(DragAway, NoMainCameraMeansNoGrab) {
    GModeDragAway* m = Load();
    BeginRecording(m);
    SceneObject::Find("Main Camera")->SetTag("Untagged");
    // The raycaster still finds the piece, but there is no world point under the finger.
    Up(Grab(ScreenOf({0, 0}), {3, 0}));
    EXPECT_FALSE(m->b_IsDrag);
    EXPECT_EQ(Pos(m), (Vector3{0, 0, 0}));
    EXPECT_TRUE(keys_.empty());
}

}  // namespace
}  // namespace sk::test
