// One frame of a demo level without drawing: physics, the stage's dialogue tree and its waiting modes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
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

void BM_LevelFrame(benchmark::State& state, const char* level) {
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
    for (int i = 0; i < kWarmFrames; ++i) sk::Engine::Frame(kFrame);
    auto& tree = manager->Trees[static_cast<std::size_t>(manager->NowIndex())];
    const std::string node = tree && tree->currentNode() ? tree->currentNode()->typeName() : "";
    if (node != "ModePlayNode" && node != "MultiModePlayNode") {
        state.SkipWithError(("the stage waits on \"" + node + "\", not on its modes").c_str());
        return;
    }

    for (auto _ : state) sk::Engine::Frame(kFrame);

    GameManager::ResetForTests();
    LevelSetting::ResetForTests();
    sk::World::Reset();
}
// Repeated so the report carries the median (with mean and spread) of the runs.
#define SK_LEVEL_BENCH(label, scene) \
    BENCHMARK_CAPTURE(BM_LevelFrame, label, scene)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true)
SK_LEVEL_BENCH(Door_DragMove, "Level03_Door");
SK_LEVEL_BENCH(Garden_DragAway, "Level04_Garden");
SK_LEVEL_BENCH(Taps_DragRotate, "Level05_Taps");
SK_LEVEL_BENCH(Boat_DragScale, "Level06_Boat");

}  // namespace
