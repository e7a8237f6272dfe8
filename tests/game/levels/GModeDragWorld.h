#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/sound/Common.h"
#include "tests/game/sound/SoundWorld.h"

namespace sk::test {

// A level-like scene for the drag modes: a main camera at z -10 looking at the origin with a 2D event
// raycaster, an event system, and whatever objects the test adds. The screen is 720x1280 at 160 dpi
// (a 10 px drag threshold) and the camera shows 20 units of height, so one unit is 64 pixels and the
// origin is the screen's centre. "Common:button2" has a clip, so grabs can be heard.
class DragWorld : public SoundWorld {
protected:
    static constexpr float kPixelsPerUnit = 64.f;

    void SetUp() override {
        SoundWorld::SetUp();
        Screen::SetSize(720, 1280);
        Screen::SetDpi(160.f);
        Clip("Audio/button2", 1.0);
    }
    void TearDown() override {
        Input::Reset();
        SoundWorld::TearDown();
        Screen::SetSize(720, 1280);
        Screen::SetDpi(320.f);
    }

    // Loads a scene of the camera, the event system and `objects` (JSON objects joined by commas;
    // ids from 10 up are free).
    SceneObject* LoadLevel(const std::string& objects, const std::string& find = "Piece") {
        std::string json = R"({"objects": [
          {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
           "components": [{"id": 2, "type": "Camera", "orthographic": true, "orthographicSize": 10},
                          {"id": 3, "type": "Physics2DRaycaster"}]},
          {"id": 4, "name": "EventSystem", "components": [{"id": 5, "type": "EventSystem"}]})";
        if (!objects.empty()) json += ",\n" + objects;
        json += "]}";
        WriteAsset("Scenes/DragLevel.json", json);
        WriteAsset("Scenes/SceneList.json", R"({"scenes": ["DragLevel"]})");
        SceneManager::ReloadSceneList();
        EXPECT_TRUE(SceneManager::LoadNow("DragLevel")) << log_.Dump();
        StartPlayer();
        Frames(1);
        return SceneObject::Find(find);
    }

    static Vector2 ScreenOf(Vector2 world) {
        return {360.f + world.x * kPixelsPerUnit, 640.f + world.y * kPixelsPerUnit};
    }

    void Down(Vector2 p, int finger = 0) { Pointer(finger, Input::PointerAction::Down, p); }
    void Move(Vector2 p, int finger = 0) { Pointer(finger, Input::PointerAction::Move, p); }
    void Up(Vector2 p, int finger = 0) { Pointer(finger, Input::PointerAction::Up, p); }
    void Pointer(int finger, Input::PointerAction action, Vector2 p) {
        Input::QueuePointer(finger, action, p);
        Frames(1);
    }

    // Presses at `from`, moves 20 px to the right (past the drag threshold: the grab happens there),
    // then on in `steps` frames by `by` world units, and holds there. Answers where the finger is.
    Vector2 Grab(Vector2 from, Vector2 by, int steps = 4) {
        Down(from);
        Vector2 p{from.x + 20.f, from.y};
        Move(p);
        Vector2 to{p.x + by.x * kPixelsPerUnit, p.y + by.y * kPixelsPerUnit};
        for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(p, to, static_cast<float>(i) / steps));
        return to;
    }

    // Haptic requests sent to the native side so far: "1" light, "2" strong.
    std::vector<std::string> Vibrations() const {
        std::vector<std::string> out;
        for (const auto& call : native_->CallsOf("android_callaction_void"))
            if (call.args.size() == 2 && call.args[0] == NativeValue(133)) out.push_back(call.args[1].AsString());
        return out;
    }
};

}  // namespace sk::test
