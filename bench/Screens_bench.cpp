// One drawn frame of each screen of the game loop at 720x1280: the menu, a level under its in-level
// window (a drag mode waiting, its tip up) and the game-over window (coin cursor swinging). A frame
// counts until GL has finished drawing it (the rasterizer works on threads of its own), timed by
// real time; each run is a fixed number of frames, as bringing a screen up costs far more than one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "ReturningPlayer.h"
#include "engine/app/AppRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/native/NativePlatform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/core/ApplicationScene.h"
#include "game/core/NQUtils.h"
#include "game/core/SettingReader.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/data/LocalizationSetting.h"
#include "game/levels/GameManager.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/ui/UIGamePlay.h"

namespace {

enum class Screen { Menu, Level, GameOver };

bool StartGame(benchmark::State& state, Screen screen) {
    sk::Log::SetOutputEnabled(false);
    if (!sk::RenderSystem::active() && !sk::RenderSystem::Start({})) {
        state.SkipWithError("no GL ES 3 context");
        return false;
    }
    StartAsReturningPlayer("screens_bench");

    SessionAutoplay session(nullptr);
    bool ok = session.Launch() && session.WaitForWindow(EUIName::MainMenu, 900);
    if (ok && screen != Screen::Menu) {
        ok = session.Tap(EUIName::MainMenu, "Btn_Play") && session.WaitForWindow(EUIName::GamePlay, 240);
        for (int i = 0; ok && i < 420; ++i) LevelAutoplay::Step();
        if (ok && screen == Screen::GameOver) ok = session.PlayLevel(LevelSetting::Instance()->Levels()[2], "win").asExpected();
    }
    if (!ok) state.SkipWithError(("the screen did not come up: " + session.error()).c_str());
    return ok;
}

void BM_ScreenFrame(benchmark::State& state, Screen screen) {
    if (!StartGame(state, screen)) return;
    for (auto _ : state) {
        sk::Engine::Frame(1.f / 60.f);
        sk::RenderSystem::device()->Finish();
    }
    sk::World::Reset();
    sk::Prefs::Close();
}

#define SK_SCREEN_BENCH(label, screen)                                                                        \
    BENCHMARK_CAPTURE(BM_ScreenFrame, label, screen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120) \
        ->Repetitions(3)->ReportAggregatesOnly(true)
SK_SCREEN_BENCH(MainMenu, Screen::Menu);
SK_SCREEN_BENCH(DoorLevelWithInLevelWindow, Screen::Level);
SK_SCREEN_BENCH(GameOverWin, Screen::GameOver);

}  // namespace
