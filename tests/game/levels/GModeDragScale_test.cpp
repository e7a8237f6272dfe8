#include <gtest/gtest.h>

#include "game/levels/GModeDragScale.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

class DragScale : public DragWorld {
protected:
    GModeDragScale* Load(const std::string& fields = "", bool begin = true) {
        SceneObject* piece = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
            {"id": 12, "type": "GModeDragScale", "m_BiggerKey": "big", "m_SmallerKey": "small")" + fields + "}]}");
        GModeDragScale* m = piece ? piece->GetComponent<GModeDragScale>() : nullptr;
        if (m && begin) m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
        return m;
    }
    static Vector2 Left(float spread) { return {360.f - spread / 2.f, 640.f}; }
    static Vector2 Right(float spread) { return {360.f + spread / 2.f, 640.f}; }
    // Both fingers down in one frame, `spread` pixels apart.
    void Press(float spread) {
        Input::QueuePointer(0, Input::PointerAction::Down, Left(spread));
        Input::QueuePointer(1, Input::PointerAction::Down, Right(spread));
        Frames(1);
    }
    // Fingers 0 and 1 move apart (or together) from `from` to `to` pixels in `steps` frames.
    void Spread(float from, float to, int steps = 5) {
        for (int i = 1; i <= steps; ++i) {
            float s = from + (to - from) * static_cast<float>(i) / steps;
            Input::QueuePointer(0, Input::PointerAction::Move, Left(s));
            Input::QueuePointer(1, Input::PointerAction::Move, Right(s));
            Frames(1);
        }
    }
    static float X(GModeDragScale* m) { return m->transform()->localScale().x; }
    std::vector<std::string> keys_;
};

TEST_F(DragScale, PastAThresholdItEndsOtherwiseItSpringsBack) {
    struct Case {
        float from, to;  // pixels between the fingers
        float scale;     // at release: 1 + change / 500
        const char* key; // null: springs back
    };
    const Case cases[] = {{100, 400, 1.6f, "big"}, {100, 300, 1.4f, nullptr}, {600, 180, 0.16f, "small"},
                          {600, 250, 0.3f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        keys_.clear();
        GModeDragScale* m = Load();
        ASSERT_TRUE(m);
        Press(c.from);
        EXPECT_TRUE(m->b_IsDrag);
        EXPECT_EQ(X(m), 1.f);
        Spread(c.from, c.to);
        EXPECT_NEAR(X(m), c.scale, 1e-5f);
        EXPECT_EQ(m->transform()->localScale().y, X(m));
        EXPECT_EQ(m->transform()->localScale().z, X(m));
        Up(Right(c.to), 1);
        EXPECT_FALSE(m->b_IsDrag);
        if (c.key) {
            EXPECT_EQ(keys_, (std::vector<std::string>{c.key}));
            EXPECT_FALSE(m->enabled());
        } else {
            EXPECT_TRUE(keys_.empty());
            EXPECT_TRUE(m->b_IsLerp);
            Frames(1);  // a sixth of the way back per frame at speed 10
            EXPECT_NEAR(X(m), c.scale + (1.f - c.scale) / 6.f, 1e-5f);
            Frames(120);
            EXPECT_NEAR(X(m), 1.f, 1e-4f);
        }
        Up(Left(c.to), 0);
        Frames(2);
        EXPECT_LE(keys_.size(), 1u);
    }
    EXPECT_TRUE(Vibrations().empty());  // the pinch is silent and still
}

TEST_F(DragScale, TheScaleStaysBetweenItsBounds) {
    // With a divisor of 1, 100 px of pinch change the scale by 1.
    GModeDragScale* m = Load(R"(, "m_ScaleMultiply": 1)");
    Press(100);
    float spread = 100.f;
    const float path[] = {200.f, 400.f, 600.f, 300.f, 20.f, 5.f};
    const float expected[] = {2.f, 2.f, 2.f, 0.1f, 0.1f, 0.1f};  // clamped, then 3 down from the top
    for (std::size_t i = 0; i < std::size(path); ++i) {
        Spread(spread, path[i], 1);
        spread = path[i];
        EXPECT_FLOAT_EQ(X(m), expected[i]) << path[i];
        EXPECT_FLOAT_EQ(m->transform()->localScale().z, expected[i]);
    }
    Up(Right(spread), 1);
    EXPECT_EQ(keys_, (std::vector<std::string>{"small"}));
}

TEST_F(DragScale, OnlyTheFirstTwoTouchesCount) {
    GModeDragScale* m = Load();
    Press(100);
    Spread(100, 200);
    EXPECT_NEAR(X(m), 1.2f, 1e-5f);
    // A third finger lands and wanders far: nothing changes.
    Down({100, 100}, 2);
    for (float x : {300.f, 600.f, 50.f}) Move({x, 1200}, 2);
    EXPECT_NEAR(X(m), 1.2f, 1e-5f);
    // Finger 1 lifts: the pinch is judged (springs back); fingers 0 and 2 then pinch afresh,
    // from where they are, without a jump.
    Up(Right(200), 1);
    EXPECT_TRUE(keys_.empty());
    Frames(1);
    const float now = X(m);
    EXPECT_LT(now, 1.2f);
    Frames(3);
    EXPECT_EQ(X(m), now);  // a new pinch stops the spring-back, the still fingers change nothing
    const Vector2 zero = Left(200);
    Move({50, 1280}, 2);
    const float grown = (Vector2::Distance(zero, {50, 1280}) - Vector2::Distance(zero, {50, 1200})) / 500.f;
    EXPECT_NEAR(X(m), now + grown, 1e-5f);
}

TEST_F(DragScale, BegunWithTwoFingersAlreadyDownItDoesNotJump) {
    GModeDragScale* m = Load("", false);
    EXPECT_FALSE(m->enabled());
    Press(100);
    Spread(100, 400);  // not begun: ignored
    EXPECT_EQ(X(m), 1.f);
    m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    Frames(1);  // the held fingers are taken as they are
    EXPECT_EQ(X(m), 1.f);
    Spread(400, 450);
    EXPECT_NEAR(X(m), 1.1f, 1e-5f);
    Up(Right(450), 1);
    EXPECT_TRUE(m->b_IsLerp);  // judged as a pinch: springs back
    EXPECT_TRUE(keys_.empty());
}

TEST_F(DragScale, ANewPinchMayStartWhileSpringingBack) {
    GModeDragScale* m = Load();
    Press(100);
    Spread(100, 300);
    Up(Right(300), 1);
    Up(Left(300), 0);
    Frames(2);
    const float springing = X(m);
    EXPECT_LT(springing, 1.4f);
    EXPECT_GT(springing, 1.f);
    Press(100);  // that frame still springs back, then the pinch takes over
    EXPECT_FALSE(m->b_IsLerp);
    const float held = X(m);
    EXPECT_NEAR(held, springing + (1.f - springing) / 6.f, 1e-5f);
    Frames(5);
    EXPECT_EQ(X(m), held);
    Spread(100, 300);
    EXPECT_NEAR(X(m), held + 0.4f, 1e-5f);
    Up(Right(300), 1);
    EXPECT_EQ(keys_, (std::vector<std::string>{"big"}));
}

}  // namespace
}  // namespace sk::test
