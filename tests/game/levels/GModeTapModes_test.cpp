#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/GModeClickSelect.h"
#include "game/levels/GModeClickStopController.h"
#include "game/levels/GModeClickStopUnit.h"
#include "game/levels/GModeMultiTouchController.h"
#include "game/levels/GModeMultiTouchUnit.h"
#include "game/levels/GModeTimeShot.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

class TapModes : public DragWorld {
protected:
    void SetUp() override {
        DragWorld::SetUp();
        Clip("Audio/stonedoor", 2.0);
        WriteAsset("Resources/Art/Up.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)");
        WriteAsset("Resources/Art/Down.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)");
        // Sweeps its object along x from -3 to 3 in a second, then holds there.
        WriteAsset("Resources/Clips/Sweep.json", R"({"type": "AnimationClip", "wrapMode": "Once", "curves": [
            {"path": "", "type": "Transform", "property": "localPosition.x", "curve": [[0, -3, 6, 6], [1, 3, 6, 6]]}]})");
        Input::setMultiTouchEnabled(true);
    }
    void TearDown() override {
        Input::setMultiTouchEnabled(true);
        DragWorld::TearDown();
    }
    GModeBase::FinishCallback Record() {
        return [this](std::string key) { keys_.push_back(std::move(key)); };
    }
    void Tap(Vector2 world, int finger = 0) {
        Down(ScreenOf(world), finger);
        Up(ScreenOf(world), finger);
    }
    static float X(const char* name) { return SceneObject::Find(name)->transform()->position().x; }
    std::vector<std::string> keys_;
};

// ---- click select ----------------------------------------------------------------------------

TEST_F(TapModes, ClickSelectEndsOnAClickOnItselfOnce) {
    SceneObject* o = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
        {"type": "BoxCollider2D", "size": [2, 2]}, {"id": 11, "type": "GModeClickSelect", "enabled": false}]})");
    auto* mode = o->GetComponent<GModeClickSelect>();
    Tap({0, 0});  // not begun: disabled components get no pointer events
    mode->Begin(Record());
    Tap({4, 4});  // beside it
    EXPECT_TRUE(keys_.empty());
    // Pressed on it and let go away from it: not a click.
    Down(ScreenOf({0, 0}));
    Move(ScreenOf({4, 4}));
    Up(ScreenOf({4, 4}));
    EXPECT_TRUE(keys_.empty());
    Tap({0.5f, -0.5f});
    Tap({0, 0});
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_FALSE(mode->enabled());
    EXPECT_TRUE(Vibrations().empty());
}

// ---- click stop ------------------------------------------------------------------------------

class ClickStop : public TapModes {
protected:
    // Three targets under the controller, each its own unit sweeping itself; the marks are objects of
    // their own, moved by the tests. A full-screen-width UI bar lies across the bottom of the screen.
    GModeClickStopController* Load() {
        std::string units;
        for (int i = 0; i < 3; ++i) {
            const std::string id = std::to_string(20 + i * 2);
            units += std::string(i ? "," : "") + R"({"id": )" + id + R"(, "name": "Target)" + std::to_string(i) +
                     R"(", "transform": {"position": [-3, 0, 0]}, "components": [
                       {"type": "Animation", "clip": "Clips/Sweep"},
                       {"id": )" + std::to_string(21 + i * 2) + R"(, "type": "GModeClickStopUnit", "targetObject": {"ref": )" + id +
                     R"(}, "targetPosition": {"ref": )" + std::to_string(30 + i) + "}}]}";
        }
        SceneObject* o = LoadLevel(R"({"id": 30, "name": "Mark0"}, {"id": 31, "name": "Mark1"}, {"id": 32, "name": "Mark2"},
            {"name": "Bar", "transform": {"type": "RectTransform"},
             "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}],
             "children": [{"name": "Strip", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                                          "pivot": [0.5, 0], "sizeDelta": [0, 200]},
                           "components": [{"type": "Image", "color": "#336699"}]}]},
            {"id": 10, "name": "Controller", "components": [
              {"id": 11, "type": "GModeClickStopController", "units": [{"ref": 21}, {"ref": 23}, {"ref": 25}]}],
             "children": [)" + units + "]}",
                                   "Controller");
        return o ? o->GetComponent<GModeClickStopController>() : nullptr;
    }
    static void MarkAt(int i, Vector3 p) { SceneObject::Find("Mark" + std::to_string(i))->transform()->setPosition(p); }
};

