/*
 * Parses input scripts from JSON text and files, then plays one through the engine's input state
 * one frame at a time. Parsing turns short forms such as a tap or a drag into single down, move,
 * up and key events ordered by frame; playback hands these to Input on their frame, where the
 * tests read them back as touches, keys, scroll and text. Input, InputPlayback and Screen are
 * reached through static calls, so their state outlives a test and the fixture sets it back on
 * both sides. The last test checks the key names that scripts use.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/AppRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyNames.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace sk::test {
namespace {

using Action = Input::PointerAction;
using Kind = InputScript::Event::Kind;

// A parse error is recorded as a non-fatal failure and an empty script comes back, so callers that
// index into the events must assert the count first.
InputScript ParseOk(const std::string& text) {
    std::string error;
    auto s = InputScript::Parse(Json::parse(text), error);
    EXPECT_TRUE(s.has_value()) << error;
    return s ? *s : InputScript{};
}

class InputScriptTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AppRunner::InstallFrameHooks();
        Input::Reset();
        InputPlayback::Stop();
        Screen::SetSize(720, 1280);
    }
    // Playback stops before Input is reset, and the screen size is put back because the playback
    // test enlarges it.
    void TearDown() override {
        InputPlayback::Stop();
        Input::Reset();
        Screen::SetSize(720, 1280);
        TestWorld::TearDown();
    }
};

// The JSON lists the frame 30 key first, yet it comes out as e[8], after the tap and the drag:
// events are ordered by frame, not by their place in the script.
TEST_F(InputScriptTest, ShortFormsExpandIntoEventsByFrame) {
    InputScript s = ParseOk(R"({"events": [
        {"frame": 30, "type": "key", "key": "Escape"},
        {"frame": 5, "type": "tap", "x": 100, "y": 200, "frames": 3},
        {"frame": 10, "type": "drag", "from": [0, 0], "to": [100, 50], "steps": 4, "finger": 1},
        {"frame": 40, "type": "press", "key": "f5"}
    ]})");
    const auto& e = s.events();
    // Two events for the tap, six for the drag (down, four moves, up), one for the key and two for
    // the press. This has to be an ASSERT, since the checks below index up to e[10].
    ASSERT_EQ(e.size(), 2u + 6u + 1u + 2u);
    EXPECT_EQ(e[0].frame, 5);
    EXPECT_EQ(e[0].action, Action::Down);
    // A tap lifts "frames" after it lands: 5 + 3 = 8.
    EXPECT_EQ(e[1].frame, 8);
    EXPECT_EQ(e[1].action, Action::Up);
    EXPECT_EQ(e[2].frame, 10);
    EXPECT_EQ(e[2].finger, 1);
    // e[2] is the drag's down at frame 10, so e[4] is the second of four moves: frame 10 + 2, and
    // 2/4 of the way to (100, 50).
    EXPECT_EQ(e[4].frame, 12);
    EXPECT_EQ(e[4].position, (Vector2{50, 25}));
    EXPECT_EQ(e[6].frame, 14);
    EXPECT_EQ(e[6].position, (Vector2{100, 50}));
    // The lift gets a frame of its own after the last move, so a drag spans steps + 1 frames: 10
    // to 15.
    EXPECT_EQ(e[7].frame, 15);
    EXPECT_EQ(e[7].action, Action::Up);
    EXPECT_EQ(e[8].kind, Kind::Key);
    EXPECT_EQ(e[8].key, KeyCode::Escape);
    EXPECT_TRUE(e[8].pressed);
    // The script spells this key "f5", so key names match whatever their case.
    EXPECT_EQ(e[9].key, KeyCode::F5);
    // A press without "frames" is released one frame later, and that release, not the last written
    // event, sets lastFrame.
    EXPECT_EQ(e[10].frame, 41);
    EXPECT_FALSE(e[10].pressed);
    EXPECT_EQ(s.lastFrame(), 41);
}

TEST_F(InputScriptTest, MistakesAreNamedWithTheirEvent) {
    // Each text is well-formed JSON with a mistake in its content, paired with a part of the
    // message it must produce. A negative frame is reported just like a missing one.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "an input script is {\"events\": [...]}"},
        {R"({"events": [{"type": "tap", "x": 1, "y": 2}]})", "events[0] (\"tap\"): needs \"frame\""},
        {R"({"events": [{"frame": -1, "type": "tap", "x": 1, "y": 2}]})", "needs \"frame\""},
        {R"({"events": [{"frame": 1, "type": "jump"}]})", "events[0] (\"jump\"): unknown type \"jump\""},
        {R"({"events": [{"frame": 1, "type": "down", "x": 1}]})", "needs \"y\""},
        {R"({"events": [{"frame": 1, "type": "down", "x": "left", "y": 1}]})", "x: expected a number, found string"},
        {R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 1, "finger": -2}]})", "finger: must be a whole number of at least 0"},
        {R"({"events": [{"frame": 1, "type": "drag", "from": [0], "to": [1, 1]}]})", "from: expected an array of 2"},
        {R"({"events": [{"frame": 1, "type": "drag", "from": [0, 0], "to": [1, 1], "steps": 0}]})", "steps: must be a whole number of at least 1"},
        {R"({"events": [{"frame": 1, "type": "key", "key": "Hyper"}]})", "unknown key \"Hyper\""},
        {R"({"events": [{"frame": 1, "type": "key", "key": "Escape", "pressed": "yes"}]})", "pressed: expected true or false, found string"},
        {R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 1, "fingers": 2}]})", "unknown field \"fingers\" of InputTapEvent"},
        {R"({"events": [{"frame": 1, "type": "tap", "object": "Door", "x": 1}]})", "an object or a point"},
        {R"({"events": [{"frame": 1, "type": "scroll", "dy": 1, "x": 3}]})", "both \"x\" and \"y\""},
        {R"({"events": [{"frame": 1, "type": "scroll"}]})", "needs \"dx\" or \"dy\""},
        {R"({"events": [{"frame": 1, "type": "text", "text": 5}]})", "text: expected text, found number"},
        {R"({"events": [{"frame": 0, "type": "tap", "x": 1, "y": 1}, 7]})", "events[1]: an event is an object"},
    };
    for (auto& [text, says] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(Json::parse(text), error).has_value()) << text;
        EXPECT_NE(error.find(says), std::string::npos) << text << " -> " << error;
    }
}

TEST_F(InputScriptTest, FilesThatCannotBeReadSayWhy) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(InputScript::Load(dir / "none.json", error));
    EXPECT_NE(error.find("none.json: cannot be read"), std::string::npos) << error;
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(dir / "bad.json") << "{\"events\": [";
    EXPECT_FALSE(InputScript::Load(dir / "bad.json", error));
    EXPECT_NE(error.find("bad.json: not valid JSON"), std::string::npos) << error;
    std::ofstream(dir / "good.json") << R"({"events": [{"frame": 2, "type": "key", "key": "Menu"}]})";
    auto s = InputScript::Load(dir / "good.json", error);
    // Success is judged by the returned value alone, because error was already filled by the
    // failed loads above.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->events().size(), 1u);
}

// Script points are laid out for 720x1280, so on this 1080x1920 screen they grow by 1.5: (360,
// 640) arrives as (540, 960).
TEST_F(InputScriptTest, PlaybackFeedsInputFrameByFrameScaledToTheScreen) {
    Screen::SetSize(1080, 1920);
    InputPlayback::Start(ParseOk(R"({"events": [
        {"frame": 1, "type": "down", "x": 360, "y": 640},
        {"frame": 2, "type": "move", "x": 720, "y": 1280},
        {"frame": 3, "type": "up", "x": 720, "y": 1280},
        {"frame": 3, "type": "press", "key": "Escape"},
        {"frame": 5, "type": "scroll", "dy": 2, "x": 0, "y": 0},
        {"frame": 5, "type": "text", "text": "héllo"}
    ]})"));
    Frames(1);  // frame 0: nothing yet
    EXPECT_EQ(Input::touchCount(), 0);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{540, 960}));
    // A scripted touch also shows up as mouse button 0.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The move ends at (1080, 1920), so the delta is that minus (540, 960), in screen pixels
    // rather than script units.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{540, 960}));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Frame 4 has no event written for it; the key goes up here because the press at frame 3 lasts
    // one frame. The ended touch is gone, but playback still has frame 5 to feed.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(InputPlayback::finished());
    Frames(1);
    // The scroll amount is not scaled with the screen, unlike positions.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 2}));
    EXPECT_EQ(Input::inputString(), "héllo");
    EXPECT_TRUE(InputPlayback::finished());
    // Scroll belongs to a single frame and reads zero in the next one, even though playback has
    // ended.
    Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}

// Walks the enum from 1 up to Count, so a key added without a name fails here. Two keys sharing a
// name fail too, since the name can read back as only one of them.
TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        auto k = static_cast<KeyCode>(i);
        std::string_view name = KeyCodeName(k);
        ASSERT_NE(name, "None") << i;
        EXPECT_EQ(ParseKeyCode(name), k) << name;
    }
    EXPECT_EQ(ParseKeyCode("return"), KeyCode::Return);
    // "None" is what a nameless key would yield, so it must not be accepted as a key.
    EXPECT_FALSE(ParseKeyCode("None"));
    EXPECT_FALSE(ParseKeyCode(""));
}

}  // namespace
}  // namespace sk::test
