#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/MousePinch.h"
#include "engine/input/SdlInput.h"
#include "support/SdlEvents.h"

namespace sk::test {
namespace {

// SDL events pushed through SdlInput frame by frame, as the window pump hands them over; without a
// window, window points are screen pixels of a 720x1280 screen (y flipped: window y 600 is screen y 680).
class MousePinchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        SdlInput::Reset();
        SDL_SetModState(KMOD_NONE);
        Screen::SetSize(720, 1280);
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        Input::Reset();
        SdlInput::Reset();
    }
    static void Send(SDL_Event e) { EXPECT_TRUE(SdlInput::HandleEvent(e)); }
    static void Button(Uint32 type, int x, int y, Uint8 button) { Send(sdl::MouseButton(type, x, y, button)); }
    static void Motion(int x, int y) { Send(sdl::MouseMotion(x, y)); }
    static void Wheel(int steps, int x, int y) { Send(sdl::Wheel(steps, x, y)); }
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) { Send(sdl::Finger(type, id, x, y)); }
    // One frame: the pump's step after the events, then the frame takes them.
    static std::vector<Touch> Frame() {
        SdlInput::Step();
        Input::BeginFrame();
        std::vector<Touch> touches;
        for (int i = 0; i < Input::touchCount(); ++i) touches.push_back(Input::GetTouch(i));
        return touches;
    }
};

struct Seen {
    int finger;
    TouchPhase phase;
    Vector2 position;
};

void ExpectTouches(const std::vector<Touch>& touches, const std::vector<Seen>& expected, int frame) {
    ASSERT_EQ(touches.size(), expected.size()) << "frame " << frame;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(touches[i].fingerId, expected[i].finger) << "frame " << frame << " touch " << i;
        EXPECT_EQ(touches[i].phase, expected[i].phase) << "frame " << frame << " touch " << i;
        EXPECT_EQ(touches[i].position, expected[i].position) << "frame " << frame << " touch " << i;
    }
}

// The right button, or Ctrl with the left: finger 0 under the pointer, finger 1 mirrored through
// the press point (300, 680), down once the pointer has left the press point.
TEST_F(MousePinchTest, ADragGivesTwoTouchesMirroredAboutThePressPoint) {
    using P = TouchPhase;
    struct Way {
        const char* name;
        std::function<void(int, int)> press, release;
    };
    const Way ways[] = {
        {"right button", [](int x, int y) { Button(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_RIGHT); },
         [](int x, int y) { Button(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_RIGHT); }},
        {"ctrl + left button",
         [](int x, int y) {
             SDL_SetModState(KMOD_LCTRL);
             Button(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT);
             SDL_SetModState(KMOD_NONE);  // Ctrl counts at the press only
         },
         [](int x, int y) { Button(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT); }},
    };
    struct Step {
        std::function<void(const Way&)> events;
        std::vector<Seen> touches;
    };
    const std::vector<Step> steps = {
        {[](const Way& w) { w.press(300, 600); }, {}},
        {[](const Way&) { Motion(305, 603); }, {}},  // still at the press point
        {[](const Way&) { Motion(340, 600); }, {{0, P::Began, {340, 680}}, {1, P::Began, {260, 680}}}},
        {[](const Way&) { Motion(400, 560); }, {{0, P::Moved, {400, 720}}, {1, P::Moved, {200, 640}}}},
        {[](const Way&) {}, {{0, P::Stationary, {400, 720}}, {1, P::Stationary, {200, 640}}}},
        {[](const Way&) { Motion(320, 600); }, {{0, P::Moved, {320, 680}}, {1, P::Moved, {280, 680}}}},
        {[](const Way& w) { w.release(320, 600); }, {{0, P::Ended, {320, 680}}, {1, P::Ended, {280, 680}}}},
        {[](const Way&) { Motion(100, 100); }, {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Input::Reset();
        SdlInput::Reset();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i].events(way);
            ExpectTouches(Frame(), steps[i].touches, static_cast<int>(i));
        }
        EXPECT_FALSE(MousePinch::busy());
    }
}