TEST_F(ClickStop, TargetsRunOneAfterAnotherAndTheThresholdsDecide) {
    // The second target's mark is 1.2 (lose) or 0.9 (win) away in the x-y plane; a gap in z never counts.
    struct Case {
        float secondOff;
        const char* key;
    };
    for (const Case& c : {Case{1.2f, "b"}, Case{0.9f, "a"}, Case{1.0f, "a"}}) {
        SCOPED_TRACE(c.secondOff);
        keys_.clear();
        GModeClickStopController* mode = Load();
        ASSERT_TRUE(mode);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(SceneObject::Find("Target" + std::to_string(i))) << "hidden at creation";
        Tap({0, 3});  // a release before Begin stops nothing: no target is out
        mode->Begin(Record());
        ASSERT_TRUE(SceneObject::Find("Target0"));
        EXPECT_FALSE(SceneObject::Find("Target1"));
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Target" + std::to_string(i);
            Frames(20 + i * 5);
            // The release stops the target where the frame before it left it.
            Down(ScreenOf({0, 3}));
            const float stopped = X(name.c_str());
            EXPECT_GT(stopped, -3.f) << name << " moves";
            MarkAt(i, {stopped + (i == 1 ? c.secondOff : 0.3f), 0, 5});
            Up(ScreenOf({0, 3}));
            Frames(10);
            EXPECT_EQ(X(name.c_str()), stopped) << name << " froze where the release found it";
            if (i < 2) {
                EXPECT_TRUE(keys_.empty());
                EXPECT_TRUE(SceneObject::Find("Target" + std::to_string(i + 1))) << "the next one is out";
            }
        }
        EXPECT_EQ(keys_, (std::vector<std::string>{c.key}));
        EXPECT_FALSE(mode->enabled());
    }
}

TEST_F(ClickStop, AReleaseOverTheUserInterfaceStopsNothing) {
    GModeClickStopController* mode = Load();
    mode->Begin(Record());
    Frames(10);
    Tap({0, -9});  // on the bar at the bottom
    const float x = X("Target0");
    Frames(5);
    EXPECT_GT(X("Target0"), x) << "still running";
    EXPECT_FALSE(SceneObject::Find("Target1"));
    Tap({0, 3});
    EXPECT_TRUE(SceneObject::Find("Target1"));
}

TEST_F(ClickStop, BegunAgainItStartsOverFromTheFirstTarget) {
    GModeClickStopController* mode = Load();
    mode->Begin(Record());
    for (int i = 0; i < 3; ++i) {
        Frames(5);
        Tap({0, 3});
    }
    ASSERT_EQ(keys_.size(), 1u);
    mode->Begin(Record());
    EXPECT_EQ(mode->nowIndex, 0);
    for (int i = 0; i < 3; ++i) {
        Frames(5);
        Tap({0, 3});
    }
    EXPECT_EQ(keys_.size(), 2u) << "every unit listened again";
}

// ---- time shot -------------------------------------------------------------------------------

class TimeShot : public TapModes {
protected:
    // The arrow swings at the origin; the ball (no gravity) waits beside it.
    GModeTimeShot* Load(const std::string& fields = "") {
        SceneObject* o = LoadLevel(R"({"id": 20, "name": "Arrow"},
            {"id": 21, "name": "Ball", "transform": {"position": [0, -2, 0]}, "components": [
              {"type": "CircleCollider2D", "radius": 0.3}, {"id": 22, "type": "Rigidbody2D", "gravityScale": 0}]},
            {"id": 10, "name": "Shooter", "components": [
              {"id": 11, "type": "GModeTimeShot", "shotObj": {"ref": 22}, "shotArrow": {"ref": 20})" + fields + "}]}",
                                   "Shooter");
        return o ? o->GetComponent<GModeTimeShot>() : nullptr;
    }
    static float ArrowAngle() {
        float z = SceneObject::Find("Arrow")->transform()->localEulerAngles().z;
        return z > 180.f ? z - 360.f : z;
    }
    Rigidbody2D* Ball() { return SceneObject::Find("Ball")->GetComponent<Rigidbody2D>(); }
};

