#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "game/levels/GModeAnimatorSlide.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// A three-state slide: states at 0, 0.5 and 1 with the keys "", "h" and "f" and the
// points A (0, 0), B (0, -2) and C (4, -2); the blend starts at 0. One pixel down raises the blend by
// 1/60 x 0.2 = 1/300, so 150 px are half the way.
class AnimatorSlide : public DragWorld {
protected:
    void SetUp() override {
        DragWorld::SetUp();
        WriteAsset("Resources/Anim/Slide.json", R"({"type": "AnimatorController",
          "parameters": [{"name": "Blend", "type": "Float"}], "states": [{"name": "Idle"}]})");
    }
    GModeAnimatorSlide* Load(const std::string& states = R"([{"blend": 0, "key": "", "point": {"ref": 20}},
        {"blend": 0.5, "key": "h", "point": {"ref": 21}}, {"blend": 1, "key": "f", "point": {"ref": 22}}])") {
        SceneObject* o = LoadLevel(R"(
          {"id": 20, "name": "A"}, {"id": 21, "name": "B", "transform": {"position": [0, -2, 0]}},
          {"id": 22, "name": "C", "transform": {"position": [4, -2, 0]}},
          {"id": 23, "name": "Lid", "transform": {"position": [9, 9, 0]}, "components": [{"id": 24, "type": "Animator", "controller": "Anim/Slide"}]},
          {"id": 10, "name": "Piece", "components": [{"id": 11, "type": "GModeAnimatorSlide", "target": {"ref": 24},
            "blendStates": )" + states + "}]}");
        GModeAnimatorSlide* m = o ? o->GetComponent<GModeAnimatorSlide>() : nullptr;
        animator_ = SceneObject::Find("Lid")->GetComponent<Animator>();
        return m;
    }
    void Begin(GModeAnimatorSlide* m) {
        m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    }
    // Presses at y 1000 and moves `down` pixels down in `steps` frames, then holds.
    void Press(float y = 1000.f) { Down({360.f, y}); y_ = y; }
    void Slide(float down, int steps = 10) {
        const float from = y_;
        for (int i = 1; i <= steps; ++i) Move({360.f, from - down * static_cast<float>(i) / steps});
        y_ = from - down;
    }
    void Release() { Up({360.f, y_}); }
    float Blend() const { return animator_->GetFloat("Blend"); }
    Vector3 Lid() const { return animator_->transform()->position(); }

    Animator* animator_ = nullptr;
    std::vector<std::string> keys_;
    float y_ = 0.f;
};

TEST_F(AnimatorSlide, ItIsOffUntilBegunAndBeginSetsTheDefaultBlend) {
    GModeAnimatorSlide* m = Load();
    ASSERT_TRUE(m) << log_.Dump();
    EXPECT_FALSE(m->enabled());
    animator_->SetFloat("Blend", 0.7f);
    Press();
    Slide(150);
    Release();
    EXPECT_EQ(Blend(), 0.7f) << "no slide before Begin";
    m->defaultBlend = 0.25f;
    Begin(m);
    EXPECT_TRUE(m->enabled());
    EXPECT_EQ(Blend(), 0.25f);
}

TEST_F(AnimatorSlide, ReleasedNearAStateItEndsWithThatKeyAfterTheWait) {
    struct Case {
        float down;       // pixels slid down
        float blend;      // at release
        const char* key;  // null: nothing happens
    };
    const Case cases[] = {{279, 0.93f, "f"}, {135, 0.45f, "h"}, {15, 0.05f, nullptr}, {90, 0.3f, nullptr}, {600, 1.f, "f"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down);
        keys_.clear();
        GModeAnimatorSlide* m = Load();
        ASSERT_TRUE(m);
        Begin(m);
        Press();
        Slide(c.down);
        EXPECT_NEAR(Blend(), c.blend, 1e-3f);
        Release();
        Frames(119);
        EXPECT_TRUE(keys_.empty()) << "not before 2 s";
        Frames(2);
        if (c.key) {
            EXPECT_EQ(keys_, std::vector<std::string>{c.key});
            EXPECT_FALSE(m->enabled());
        } else {
            EXPECT_TRUE(keys_.empty());
            EXPECT_TRUE(m->enabled());
        }
    }
}

TEST_F(AnimatorSlide, TheTargetTravelsBetweenThePointsOfTheStatesAroundTheBlend) {
    struct Case {
        float down;
        Vector3 at;
    };
    // Up from the start stays at the lower bound and at A; 0.75 is half-way from B to C.
    const Case cases[] = {{-200, {0, 0, 0}}, {75, {0, -1, 0}}, {150, {0, -2, 0}}, {225, {2, -2, 0}}, {900, {4, -2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down);
        GModeAnimatorSlide* m = Load();
        Begin(m);
        Press();
        Slide(c.down);
        EXPECT_NEAR(Lid().x, c.at.x, 1e-3f);
        EXPECT_NEAR(Lid().y, c.at.y, 1e-3f);
        EXPECT_GE(Blend(), 0.f);
        EXPECT_LE(Blend(), 1.f);
    }
}

TEST_F(AnimatorSlide, ANewPressDuringTheWaitCancelsTheEndAndAReleaseStartsItAgain) {
    GModeAnimatorSlide* m = Load();
    Begin(m);
    Press();
    Slide(150);
    Release();
    Frames(90);
    Press(y_);  // touched again 1.5 s into the wait, without moving
    Frames(90);
    EXPECT_TRUE(keys_.empty()) << "the first wait was taken back";
    Release();
    Frames(119);
    EXPECT_TRUE(keys_.empty());
    Frames(2);
    EXPECT_EQ(keys_, std::vector<std::string>{"h"});
}

TEST_F(AnimatorSlide, TheBlendFollowsTheFrameTimeOfTheSlide) {
    // Half the frame rate, twice the change per pixel: the finger travel is scaled by the frame time.
    GModeAnimatorSlide* m = Load();
    Begin(m);
    Press();
    Slide(30);
    EXPECT_NEAR(Blend(), 0.1f, 1e-4f);
    Time::setTimeScale(2.f);
    Slide(30);
    Time::setTimeScale(1.f);
    EXPECT_NEAR(Blend(), 0.3f, 1e-4f);
}

TEST_F(AnimatorSlide, StatesSharingAValueOrMissingLeaveTheTargetSound) {
    // Two states at 0.5 (a step with no width) and a slide to exactly there: no division by zero.
    GModeAnimatorSlide* m = Load(R"([{"blend": 0, "key": "", "point": {"ref": 20}}, {"blend": 0.5, "key": "x", "point": {"ref": 21}},
        {"blend": 0.5, "key": "y", "point": {"ref": 22}}, {"blend": 1, "key": "z", "point": {"ref": 20}}])");
    Begin(m);
    Press();
    Slide(150);
    EXPECT_TRUE(std::isfinite(Lid().x) && std::isfinite(Lid().y));
    EXPECT_NEAR(Lid().y, -2.f, 1e-3f);
    Release();
    Frames(121);
    EXPECT_EQ(keys_, std::vector<std::string>{"x"}) << "the first state in order within reach";

    keys_.clear();
    m = Load("[]");
    Begin(m);
    Press();
    Slide(150);
    Release();
    Frames(121);
    EXPECT_TRUE(keys_.empty());
    EXPECT_EQ(Lid(), (Vector3{9, 9, 0}));
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
