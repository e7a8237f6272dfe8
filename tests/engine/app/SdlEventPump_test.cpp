/*
 * Feeds hand-made SDL events to SdlEventPump::Handle and reads the outcome from Input and
 * Application, without opening a window. The order in the input tests is send, Input::BeginFrame,
 * then read, because presses and touch phases are checked frame by frame. Positions go in as
 * window points or touch fractions measured from the top and come out as drawable pixels measured
 * from the bottom. Handle's return value says whether to keep running.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/SdlEventPump.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "support/SdlEvents.h"

namespace sk {
namespace {

// A window of 360x640 points showing a 720x1280 drawable (a high-density screen).
const SdlEventPump::Geometry kGeometry{360, 640, 720, 1280};

// Input, the pump and the engine's focus are static state shared by all tests in the process, so
// they are reset before and after each test to keep a held key or finger from leaking into the
// next one.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        SdlEventPump::Reset();
    }
    void TearDown() override {
        Input::Reset();
        SdlEventPump::Reset();
        // One test takes the focus away; if it stopped halfway, later tests would otherwise run
        // unfocused.
        Engine::NotifyFocus(true);
    }
    static bool Send(SDL_Event e) { return SdlEventPump::Handle(e, kGeometry); }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) { return test::sdl::MouseButton(type, x, y, button); }
    static SDL_Event Motion(int x, int y, Uint32 state) { return test::sdl::MouseMotion(x, y, state); }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) { return test::sdl::Key(type, key, repeat); }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) { return test::sdl::Finger(type, id, x, y); }
    static SDL_Event Window(Uint8 event) {
        // Zeroed first, so the fields that are not set here have a known value.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
};

TEST_F(SdlEventPumpTest, KeysTheGameReadsAreTranslated) {
    // The Android back key shares KeyCode::Escape with the Escape key, and a key without a
    // mapping, such as the letter a, gives None.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_MENU, KeyCode::Menu},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_0, KeyCode::Alpha0},       {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},         {SDLK_a, KeyCode::None},
    };
    for (auto [sdl, ours] : cases) EXPECT_EQ(SdlInput::TranslateKey(sdl), ours) << sdl;
}

TEST_F(SdlEventPumpTest, KeyPressesReachInputAndRepeatsDoNot) {
    EXPECT_TRUE(Send(Key(SDL_KEYDOWN, SDLK_ESCAPE)));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The repeat flag marks the key-down that the system sends while a key is held. It must not
    // raise GetKeyDown a second time, yet the key still counts as held.
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlEventPumpTest, LeftButtonIsTheFirstFingerInDrawablePixelsFromTheBottom) {
    // The drawable has 2 pixels per point, so (10, 40) becomes x = 20 and, counted from the
    // bottom, y = 1280 - 80 = 1200.
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 40));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 20.f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 1200.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // The left-button mask makes this motion a drag. It moves 10 points, so the delta is 20
    // pixels.
    Send(Motion(20, 40, SDL_BUTTON_LMASK));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20.f);

    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 40));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Send(Motion(100, 100, 0));  // hovering moves the mouse, touches nothing
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200.f);
}

TEST_F(SdlEventPumpTest, OtherButtonsAreMouseButtonsOnly) {
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
    // SDL can report a touch a second time as a mouse press. If that copy counted, one tap would
    // show up as two fingers.
    SDL_Event synthetic = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
    synthetic.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch
    Send(synthetic);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventPumpTest, TouchesTakeTheLowestFreeFingerIds) {
    // SDL gives finger positions as fractions of the window from the top left: x is 0.25 * 720 =
    // 180 and y is (1 - 0.75) * 1280 = 320. Its own finger ids, 700 and 900, are replaced by small
    // ones from 0.
    Send(Finger(SDL_FINGERDOWN, 700, 0.25f, 0.75f));
    Send(Finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 180.f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 320.f);
    // Lifting finger 700 frees id 0, which the new finger 800 then takes. Finger 900 keeps id 1
    // and is now listed first, so a touch's index and its fingerId are different things.
    Send(Finger(SDL_FINGERUP, 700, 0.25f, 0.75f));
    Input::BeginFrame();
    Send(Finger(SDL_FINGERDOWN, 800, 0.1f, 0.1f));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlEventPumpTest, FocusAndMinimisingReachTheEngineAndClosingStops) {
    int focusChanges = 0, pauses = 0, resumes = 0;
    // The handlers capture local counters by reference, so they must be removed before the test
    // returns; a later event would otherwise write to dead variables.
    auto f = Application::focusChanged.Add([&](bool) { ++focusChanges; });
    auto p = Application::pauseChanged.Add([&](bool paused) { ++(paused ? pauses : resumes); });
    EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_FALSE(Application::isFocused());
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(focusChanges, 2);
    // Minimising can arrive as two events, and so can coming back. Each pair must count as one
    // change: one pause, then one resume.
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Send(Window(SDL_WINDOWEVENT_HIDDEN));
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    Send(Window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    Application::focusChanged.Remove(f);
    Application::pauseChanged.Remove(p);

    // Closing the window and SDL_QUIT each make Handle return false, which is the signal to stop.
    EXPECT_FALSE(Send(Window(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Send(quit));
}

}  // namespace
}  // namespace sk
