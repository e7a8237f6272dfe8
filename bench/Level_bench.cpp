// One frame of a demo level without drawing: physics, the stage's dialogue tree and its waiting modes;
// and the heaviest level of the third chapter also drawn at 720x1280.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// Long enough for every speech of a stage to be over, so its modes are what the frames run.
constexpr int kWarmFrames = 900;

std::shared_ptr<LevelConfig> LevelNamed(const std::string& name) {
    LevelSetting* table = LevelSetting::Instance();
    if (!table) return nullptr;
    for (auto& l : table->Levels())
        if (l && l->SceneName() == name) return l;
    return nullptr;
}

// Brings `level` up and runs it until its stage waits on its modes; false (the state told why) when
// it does not get there.
bool StartLevel(benchmark::State& state, const char* level) {
    sk::Log::SetOutputEnabled(false);
    sk::World::Reset();
    sk::Resources::ClearCache();
    sk::Application::SetAssetsPath(SK_ASSETS_DIR);
    sk::SceneManager::ReloadSceneList();
    LevelSetting::ResetForTests();
    GameManager::ResetForTests();
    auto config = LevelNamed(level);
    if (!config) {
        state.SkipWithError("the level is not in the level table");
        return false;
    }
    GameManager::SetConfigToLoadScene(config, false);
    for (int i = 0; i < 10 && !GameManager::Instance(); ++i) sk::Engine::Frame(kFrame);
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        state.SkipWithError("the level scene did not come up with a level manager");
        return false;
    }
    sk::Engine::Frame(kFrame);
    manager->GameStart();
    for (int i = 0; i < kWarmFrames; ++i) sk::Engine::Frame(kFrame);
    auto& tree = manager->Trees[static_cast<std::size_t>(manager->NowIndex())];
    const std::string node = tree && tree->currentNode() ? tree->currentNode()->typeName() : "";
    if (node != "ModePlayNode" && node != "MultiModePlayNode") {
        state.SkipWithError(("the stage waits on \"" + node + "\", not on its modes").c_str());
        return false;
    }
    return true;
}

void StopLevel() {
    GameManager::ResetForTests();
    LevelSetting::ResetForTests();
    sk::World::Reset();
}

void BM_LevelFrame(benchmark::State& state, const char* level) {
    if (!StartLevel(state, level)) return;
    for (auto _ : state) sk::Engine::Frame(kFrame);
    StopLevel();
}

// Drawn: a frame counts until GL has finished it, by real time.
void BM_LevelFrameDrawn(benchmark::State& state, const char* level) {
    if (!sk::RenderSystem::active() && !sk::RenderSystem::Start({})) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    if (!StartLevel(state, level)) return;
    for (auto _ : state) {
        sk::Engine::Frame(kFrame);
        sk::RenderSystem::device()->Finish();
    }
    StopLevel();
}

// Repeated so the report carries the median (with mean and spread) of the runs.
#define SK_LEVEL_BENCH(label, scene) \
    BENCHMARK_CAPTURE(BM_LevelFrame, label, scene)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true)
SK_LEVEL_BENCH(Door_DragMove, "Level03_Door");
SK_LEVEL_BENCH(Garden_DragAway, "Level04_Garden");
SK_LEVEL_BENCH(Taps_DragRotate, "Level05_Taps");
SK_LEVEL_BENCH(Boat_DragScale, "Level06_Boat");
// Four stages of drags over 2D zones, 2D and 3D overlap boxes and 3D contacts: the chapter's heaviest.
SK_LEVEL_BENCH(Kitchen_TriggerShow, "Level19_Kitchen");
#define SK_LEVEL_DRAWN_BENCH(label, scene)                                                                      \
    BENCHMARK_CAPTURE(BM_LevelFrameDrawn, label, scene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120) \
        ->Repetitions(3)->ReportAggregatesOnly(true)
// The first drag level beside it, for scale.
SK_LEVEL_DRAWN_BENCH(Door_DragMove_720x1280, "Level03_Door");
SK_LEVEL_DRAWN_BENCH(Kitchen_TriggerShow_720x1280, "Level19_Kitchen");

}  // namespace