TEST_F(TimeShot, TheArrowSwingsOnAHermiteCurveFromTheStartAndTheBodyWaits) {
    GModeTimeShot* mode = Load();
    ASSERT_TRUE(mode);
    EXPECT_TRUE(Ball()->isKinematic());
    Animation* swing = mode->arrowAnimation.get();
    ASSERT_TRUE(swing);
    ASSERT_TRUE(swing->GetClip("Arrow"));
    EXPECT_FLOAT_EQ(swing->GetClip("Arrow")->length(), 1.f);
    EXPECT_TRUE(swing->GetClip("Arrow")->isLooping());
    // Zero tangents: from +45 to -45 in half a second along 45 - 90 (3u^2 - 2u^3).
    const double t0 = swing->GetState("Arrow")->time;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const float t = static_cast<float>(std::fmod(swing->GetState("Arrow")->time, 1.0));
        const float u = t < 0.5f ? t / 0.5f : (t - 0.5f) / 0.5f;
        const float s = 3 * u * u - 2 * u * u * u;
        const float want = t < 0.5f ? 45.f - 90.f * s : -45.f + 90.f * s;
        EXPECT_NEAR(ArrowAngle(), want, 0.05f) << "at " << t;
    }
    EXPECT_GT(swing->GetState("Arrow")->time, t0);
    EXPECT_TRUE(Ball()->isKinematic());
    EXPECT_EQ(Ball()->velocity(), Vector2::zero());
}

TEST_F(TimeShot, ReleasedAtTheMiddleOfTheSwingTheBodyLeavesAlongTheArrowOnceAndOnlyOnce) {
    GModeTimeShot* mode = Load(R"(, "torqueForce": 0)");
    mode->Begin(Record());
    Animation* swing = mode->arrowAnimation.get();
    // Down from +45, pressed on the area, dragged off anywhere and let go when the arrow stands upright
    // (the quarter of the period): the release belongs to what the press took.
    Down(ScreenOf({-3, 5}));
    Move(ScreenOf({3, -5}));
    while (std::fabs(ArrowAngle()) > 2.f) Frames(1);
    const float angle = ArrowAngle();
    Up(ScreenOf({3, -5}));
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_FALSE(swing->isPlaying());
    EXPECT_FALSE(Ball()->isKinematic());
    const float rad = angle * 3.14159265f / 180.f;
    EXPECT_NEAR(Ball()->velocity().x, -std::sin(rad) * 10.f, 1e-3f);
    EXPECT_NEAR(Ball()->velocity().y, std::cos(rad) * 10.f, 1e-3f);
    Frames(5);
    EXPECT_EQ(ArrowAngle(), angle) << "the arrow stays where it was let go";

    // A second press and release fires nothing more: the mode has ended and the area is off.
    const Vector2 flying = Ball()->velocity();
    Tap({0, 0});
    EXPECT_EQ(keys_.size(), 1u);
    EXPECT_EQ(Ball()->velocity(), flying);
    EXPECT_FALSE(mode->boxCollider2D->enabled());
}

// ---- multi-touch -----------------------------------------------------------------------------

class MultiTouch : public TapModes {
protected:
    // Two buttons, each driving a door: left by (-2, 0) and right by (2, 0) at `speed`.
    GModeMultiTouchController* Load(float addX = 2.f, float speed = 10.f) {
        auto button = [&](int id, int door, float x, float add) {
            return R"({"id": )" + std::to_string(id) + R"(, "name": "Button)" + std::to_string(id) +
                   R"(", "transform": {"position": [)" + std::to_string(x) + R"(, -5, 0]}, "components": [
                      {"type": "SpriteRenderer", "sprite": "Art/Up"}, {"type": "BoxCollider2D", "size": [2, 2]},
                      {"id": )" + std::to_string(id + 1) + R"(, "type": "GModeMultiTouchUnit", "spritePress": "Art/Down",
                       "spriteNormal": "Art/Up", "targetObj": {"ref": )" + std::to_string(door) + R"(},
                       "positionAdd": [)" + std::to_string(add) + R"(, 0, 0], "moveSpeed": )" + std::to_string(speed) +
                   R"(, "distanceClose": 0.5}]})";
        };
        SceneObject* o = LoadLevel(R"({"id": 30, "name": "DoorL"}, {"id": 31, "name": "DoorR"},)" + button(40, 30, -3, -addX) +
                                       "," + button(50, 31, 3, addX) + R"(,
            {"id": 10, "name": "Gate", "components": [{"id": 11, "type": "GModeMultiTouchController",
                                                       "units": [{"ref": 41}, {"ref": 51}]}]})",
                                   "Gate");
        return o ? o->GetComponent<GModeMultiTouchController>() : nullptr;
    }
    static GModeMultiTouchUnit* Unit(int id) {
        return SceneObject::Find("Button" + std::to_string(id))->GetComponent<GModeMultiTouchUnit>();
    }
    static std::string SpriteOf(int id) {
        auto* r = SceneObject::Find("Button" + std::to_string(id))->GetComponent<SpriteRenderer>();
        return r && r->sprite ? r->sprite->path() : "";
    }
};

