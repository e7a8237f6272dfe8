/*
 * Feeds hand-built SDL events to SdlInput::HandleEvent and reads the outcome through Input, so
 * each test covers the path from raw event to the state a game sees. Input::BeginFrame is the step
 * between the two: what was handled since the last call shows up in the new frame. The input
 * classes and Screen keep static state, so the fixture resets both input classes around each test
 * and fixes the screen size that the expected positions are worked out from.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "support/SdlEvents.h"

namespace sk::test {
namespace {

// Events as the window would hand them over; without a window, window points are screen pixels.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        SdlInput::Reset();
        Screen::SetSize(720, 1280);
    }
    void TearDown() override {
        Input::Reset();
        SdlInput::Reset();
    }
    // A motion event carries no pressed button, so `button` is ignored for SDL_MOUSEMOTION.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        return type == SDL_MOUSEMOTION ? sdl::MouseMotion(x, y) : sdl::MouseButton(type, x, y, button);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) { return sdl::Finger(type, id, x, y); }
    static SDL_Event Key(Uint32 type, SDL_Keycode k, int repeat = 0) { return sdl::Key(type, k, repeat != 0); }
};

TEST_F(SdlInputTest, TheLeftButtonIsFingerZeroWithYUp) {
    EXPECT_TRUE(SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL counts y down from the top and Input counts it up from the bottom: 1280 - 200 = 1080.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 1080}));
    SdlInput::HandleEvent(Mouse(SDL_MOUSEMOTION, 150, 200));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 150, 200));
    Input::BeginFrame();
    // The ended touch stays listed for the frame of its release, so index 0 is still valid here.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Moving with no button held only moves the mouse.
    SdlInput::HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 20));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 1260, 0}));
    SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, TouchesTakeTheLowestFreeFingerIds) {
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f));
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.5 * 720 = 360, and with y turned over (1 - 0.25) * 1280 = 960.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{360, 960}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    SdlInput::HandleEvent(Finger(SDL_FINGERUP, 900, 0.5f, 0.25f));
    // The first frame still reports the lifted finger as ended; the second drops it, which frees
    // id 0 for the next touch.
    Input::BeginFrame();
    Input::BeginFrame();
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 902, 0.2f, 0.2f));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id part ways here: the newer touch sits at index 1 although it took the lower id.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the freed id is taken again";
    // The mouse events SDL makes from touches are not counted twice.
    SDL_Event made = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    made.button.which = SDL_TOUCH_MOUSEID;
    SdlInput::HandleEvent(made);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(SdlInputTest, KeysMapAndRepeatsAreIgnored) {
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_MENU, KeyCode::Menu},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_3, KeyCode::Alpha3},       {SDLK_F12, KeyCode::F12},
        {SDLK_LEFT, KeyCode::LeftArrow},
    };
    // Each pass releases its key before the next, so the second key mapped to Escape starts from
    // up and can count as pressed again.
    for (auto [sdl, key] : cases) {
        SdlInput::HandleEvent(Key(SDL_KEYDOWN, sdl));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(key)) << static_cast<int>(key);
        SdlInput::HandleEvent(Key(SDL_KEYDOWN, sdl, 1));
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetKeyDown(key));
        EXPECT_TRUE(Input::GetKey(key));
        SdlInput::HandleEvent(Key(SDL_KEYUP, sdl));
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyUp(key));
    }
    // The result tells the caller whether to keep running: a key press gives true, SDL_QUIT gives
    // false.
    EXPECT_TRUE(SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_q)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(SdlInput::HandleEvent(quit));
}

TEST_F(SdlInputTest, TypedTextIsQueued) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "ab");
    SdlInput::HandleEvent(e);
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "ç");
    SdlInput::HandleEvent(e);
    Input::BeginFrame();
    // Text from several events in one frame is joined in order, and it lasts for that frame only.
    EXPECT_EQ(Input::inputString(), "abç");
    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(SdlInputTest, TheWheelScrolls) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    SdlInput::HandleEvent(e);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SdlInput::HandleEvent(e);
    SdlInput::HandleEvent(e);
    Input::BeginFrame();
    // The event is reused, so y stays 1 throughout; flipped events count with the sign reversed
    // and the frame sums them: 1 - 1 - 1 = -1.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, -1}));
}

}  // namespace
}  // namespace sk::test
