/*
 * Plays input scripts whose taps name an object instead of a point, and checks which object was
 * hit or which error came back. Scripts go through Play, which parses, starts and steps them until
 * they finish or stop; button clicks add up in game_->lastInt and the crate's events land in
 * events_. As the buttons add 1, 10, 100 and 1000, the sum tells which were pressed: 11 would mean
 * both buttons of the row. The last test stops at parsing and plays nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"

namespace sk::test {
namespace {

// Two buttons of one name in a row, a third of that name elsewhere, a hidden one, and a crate in the
// world whose collider sits off its position. Each button adds its own number when clicked.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 6.4}, {"type": "Physics2DRaycaster"}]},
  {"name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "matchWidthOrHeight": 0}, {"type": "GraphicRaycaster"}],
   "children": [
     {"name": "Row", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                   "anchoredPosition": [100, 900], "sizeDelta": [500, 150]},
      "children": [
        {"name": "Choice", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                         "anchoredPosition": [0, 0], "sizeDelta": [150, 150]},
         "components": [{"id": 11, "type": "Image"},
                        {"type": "Button", "targetGraphic": {"ref": 11}, "onClick": [{"target": {"ref": 10}, "method": "AddInt", "argument": 1}]}]},
        {"name": "Choice", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                         "anchoredPosition": [300, 0], "sizeDelta": [150, 150]},
         "components": [{"id": 12, "type": "Image"},
                        {"type": "Button", "targetGraphic": {"ref": 12}, "onClick": [{"target": {"ref": 10}, "method": "AddInt", "argument": 10}]}]}]},
     {"name": "Other", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                     "anchoredPosition": [100, 300], "sizeDelta": [150, 150]},
      "children": [
        {"name": "Choice", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"id": 13, "type": "Image"},
                        {"type": "Button", "targetGraphic": {"ref": 13}, "onClick": [{"target": {"ref": 10}, "method": "AddInt", "argument": 100}]}]},
        {"name": "Ghost", "active": false, "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"id": 14, "type": "Image"},
                        {"type": "Button", "targetGraphic": {"ref": 14}, "onClick": [{"target": {"ref": 10}, "method": "AddInt", "argument": 1000}]}]}]}
   ]},
  {"name": "Crate", "transform": {"position": [2, -3, 0]},
   "components": [{"type": "BoxCollider2D", "size": [1, 1], "offset": [0.6, 0.6]}, {"type": "TestEventRecorder"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Game", "components": [{"id": 10, "type": "TestClickTarget"}]}
]})";

// The scene is loaded once per test and the cases of a test play one after another in that same
// world, so a value that a case compares has to be reset before it.
class TapByNameTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Another screen than the reference one: a point found on screen is not scaled again.
        Screen::SetSize(1080, 1920);
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on with a
        // scene that did not load.
        ASSERT_TRUE(LoadScene("Taps", kScene)) << log_.Dump();
        game_ = SceneObject::Find("Game")->GetComponent<ClickTarget>();
        // The recorder's log pointer is not registered as a field, so scene JSON cannot set it and
        // it is connected here.
        SceneObject::Find("Crate")->GetComponent<EventRecorder>()->log = &events_;
        // A few frames on screen, so that the physics has the crate's collider where it is drawn.
        Frames(5);
    }
    // Plays the script to its end (or until it stops) and returns what it said was wrong.
    std::string Play(const std::string& events) {
        std::string error;
        auto script = InputScript::Parse(Json::parse(R"({"events": [)" + events + "]}"), error);
        // EXPECT and not ASSERT, which returns without a value and so does not compile in a
        // function returning a string; the next line leaves with the parse error instead.
        EXPECT_TRUE(script) << error;
        if (!script) return error;
        InputPlayback::Start(*script);
        // A script stopped by an error is no longer playing, one played to its end is finished;
        // either ends the loop. The limit of 40 frames keeps a script that does neither from
        // hanging the test, and leaves room for the latest event used here, at frame 9.
        for (int i = 0; i < 40 && InputPlayback::playing() && !InputPlayback::finished(); ++i) Frames(1);
        Frames(2);
        return InputPlayback::error();
    }
    ClickTarget* game_ = nullptr;
};

// An object is found by its name or by the end of its path, and index counts from 0 among the
// matches: "Row/Choice" has two, and index 1 is the one that adds 10. "Canvas/Other/Choice" has a
// single match and needs no index.
TEST_F(TapByNameTest, ATapFindsItsObjectByNamePathAndIndex) {
    struct Case {
        const char* event;
        int added;
    };
    const Case cases[] = {
        {R"({"frame": 0, "type": "tap", "object": "Row/Choice", "index": 1})", 10},
        {R"({"frame": 0, "type": "tap", "object": "Choice", "index": 0})", 1},
        {R"({"frame": 0, "type": "tap", "object": "Canvas/Other/Choice", "frames": 3})", 100},
    };
    for (const Case& c : cases) {
        game_->lastInt = 0;
        EXPECT_EQ(Play(c.event), "") << c.event;
        EXPECT_EQ(game_->lastInt, c.added) << c.event;
    }
    // The collider is centred on (2.6, -2.4) and reaches 0.5 each way, so the crate's own position
    // (2, -3) lies outside it and a tap aimed there would miss.
    EXPECT_EQ(Play(R"({"frame": 0, "type": "tap", "object": "Crate"})"), "");
    EXPECT_NE(std::find(events_.begin(), events_.end(), "Crate:Click"), events_.end())
        << "a world object is tapped where its collider is, through the main camera";
    EXPECT_TRUE(log_.entries().empty()) << log_.Dump();
}

// Each script has a good tap at frame 0, the failing one at frame 5 and another good one at frame
// 9; the failing one is events[1], counted from 0. The name is looked up when the tap is due and
// not at parsing, so the first tap still adds its 100. Had the third been played too, the sum
// would be 101.
TEST_F(TapByNameTest, AnObjectNotOnScreenStopsTheScriptNamingTheEventAndTheObject) {
    struct Case {
        const char* object;
        const char* error;
    };
    // Ghost exists but is inactive, and is reported just like a name that does not exist. A bare
    // "Choice" has three active matches and is refused rather than resolved to the first. Row is a
    // sibling of Other, not its child, so "Other/Row/Choice" matches nothing.
    const Case cases[] = {
        {R"("object": "Nowhere")", R"(input script: events[1] ("tap" at frame 5): no active object "Nowhere" on screen)"},
        {R"("object": "Ghost")", R"(input script: events[1] ("tap" at frame 5): no active object "Ghost" on screen)"},
        {R"("object": "Choice")", R"(input script: events[1] ("tap" at frame 5): 3 active objects are "Choice"; say which with "index")"},
        {R"("object": "Row/Choice", "index": 2)", R"(input script: events[1] ("tap" at frame 5): only 2 active objects are "Row/Choice", no index 2)"},
        {R"("object": "Other/Row/Choice")", R"(input script: events[1] ("tap" at frame 5): no active object "Other/Row/Choice" on screen)"},
    };
    for (const Case& c : cases) {
        game_->lastInt = 0;
        // The error has to be logged exactly once per case, so the entries of the case before are
        // removed.
        log_.Clear();
        const std::string error = Play(std::string(R"({"frame": 0, "type": "tap", "object": "Other/Choice"},)") +
                                       R"({"frame": 5, "type": "tap", )" + c.object + "}," +
                                       R"({"frame": 9, "type": "tap", "object": "Row/Choice", "index": 0})");
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(game_->lastInt, 100) << c.object << ": the taps before it are played, none after";
        EXPECT_EQ(log_.Count(LogKind::Error, {c.error}), 1) << log_.Dump();
    }
}

// These mistakes show without a scene, so Parse itself refuses them and fills error. Only a
// fragment of the message is looked for; the text around it is free to change.
TEST_F(TapByNameTest, ATapByNameIsCheckedWhenTheScriptIsRead) {
    const char* bad[][2] = {
        {R"({"frame": 0, "type": "tap", "object": "Row/Choice", "x": 5})", R"(a tap names an object or a point)"},
        {R"({"frame": 0, "type": "tap", "object": ""})", R"(object: must be an object's name or path)"},
        {R"({"frame": 0, "type": "tap", "object": 3})", R"(object: expected text, found number)"},
        {R"({"frame": 0, "type": "tap", "object": "Row/Choice", "index": -1})", R"(index: must be a whole number of at least 0)"},
    };
    for (auto& b : bad) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(Json::parse(std::string(R"({"events": [)") + b[0] + "]}"), error)) << b[0];
        EXPECT_NE(error.find(b[1]), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sk::test
