#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/SdlEventPump.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelTrace.h"
#include "support/GameWorld.h"
#include "support/XvfbServer.h"

namespace sk::test {
namespace {

// The screen pixels (from the bottom-left) of the boat, and the events of each frame of a gesture.
using Gesture = std::vector<std::vector<SDL_Event>>;
using Events = std::function<Gesture(Vector2 boat, const std::function<SDL_Event(Uint32, Vector2)>& at)>;

struct Way {
    const char* name;
    Events events;
};

// Spread from the boat with the right button: finger 0 follows the pointer 10 pixels a frame to the
// right, finger 1 mirrors it to the left; released 300 pixels out (a spread of 600, the boat x 2).
Gesture RightDrag(Vector2 boat, const std::function<SDL_Event(Uint32, Vector2)>& at) {
    Gesture g;
    g.push_back({at(SDL_MOUSEBUTTONDOWN, boat)});
    for (int i = 1; i <= 30; ++i) g.push_back({at(SDL_MOUSEMOTION, boat + Vector2{10.f * i, 0.f})});
    g.push_back({at(SDL_MOUSEBUTTONUP, boat + Vector2{300.f, 0.f})});
    return g;
}

// Eight wheel steps away from the user over the boat, one every other frame.
Gesture WheelUp(Vector2 boat, const std::function<SDL_Event(Uint32, Vector2)>& at) {
    Gesture g;
    for (int i = 0; i < 8; ++i) {
        g.push_back({at(SDL_MOUSEWHEEL, boat)});
        g.push_back({});
    }
    return g;
}

void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

// Level06_Boat in a real window on an X server of its own, played with SDL mouse events alone: they
// go through the window's event queue, the pump and the input translation as a person's would.
// Frames are 1/60 s each and the events go in at fixed frames, so every run is the same.
class MousePinchWindow : public GameWorld, public ::testing::WithParamInterface<Way> {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        const std::string program = XvfbServer::Find();
        if (program.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs the xvfb package)";
        server_ = std::make_unique<XvfbServer>(program);
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not report its display";
        setenv("DISPLAY", server_->display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (RenderSystem::active()) RenderSystem::Stop();
        GraphicsDeviceOptions options;
        options.backend = GraphicsBackend::Window;
        options.vsync = false;
        ASSERT_TRUE(RenderSystem::Start(options)) << log_.Dump();
        window_ = RenderSystem::device()->window();
        ASSERT_NE(window_, nullptr);
        // The X pointer goes outside the window, so that only our events move the mouse.
        SDL_WarpMouseGlobal(0, 0);
        SdlEventPump::Reset();
        UseGameAssets();
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        lines_ = LevelTrace::OnLine.Add([this](const std::string& l) { trace_.push_back(l); });
    }
    void TearDown() override {
        LevelTrace::OnLine.Remove(lines_);
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
        RenderSystem::Stop();
        SdlEventPump::Reset();
        server_.reset();
    }
    // One frame as the window runs it: the waiting events, then the frame.
    void Frame(const std::vector<SDL_Event>& events = {}) {
        for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        ASSERT_TRUE(SdlEventPump::Pump(window_)) << "the window was closed";
        Engine::Frame(1.f / 60.f);
    }
    bool Traced(const std::string& line) const { return std::find(trace_.begin(), trace_.end(), line) != trace_.end(); }
    // A mouse event at screen pixels `p` (from the bottom-left of the drawable), in window points.
    SDL_Event At(Uint32 type, Vector2 p) const {
        const SdlEventPump::Geometry g = SdlEventPump::GeometryOf(window_);
        const int x = static_cast<int>(p.x * static_cast<float>(g.windowWidth) / static_cast<float>(g.drawableWidth));
        const int y = g.windowHeight -
                      static_cast<int>(p.y * static_cast<float>(g.windowHeight) / static_cast<float>(g.drawableHeight));
        SDL_Event e{};
        e.type = type;
        const Uint32 id = SDL_GetWindowID(window_);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_RMASK;
        } else if (type == SDL_MOUSEWHEEL) {
            e.wheel.windowID = id;
            e.wheel.y = 1;
            e.wheel.mouseX = x;
            e.wheel.mouseY = y;
        } else {
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_RIGHT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    std::unique_ptr<XvfbServer> server_;
    SDL_Window* window_ = nullptr;
    EventToken lines_{};
    std::vector<std::string> trace_;
};

TEST_P(MousePinchWindow, WinsTheBoatLevelWithTheMouseOnly) {
    std::shared_ptr<LevelConfig> level;
    for (auto& l : LevelSetting::Instance()->Levels())
        if (l && l->SceneName() == "Level06_Boat") level = l;
    ASSERT_TRUE(level);
    GameManager::SetConfigToLoadScene(level, false);
    auto arrived = [] {
        GameManager* m = GameManager::Instance();
        Scene* scene = m ? m->sceneObject()->scene() : nullptr;
        return scene && scene->name() == "Level06_Boat" ? m : nullptr;
    };
    for (int i = 0; i < 120 && !arrived(); ++i) Frame();
    GameManager* manager = arrived();
    ASSERT_NE(manager, nullptr) << log_.Dump();
    Frame();
    Handle<GameManager> watched(manager);
    bool decided = false, won = false;
    manager->OnGameOver.Add([&, watched](bool win) {
        if (watched && !decided && (!win || watched->IsEnd())) decided = true, won = win;
    });
    manager->GameStart();
    for (int i = 0; i < 1200 && !Traced("mode begun: Boat"); ++i) Frame();
    ASSERT_TRUE(Traced("mode begun: Boat")) << ::testing::PrintToString(trace_);

    SceneObject* boat = SceneObject::Find("Boat");
    ASSERT_TRUE(boat && Camera::main());
    const Vector3 s = Camera::main()->WorldToScreenPoint(boat->transform()->position());
    for (const auto& events : GetParam().events({s.x, s.y}, [this](Uint32 t, Vector2 p) { return At(t, p); }))
        Frame(events);
    for (int i = 0; i < 600 && !decided; ++i) Frame();

    EXPECT_TRUE(Traced("mode ended: Boat key \"bigger\"")) << ::testing::PrintToString(trace_);
    EXPECT_TRUE(decided) << ::testing::PrintToString(trace_);
    EXPECT_TRUE(won) << ::testing::PrintToString(trace_);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Mouse, MousePinchWindow,
                         ::testing::Values(Way{"RightDrag", RightDrag}, Way{"Wheel", WheelUp}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sk::test