TEST_F(MultiTouch, HeldTheObjectSlidesOutLetGoItSlidesBackFromWhereItWas) {
    GModeMultiTouchController* mode = Load(2.f, 5.f);
    ASSERT_TRUE(mode);
    EXPECT_FALSE(mode->enabled());
    EXPECT_FALSE(Unit(40)->enabled());
    Down(ScreenOf({-3, -5}));
    Up(ScreenOf({-3, -5}));
    EXPECT_EQ(X("DoorL"), 0.f) << "before Begin the buttons do nothing";

    Input::setMultiTouchEnabled(false);
    mode->Begin(Record());
    EXPECT_TRUE(Input::multiTouchEnabled());
    Frames(1);
    native_->ClearCalls();
    // Held for 6 frames at 5 a second: the position is set before the parameter grows, so after the
    // press frame and five more the door stands at 5/60 * 5 of the way.
    Down(ScreenOf({-3, -5}));
    EXPECT_EQ(SpriteOf(40), "Art/Down");
    Frames(5);
    EXPECT_NEAR(X("DoorL"), -2.f * (5.f / 60.f * 5.f), 1e-4f);
    // Every frame of the slide asks for a light vibration (the sound is one sound, not restarted).
    EXPECT_EQ(Vibrations(), std::vector<std::string>(6, "1"));
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:stonedoor"));
    const float from = X("DoorL");
    Up(ScreenOf({-3, -5}));
    EXPECT_EQ(SpriteOf(40), "Art/Up");
    // From where it was back to the start: 12 frames of 1/60 at 5 a second.
    Frames(13);
    EXPECT_NEAR(X("DoorL"), 0.f, 1e-4f);
    EXPECT_LT(from, -0.5f);
    EXPECT_TRUE(keys_.empty());
    EXPECT_TRUE(mode->enabled());
}

TEST_F(MultiTouch, BothHeldUntilTheyArriveEndsTheModeAndPutsTheSwitchBack) {
    GModeMultiTouchController* mode = Load(2.f, 3.f);
    Input::setMultiTouchEnabled(false);
    mode->Begin(Record());
    Frames(1);
    Down(ScreenOf({-3, -5}), 0);
    Down(ScreenOf({3, -5}), 1);
    Frames(30);
    EXPECT_TRUE(Unit(40)->IsFinish());
    EXPECT_TRUE(Unit(50)->IsFinish());
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_FALSE(Input::multiTouchEnabled()) << "back to what it was before Begin";
    Up(ScreenOf({-3, -5}), 0);
    Up(ScreenOf({3, -5}), 1);
    Frames(10);
    // A finished button stays down and its object at its goal.
    EXPECT_EQ(SpriteOf(40), "Art/Down");
    EXPECT_NEAR(X("DoorL"), -2.f, 0.5f);
    EXPECT_NEAR(X("DoorR"), 2.f, 0.5f);
}

TEST_F(MultiTouch, OneButtonAtATimeAlsoOpensItAsAMouseWould) {
    GModeMultiTouchController* mode = Load(2.f, 3.f);
    mode->Begin(Record());
    Frames(1);
    Down(ScreenOf({-3, -5}));
    Frames(30);
    Up(ScreenOf({-3, -5}));
    EXPECT_TRUE(keys_.empty());
    Frames(30);
    EXPECT_TRUE(Unit(40)->IsFinish()) << "a finished door does not slide back";
    Down(ScreenOf({3, -5}));
    Frames(30);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
}

TEST_F(MultiTouch, ButtonsThatStartFinishedEndTheModeInItsFirstFrame) {
    GModeMultiTouchController* mode = Load(0.3f);  // shorter than distanceClose 0.5
    mode->Begin(Record());
    EXPECT_TRUE(keys_.empty());
    Frames(1);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace sk::test