TEST_F(MousePinchTest, TheDragsFingersNeverMeet) {
    Button(SDL_MOUSEBUTTONDOWN, 300, 600, SDL_BUTTON_RIGHT);
    // Across the press point and out the other side: (x, window y) of the pointer, then finger 0.
    const std::pair<Vector2, Vector2> path[] = {
        {{330, 600}, {330, 680}}, {{303, 600}, {310, 680}}, {{300, 600}, {310, 680}},
        {{297, 600}, {290, 680}}, {{250, 600}, {250, 680}},
    };
    for (auto [pointer, finger0] : path) {
        Motion(static_cast<int>(pointer.x), static_cast<int>(pointer.y));
        auto touches = Frame();
        ASSERT_EQ(touches.size(), 2u);
        EXPECT_EQ(touches[0].position, finger0) << pointer.x;
        EXPECT_EQ(touches[0].position + touches[1].position, (Vector2{600, 1360})) << "mirrored, at " << pointer.x;
        EXPECT_GE(Vector2::Distance(touches[0].position, touches[1].position), 2 * MousePinch::kMinHalfSpread);
    }
}

// Wheel steps over a point: two fingers centred under it touch down, spread (away from the user) or
// squeeze (towards) by 2 x kWheelStep per step in the frames that follow, and lift together.
TEST_F(MousePinchTest, TheWheelOverAPointPinchesOutOrIn) {
    struct Case {
        const char* name;
        std::vector<int> stepsPerFrame;  // wheel steps in consecutive frames
        float startSpread, endSpread;
    };
    const float step = 2 * MousePinch::kWheelStep;
    const Case cases[] = {
        {"out", {1, 2}, 2 * MousePinch::kWheelNarrowHalf, 2 * MousePinch::kWheelNarrowHalf + 3 * step},
        {"in", {-1, 0, -1, -2}, 2 * MousePinch::kWheelWideHalf, 2 * MousePinch::kWheelWideHalf - 4 * step},
        {"out and back", {3, -1}, 2 * MousePinch::kWheelNarrowHalf, 2 * MousePinch::kWheelNarrowHalf + 2 * step},
        {"squeezed past the narrowest", {-20}, 2 * MousePinch::kWheelWideHalf, 2 * MousePinch::kMinHalfSpread},
    };
    const Vector2 centre{360, 500};  // window (360, 780)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        SdlInput::Reset();
        std::vector<std::vector<Touch>> frames;
        for (int s : c.stepsPerFrame) {
            if (s != 0) Wheel(s, 360, 780);
            frames.push_back(Frame());
        }
        Motion(10, 10);  // the pointer moving on leaves the fingers where they are
        for (int i = 0; i < 3 * MousePinch::kWheelHoldFrames && (frames.empty() || !frames.back().empty()); ++i)
            frames.push_back(Frame());
        ASSERT_TRUE(frames.back().empty()) << "the fingers lift";
        frames.pop_back();
        // Began, then Moved or Stationary, then Ended, fingers 0 and 1 about the centre.
        for (std::size_t f = 0; f < frames.size(); ++f) {
            ASSERT_EQ(frames[f].size(), 2u) << f;
            const TouchPhase phase = frames[f][0].phase;
            EXPECT_EQ(frames[f][1].phase, phase) << f;
            const TouchPhase want = f == 0 ? TouchPhase::Began : f + 1 == frames.size() ? TouchPhase::Ended : phase;
            EXPECT_EQ(phase, want) << f;
            if (f > 0 && f + 1 < frames.size()) {
                EXPECT_TRUE(phase == TouchPhase::Moved || phase == TouchPhase::Stationary) << f;
            }
            EXPECT_EQ(frames[f][0].fingerId, 0);
            EXPECT_EQ(frames[f][1].fingerId, 1);
            EXPECT_EQ((frames[f][0].position + frames[f][1].position) / 2.f, centre) << f;
            EXPECT_GT(frames[f][0].position.y, frames[f][1].position.y) << f;
        }
        auto spread = [](const std::vector<Touch>& t) { return Vector2::Distance(t[0].position, t[1].position); };
        EXPECT_FLOAT_EQ(spread(frames.front()), c.startSpread);
        EXPECT_FLOAT_EQ(spread(frames.back()), c.endSpread);
        // Nothing moves in the frame the fingers touch down, nor in the one they lift.
        EXPECT_FLOAT_EQ(spread(frames[frames.size() - 2]), c.endSpread);
        EXPECT_EQ(frames.front()[0].deltaPosition, Vector2{});
        EXPECT_GE(frames.size(), static_cast<std::size_t>(MousePinch::kWheelHoldFrames));
    }
    // The wheel still scrolls as well.
    Wheel(1, 360, 780);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 1}));
}

