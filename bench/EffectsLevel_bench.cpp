// A drawn frame of the kite level at 720x1280, the heaviest of the effect levels: the camera draws
// into a texture, the kite's outline draws its silhouette with a second camera and widens it over the
// picture, and the iris copies the result to the frame; with the loss's grey fade on, one pass more.
// Prints the median frame time (each frame ends with glFinish, so the GL rasterizer's threads count).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/mechanics/GrayScreen.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// The two speech lines over: the stage waits on the kite drag.
constexpr int kWarmFrames = 600;

std::shared_ptr<LevelConfig> LevelNamed(const std::string& name) {
    LevelSetting* table = LevelSetting::Instance();
    if (!table) return nullptr;
    for (auto& l : table->Levels())
        if (l && l->SceneName() == name) return l;
    return nullptr;
}

enum class Effects { None, OutlineAndIris, All };

void BM_EffectsLevelFrame(benchmark::State& state, Effects effects) {
    sk::Log::SetOutputEnabled(false);
    if (!sk::RenderSystem::Start({})) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    sk::World::Reset();
    sk::Resources::ClearCache();
    sk::Application::SetAssetsPath(SK_ASSETS_DIR);
    sk::SceneManager::ReloadSceneList();
    LevelSetting::ResetForTests();
    GameManager::ResetForTests();
    auto config = LevelNamed("Level32_Kite");
    if (!config) {
        state.SkipWithError("the level is not in the level table");
        return;
    }
    GameManager::SetConfigToLoadScene(config, false);
    for (int i = 0; i < 10 && !GameManager::Instance(); ++i) sk::Engine::Frame(kFrame);
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        state.SkipWithError("the level scene did not come up with a level manager");
        return;
    }
    sk::Engine::Frame(kFrame);
    manager->GameStart();
    sk::SceneObject* camera = sk::SceneObject::Find("Main Camera");
    // The speech runs without the effects, so that only the measured frames pay for them.
    if (camera)
        for (sk::ImageEffect* e : camera->GetComponents<sk::ImageEffect>()) e->SetEnabled(false);
    for (int i = 0; i < kWarmFrames; ++i) sk::Engine::Frame(kFrame);
    GrayScreen* fade = camera ? camera->GetComponent<GrayScreen>() : nullptr;
    if (!fade) {
        state.SkipWithError("the level camera has no grey fade");
        return;
    }
    // Without effects the camera draws straight into the frame: the figure to compare with.
    fade->SetEnabled(effects == Effects::All);
    for (sk::ImageEffect* e : camera->GetComponents<sk::ImageEffect>())
        if (e != fade) e->SetEnabled(effects != Effects::None);
    for (int i = 0; i < 5; ++i) sk::Engine::Frame(kFrame);
    sk::RenderSystem::device()->Finish();

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sk::Engine::Frame(kFrame);
        sk::RenderSystem::device()->Finish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["draw_calls"] = sk::RenderSystem::renderer()->stats().drawCalls;
    state.SetLabel(sk::RenderSystem::device()->rendererName());

    GameManager::ResetForTests();
    LevelSetting::ResetForTests();
    sk::World::Reset();
}

// Bounded: a fixed number of frames, repeated for a median of the runs.
#define SK_EFFECTS_BENCH(label, effects)                                                                   \
    BENCHMARK_CAPTURE(BM_EffectsLevelFrame, label, effects)->Unit(benchmark::kMillisecond)->Iterations(60)  \
        ->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true)
SK_EFFECTS_BENCH(Kite_NoEffects, Effects::None);
SK_EFFECTS_BENCH(Kite_OutlineAndIris, Effects::OutlineAndIris);
SK_EFFECTS_BENCH(Kite_OutlineIrisAndGrey, Effects::All);

}  // namespace
