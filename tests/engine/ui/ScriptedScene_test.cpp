/*
 * Loads a menu from JSON and presses its button through pointer input, so that parsing,
 * references, canvas scaling, raycasting and onClick calls bound by name are exercised together.
 * Results are read from the ClickTarget on "Game", where Count raises clicks and AddInt adds 7 to
 * lastInt. The first test plays an input script over many frames; the second breaks one binding in
 * the scene text and taps directly.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sk::test {
namespace {

// A menu as content authors write it: a canvas scaled to the reference resolution, a button bound
// by name to a game component, its label, and the event system.
const char* kMenuScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "CanvasScaler", "matchWidthOrHeight": 0},
                  {"type": "GraphicRaycaster"}],
   "children": [
     {"id": 2, "name": "PlayButton",
      "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                    "anchoredPosition": [0, 100], "sizeDelta": [300, 120]},
      "components": [{"id": 3, "type": "Image", "color": "#3366ff"},
                     {"type": "Button", "targetGraphic": {"ref": 3},
                      "onClick": [{"target": {"ref": 10}, "method": "Count"},
                                  {"target": {"ref": 9}, "method": "AddInt", "argument": 7}]}],
      "children": [
        {"name": "Label",
         "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Text", "text": "Play", "fontSize": 40, "alignment": 4, "raycastTarget": false}]}
      ]}
   ]},
  {"name": "EventSystem", "components": [{"type": "EventSystem", "pixelDragThreshold": 10}]},
  {"id": 9, "name": "Game", "components": [{"id": 10, "type": "TestClickTarget"}]}
]})";

class ScriptedSceneTest : public UiTest {};

// In reference units the button spans x 210..510 and y 100..220. The screen is 1.5 times the
// reference, so the script's (360, 160) lands at pixel (540, 240), inside the button, while x =
// 100 falls to its left.
TEST_F(ScriptedSceneTest, AScriptedTapPressesTheButtonOfALoadedScene) {
    Screen::SetSize(1080, 1920);  // the script's reference positions are scaled to this screen
    ASSERT_TRUE(LoadScene("Menu", kMenuScene)) << log_.Dump();
    EXPECT_TRUE(log_.entries().empty()) << log_.Dump();
    auto* game = SceneObject::Find("Game")->GetComponent<ClickTarget>();
    ASSERT_NE(game, nullptr);

    std::string error;
    auto script = InputScript::Parse(Json::parse(R"({"events": [
        {"frame": 3, "type": "tap", "x": 360, "y": 160},
        {"frame": 10, "type": "tap", "x": 100, "y": 160},
        {"frame": 20, "type": "drag", "from": [300, 150], "to": [420, 150], "steps": 6}
    ]})"),
                                     error);
    ASSERT_TRUE(script) << error;
    InputPlayback::Start(*script);
    // The frames add up past each event in turn: 6 covers the tap at frame 3, 16 the one at frame
    // 10, 36 the drag that starts at frame 20.
    Frames(6);
    EXPECT_EQ(game->clicks, 1);
    EXPECT_EQ(game->lastInt, 7);
    Frames(10);
    EXPECT_EQ(game->clicks, 1) << "the second tap misses the button";
    Frames(20);
    EXPECT_TRUE(InputPlayback::finished());
    EXPECT_EQ(game->clicks, 2) << "a drag that ends on the button it began on is a click";
    EXPECT_TRUE(log_.entries().empty()) << log_.Dump();
}

TEST_F(ScriptedSceneTest, ABindingToAMissingMethodInContentIsLoggedWhenClicked) {
    std::string scene = kMenuScene;
    // The quotes belong to the match, hence 7 characters; the scene stays valid JSON and just the
    // method name is wrong.
    scene.replace(scene.find("\"Count\""), 7, "\"Cuont\"");
    ASSERT_TRUE(LoadScene("Menu", scene)) << log_.Dump();
    auto* game = SceneObject::Find("Game")->GetComponent<ClickTarget>();
    // SetUp left the screen at 720 x 1280, so pixels equal reference units here.
    Tap({360, 160});
    EXPECT_EQ(game->clicks, 0);
    EXPECT_EQ(game->lastInt, 7) << "the other binding still runs";
    EXPECT_EQ(log_.Count(LogKind::Error, {"no method \"Cuont\""}), 1) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