TEST_F(MousePinchTest, TheLeftButtonAloneIsStillOneTouch) {
    Button(SDL_MOUSEBUTTONDOWN, 300, 600, SDL_BUTTON_LEFT);
    ExpectTouches(Frame(), {{0, TouchPhase::Began, {300, 680}}}, 0);
    Motion(500, 400);
    ExpectTouches(Frame(), {{0, TouchPhase::Moved, {500, 880}}}, 1);
    Wheel(1, 500, 400);  // a wheel step while a finger is down only scrolls
    ExpectTouches(Frame(), {{0, TouchPhase::Stationary, {500, 880}}}, 2);
    Button(SDL_MOUSEBUTTONDOWN, 500, 400, SDL_BUTTON_RIGHT);  // nor does a right press start a pinch
    Motion(600, 400);
    ExpectTouches(Frame(), {{0, TouchPhase::Moved, {600, 880}}}, 3);
    Button(SDL_MOUSEBUTTONUP, 600, 400, SDL_BUTTON_RIGHT);
    Button(SDL_MOUSEBUTTONUP, 600, 400, SDL_BUTTON_LEFT);
    ExpectTouches(Frame(), {{0, TouchPhase::Ended, {600, 880}}}, 4);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ExpectTouches(Frame(), {}, 5);
}

TEST_F(MousePinchTest, RealTouchesAndPressesLiveBesideThePinch) {
    // A real finger during a mouse pinch takes the next free id.
    Button(SDL_MOUSEBUTTONDOWN, 300, 600, SDL_BUTTON_RIGHT);
    Motion(340, 600);
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    auto touches = Frame();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[2].fingerId, 2);
    EXPECT_EQ(touches[2].phase, TouchPhase::Began);
    Button(SDL_MOUSEBUTTONUP, 340, 600, SDL_BUTTON_RIGHT);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Frame();
    // With a real finger down the right button and the wheel make no pinch.
    Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f);
    Button(SDL_MOUSEBUTTONDOWN, 300, 600, SDL_BUTTON_RIGHT);
    Motion(400, 600);
    Wheel(1, 400, 600);
    touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].position, (Vector2{360, 640}));
    Button(SDL_MOUSEBUTTONUP, 400, 600, SDL_BUTTON_RIGHT);
    Finger(SDL_FINGERUP, 78, 0.5f, 0.5f);
    Frame();
    Frame();
    // A press during a wheel pinch lifts its fingers first; the press is finger 0 again.
    Wheel(1, 360, 640);
    Frame();
    Button(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT);
    touches = Frame();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[2].fingerId, 0);
    EXPECT_EQ(touches[2].phase, TouchPhase::Began);
    EXPECT_EQ(touches[2].position, (Vector2{100, 1180}));
    EXPECT_FALSE(MousePinch::busy());
}

}  // namespace
}  // namespace sk::test
