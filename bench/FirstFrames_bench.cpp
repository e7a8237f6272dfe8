// What a player feels when a screen opens, and what the game holds in memory on the way:
// - the longest main-thread frame (thread CPU time, so the GL rasterizer's own threads, which a GPU
//   would do, are not counted) among the first frames of each screen: the launch window, the menu,
//   a level under its in-level window and the game-over window, drawn at 720x1280. Goal: 16.7 ms.
// - the peak resident memory of the game's own binary through the whole drawn autoplay. Goal: 150 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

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
#include "game/ui/UIManager.h"

namespace {

constexpr double kFrameGoalMs = 1000.0 / 60.0;
constexpr double kMemoryGoalMb = 150.0;
// A screen's opening counts this many frames from the one that opened it (its entry animations
// and the texts they bring in).
constexpr int kOpeningFrames = 30;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Screen {
    const char* name;
    EUIName window;
    double cpuMs = -1.0, wallMs = -1.0;
    int frame = -1;  // the frame that opened it
};

struct Session {
    bool ok = false;
    std::string error;
    std::vector<Screen> screens{{"LaunchWindow", EUIName::LaunchLoading},
                                {"MainMenu", EUIName::MainMenu},
                                {"LevelWithInLevelWindow", EUIName::GamePlay},
                                {"GameOver", EUIName::GameOver}};
    double worstCpuMs = 0.0;
    int framesOverGoal = 0, frames = 0;
};

bool IsOpen(EUIName window) {
    UIManager* ui = UIManager::Instance();
    return ui && ui->FindOpenWindow(window);
}

void StartGame() {
    sk::RenderSystem::text()->Clear();
    sk::RenderSystem::sprites()->UnloadUnused();
    StartAsReturningPlayer("first_frames_bench");
}

// Launch -> menu -> play -> the door level won -> its game-over window, every frame timed.
Session PlaySession() {
    Session s;
    sk::Log::SetOutputEnabled(false);
    if (!sk::RenderSystem::active() && !sk::RenderSystem::Start({})) {
        s.error = "no GL ES 3 context";
        return s;
    }
    StartGame();
    struct FrameTimes {
        double cpu, wall;
    };
    std::vector<FrameTimes> times;
    std::vector<std::vector<bool>> open;  // per frame, per screen: open once the frame ended
    double cpu0 = -1.0, wall0 = 0.0;
    auto sample = [&] {
        const double cpu = ThreadCpuMs(), wall = WallMs();
        if (cpu0 >= 0.0) {
            times.push_back({cpu - cpu0, wall - wall0});
            std::vector<bool> now;
            for (const Screen& screen : s.screens) now.push_back(IsOpen(screen.window));
            open.push_back(std::move(now));
        }
        cpu0 = cpu;
        wall0 = wall;
    };
    // From the start of one frame to the start of the next: everything the main thread does for it.
    const sk::EventToken hook = sk::Engine::AddHook(sk::Engine::Hook::Input, sample);

    SessionAutoplay session(nullptr);
    s.ok = session.Launch() && session.WaitForWindow(EUIName::MainMenu, 900) &&
           session.Tap(EUIName::MainMenu, "Btn_Play") && session.WaitForWindow(EUIName::GamePlay, 240) &&
           session.PlayLevel(LevelSetting::Instance()->Levels()[2], "win").asExpected();
    sample();  // closes the last frame
    sk::Engine::RemoveHook(sk::Engine::Hook::Input, hook);
    if (!s.ok) s.error = "the session did not play through: " + session.error();

    s.frames = static_cast<int>(times.size());
    for (const FrameTimes& t : times) {
        s.worstCpuMs = std::max(s.worstCpuMs, t.cpu);
        if (t.cpu > kFrameGoalMs) ++s.framesOverGoal;
    }
    for (std::size_t k = 0; k < s.screens.size(); ++k) {
        Screen& screen = s.screens[k];
        // The launch window opens with the first scene, before the first frame.
        std::size_t first = 0;
        while (first < open.size() && !open[first][k]) ++first;
        if (first == open.size()) continue;
        screen.frame = static_cast<int>(first);
        screen.cpuMs = screen.wallMs = 0.0;
        for (std::size_t i = first; i < std::min(times.size(), first + kOpeningFrames); ++i) {
            screen.cpuMs = std::max(screen.cpuMs, times[i].cpu);
            screen.wallMs = std::max(screen.wallMs, times[i].wall);
        }
    }
    sk::World::Reset();
    sk::Prefs::Close();
    return s;
}

const Session& TheSession() {
    static const Session session = PlaySession();
    return session;
}

void BM_FirstFrames(benchmark::State& state, std::size_t screen) {
    const Session& s = TheSession();
    if (!s.ok) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    const Screen& sc = s.screens[screen];
    if (sc.frame < 0) {
        state.SkipWithError("the screen never opened");
        return;
    }
    for (auto _ : state) state.SetIterationTime(sc.cpuMs / 1e3);
    state.counters["main_thread_ms"] = sc.cpuMs;
    state.counters["wall_ms"] = sc.wallMs;
    state.counters["goal_ms"] = kFrameGoalMs;
    state.SetLabel(sc.cpuMs <= kFrameGoalMs ? "within goal" : "OVER GOAL");
}

void BM_FirstFrames_WholeSession(benchmark::State& state) {
    const Session& s = TheSession();
    if (!s.ok) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    for (auto _ : state) state.SetIterationTime(s.worstCpuMs / 1e3);
    state.counters["main_thread_ms"] = s.worstCpuMs;
    state.counters["goal_ms"] = kFrameGoalMs;
    state.counters["frames"] = s.frames;
    state.counters["frames_over_goal"] = s.framesOverGoal;
    state.SetLabel(s.worstCpuMs <= kFrameGoalMs ? "within goal" : "OVER GOAL");
}

#define SK_FIRST_FRAME(label, index)                                                                \
    BENCHMARK_CAPTURE(BM_FirstFrames, label, std::size_t{index})                                     \
        ->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)
SK_FIRST_FRAME(LaunchWindow, 0);
SK_FIRST_FRAME(MainMenu, 1);
SK_FIRST_FRAME(LevelWithInLevelWindow, 2);
SK_FIRST_FRAME(GameOver, 3);
BENCHMARK(BM_FirstFrames_WholeSession)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// The game's own binary, drawing every frame of the autoplay of all the levels headless.
void BM_PeakMemory_DrawnAutoplay(benchmark::State& state) {
    double peakMb = 0.0;
    for (auto _ : state) {
        const auto data = std::filesystem::temp_directory_path() / ("sk_peak_memory_bench_" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const std::string dataDir = data.string();
            if (!freopen("/dev/null", "w", stdout)) _exit(126);
            execl(SK_GAME_EXE, SK_GAME_EXE, "--headless", "--autoplay", "--draw", "--data-dir", dataDir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child) {
            state.SkipWithError("could not run the game");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        std::filesystem::remove_all(data);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the autoplay did not end as its scripts say");
            return;
        }
        peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["goal_MB"] = kMemoryGoalMb;
    state.SetLabel(peakMb < kMemoryGoalMb ? "within goal" : "OVER GOAL");
}
BENCHMARK(BM_PeakMemory_DrawnAutoplay)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace
